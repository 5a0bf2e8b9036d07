// What Qt calls of the resources that web/CMakeLists.txt leaves out of the
// link: the styles' standard images register through these; Qt's fonts only
// by their object's own start, which is gone with it.
int qInitResources_qstyle() { return 1; }
int qCleanupResources_qstyle() { return 1; }

# Makes a site into a SCORM 1.2 package's folder: cmake -DSITE=DIR -DSOURCE=web
# -DPACKAGE=DIR -DAPP=NAME -DVERSION=... -DDESCRIPTION=... -P scorm.cmake
#
# The package is the site without its service worker, which a learning
# platform's content folder cannot hold (docs/web.md), its page naming
# scorm.js, which reports the pupil's series to the platform, and
# imsmanifest.xml, which lists the package's files, every one of them.

file(REMOVE_RECURSE ${PACKAGE})
file(MAKE_DIRECTORY ${PACKAGE})
# A learning platform's file server does not compress: the page takes the
# program compressed ahead, and the package need not carry it uncompressed.
file(COPY ${SITE}/ DESTINATION ${PACKAGE} PATTERN sw.js EXCLUDE PATTERN index.html EXCLUDE
     PATTERN ${APP}.wasm EXCLUDE)
file(COPY ${SOURCE}/scorm.js DESTINATION ${PACKAGE})

set(PLATFORM_SCRIPTS "<script src=\"mathalea.js\"></script>\n<script src=\"scorm.js\"></script>")
set(SERVICE_WORKER "")
configure_file(${SOURCE}/index.html.in ${PACKAGE}/index.html @ONLY)

file(GLOB_RECURSE files RELATIVE ${PACKAGE} ${PACKAGE}/*)
list(SORT files)
set(FILES "")
foreach(file ${files})
    if(NOT FILES STREQUAL "")
        string(APPEND FILES "\n")
    endif()
    string(APPEND FILES "      <file href=\"${file}\"/>")
endforeach()
configure_file(${SOURCE}/imsmanifest.xml.in ${PACKAGE}/imsmanifest.xml @ONLY)

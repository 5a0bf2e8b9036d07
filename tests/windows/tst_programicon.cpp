#include <QDir>
#include <QImage>
#include <QtTest>

#include <windows.h>

namespace {

// The sizes Windows shows a program's icon at.
constexpr int Sizes[] = { 16, 24, 32, 48, 64, 128, 256 };

// An icon's colours as Windows hands them to whoever draws it.
QImage pictureOf(HICON icon)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    BITMAP bitmap;
    QImage image;
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        image = QImage(bitmap.bmWidth, bitmap.bmHeight, QImage::Format_ARGB32);
        BITMAPINFO header = {};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = bitmap.bmWidth;
        header.bmiHeader.biHeight = -bitmap.bmHeight;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        header.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, info.hbmColor, 0, UINT(bitmap.bmHeight), image.bits(), &header, DIB_RGB_COLORS)
            != bitmap.bmHeight)
            image = QImage();
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image;
}

QImage sizeFile(int side)
{
    return QImage(QStringLiteral(ICON_DIR "/%1.png").arg(side)).convertToFormat(QImage::Format_ARGB32);
}

BOOL CALLBACK takeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first)
{
    auto *taken = reinterpret_cast<std::wstring *>(first);
    *taken = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(ULONG_PTR(name)) : std::wstring(name);
    return FALSE;
}

} // namespace

// orbel.exe's icon as Windows reads it from the file: the icon group that
// Explorer shows for the program (the first), the picture Windows picks from
// it for each size, and the picture it hands over, as for the title bar.
class tst_ProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsPicksAPictureOfEachSize_data();
    void windowsPicksAPictureOfEachSize();
    void windowsLoadsEachSizeSharp_data();
    void windowsLoadsEachSizeSharp();

private:
    HMODULE program = nullptr;
    std::wstring group;
};

void tst_ProgramIcon::initTestCase()
{
    const QString path = QDir::toNativeSeparators(QStringLiteral(PROGRAM));
    program = LoadLibraryExW(reinterpret_cast<LPCWSTR>(path.utf16()), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY2(program, qPrintable(QStringLiteral("Windows cannot open %1: error %2").arg(path).arg(GetLastError())));
    EnumResourceNamesW(program, RT_GROUP_ICON, takeFirstName, reinterpret_cast<LONG_PTR>(&group));
    QVERIFY2(!group.empty(), "orbel.exe has no icon");
}

void tst_ProgramIcon::cleanupTestCase()
{
    if (program)
        FreeLibrary(program);
}

void tst_ProgramIcon::windowsPicksAPictureOfEachSize_data()
{
    QTest::addColumn<int>("side");
    for (int side : Sizes)
        QTest::addRow("%d", side) << side;
}

// Windows takes the picture of the size asked for, not one that it would
// have to scale.
void tst_ProgramIcon::windowsPicksAPictureOfEachSize()
{
    QFETCH(int, side);
    HRSRC found = FindResourceW(program, group.c_str(), RT_GROUP_ICON);
    QVERIFY(found);
    auto *directory = static_cast<PBYTE>(LockResource(LoadResource(program, found)));
    QVERIFY(directory);
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, side, side, LR_DEFAULTCOLOR);
    QVERIFY2(id, "Windows finds no picture in the icon");
    HRSRC entry = FindResourceW(program, MAKEINTRESOURCEW(id), RT_ICON);
    QVERIFY(entry);
    // Without a size asked for, Windows makes the icon at the picture's own.
    HICON icon = CreateIconFromResourceEx(static_cast<PBYTE>(LockResource(LoadResource(program, entry))),
                                          SizeofResource(program, entry), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    const QImage picture = pictureOf(icon);
    DestroyIcon(icon);
    QVERIFY2(!picture.isNull(), qPrintable(QStringLiteral("Windows cannot read picture %1 of the icon").arg(id)));
    QVERIFY2(picture.size() == QSize(side, side),
             qPrintable(QStringLiteral("for %1 pixels Windows picks a picture of %2 x %3, which it scales")
                            .arg(side).arg(picture.width()).arg(picture.height())));
    QVERIFY2(picture == sizeFile(side),
             qPrintable(QStringLiteral("Windows reads picture %1 otherwise than the icon of %2 pixels")
                            .arg(id).arg(side)));
}

void tst_ProgramIcon::windowsLoadsEachSizeSharp_data()
{
    windowsPicksAPictureOfEachSize_data();
}

// What Windows hands whoever shows the program's icon at a size is that
// size's sharp picture, pixel for pixel.
void tst_ProgramIcon::windowsLoadsEachSizeSharp()
{
    QFETCH(int, side);
    const LPCWSTR name = group[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(group.substr(1))) : group.c_str();
    HICON icon = static_cast<HICON>(LoadImageW(program, name, IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    const QImage picture = pictureOf(icon);
    DestroyIcon(icon);
    QVERIFY2(!picture.isNull(), "Windows cannot load the icon");
    QCOMPARE(picture.size(), QSize(side, side));
    QVERIFY2(picture == sizeFile(side),
             qPrintable(QStringLiteral("the icon Windows loads at %1 pixels is not the sharp picture of that size")
                            .arg(side)));
}

QTEST_GUILESS_MAIN(tst_ProgramIcon)
#include "tst_programicon.moc"

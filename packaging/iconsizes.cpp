// Writes the application icon in the sizes that desktops and Windows show, as
// PNG files and as one Windows icon file holding them all. Every size is
// sharp: each of its pixels is a pixel of the 32 x 32 picture, which stays as
// it is. Larger sizes that are whole multiples of 32, which a web page asks
// for, can be added as PNG files.
//   iconsizes OUTPUT-DIRECTORY [SIDE...]

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app-icon.xpm"

namespace {

// How many times each row and each column of the 32 x 32 picture shows in a
// picture of another size. Larger sizes repeat every line alike. In 16, 24
// and 48 each line takes one of the source lines it covers: the one under its
// centre, unless another holds a stroke of the digit, so that the digit keeps
// all its strokes, one pixel wide in 16 and 24, two in 48.
struct Scaling
{
    int side;
    const char *rows;
    const char *columns;
};

constexpr Scaling Scalings[] = {
    { 16, "01010101" "01011010" "01101010" "01010101", "01010101" "01011010" "01101010" "01010101" },
    { 24, "10111011" "11011011" "10111110" "10111011", "10111011" "10111110" "10111011" "10111011" },
    { 32, "11111111" "11111111" "11111111" "11111111", "11111111" "11111111" "11111111" "11111111" },
    { 48, "12121212" "12121221" "12121221" "12121212", "12121212" "12122112" "12122112" "12121212" },
    { 64, "22222222" "22222222" "22222222" "22222222", "22222222" "22222222" "22222222" "22222222" },
    { 128, "44444444" "44444444" "44444444" "44444444", "44444444" "44444444" "44444444" "44444444" },
    { 256, "88888888" "88888888" "88888888" "88888888", "88888888" "88888888" "88888888" "88888888" },
};

// The source line that each line of the picture shows.
QList<int> sourceLines(const char *repeats)
{
    QList<int> lines;
    for (int line = 0; repeats[line]; ++line)
        lines.insert(lines.size(), repeats[line] - '0', line);
    return lines;
}

QImage scaled(const QImage &icon, const Scaling &scaling)
{
    const QList<int> rows = sourceLines(scaling.rows);
    const QList<int> columns = sourceLines(scaling.columns);
    if (std::strlen(scaling.rows) != size_t(icon.height()) || std::strlen(scaling.columns) != size_t(icon.width())
        || rows.size() != scaling.side || columns.size() != scaling.side)
        return {};
    QImage image(scaling.side, scaling.side, QImage::Format_ARGB32);
    for (int y = 0; y < scaling.side; ++y) {
        for (int x = 0; x < scaling.side; ++x)
            image.setPixel(x, y, icon.pixel(columns[x], rows[y]));
    }
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon entry as a bitmap: a header, the colours bottom-up, then the
// transparency mask, all clear, for the icon is opaque.
QByteArray dib(const QImage &image)
{
    const int side = image.width();
    const int maskRow = (side + 31) / 32 * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(side) << qint32(2 * side) << quint16(1) << quint16(32) << quint32(0)
        << quint32(side * side * 4 + side * maskRow) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out << quint8(qBlue(pixel)) << quint8(qGreen(pixel)) << quint8(qRed(pixel)) << quint8(qAlpha(pixel));
        }
    }
    bytes.append(QByteArray(side * maskRow, '\0'));
    return bytes;
}

// A Windows icon file. The sizes that every reader of icons knows, up to 48,
// are bitmaps; the larger ones are PNG, which Windows reads since Vista, as
// its own icons have them.
QByteArray ico(const QList<QImage> &images)
{
    QList<QByteArray> entries;
    for (const QImage &image : images)
        entries.append(image.width() <= 48 ? dib(image) : png(image));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        out << quint8(side >= 256 ? 0 : side) << quint8(side >= 256 ? 0 : side)
            << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.writeRawData(entry.constData(), int(entry.size()));
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: iconsizes OUTPUT-DIRECTORY [SIDE...]\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "iconsizes: cannot create %s\n", argv[1]);
        return 1;
    }
    const QImage icon = QImage(app_icon).convertToFormat(QImage::Format_ARGB32);
    QList<QImage> images;
    for (const Scaling &scaling : Scalings) {
        const QImage image = scaled(icon, scaling);
        if (image.isNull()) {
            std::fprintf(stderr, "iconsizes: the lines of size %d do not make %d pixels\n", scaling.side, scaling.side);
            return 1;
        }
        images.append(image);
        if (!image.save(output.filePath(QStringLiteral("%1.png").arg(scaling.side)))) {
            std::fprintf(stderr, "iconsizes: cannot write %d.png\n", scaling.side);
            return 1;
        }
    }
    for (int i = 2; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        const int times = side / icon.width();
        if (side <= 0 || side % icon.width() != 0) {
            std::fprintf(stderr, "iconsizes: %s is not a whole multiple of %d\n", argv[i], icon.width());
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, icon.pixel(x / times, y / times));
        }
        if (!image.save(output.filePath(QStringLiteral("%1.png").arg(side)))) {
            std::fprintf(stderr, "iconsizes: cannot write %d.png\n", side);
            return 1;
        }
    }
    QFile file(output.filePath(QStringLiteral("orbel.ico")));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico(images)) < 0) {
        std::fprintf(stderr, "iconsizes: cannot write orbel.ico\n");
        return 1;
    }
    return 0;
}

// Writes the application icon in the sizes a desktop asks for, each pixel of
// the 32 x 32 picture becoming a square block (no blur), as PNG files and as
// one Windows icon file holding them all.
//   iconsizes OUTPUT-DIRECTORY

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

#include "app-icon.xpm"

namespace {

constexpr int Sizes[] = { 32, 64, 128, 256 };

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An .ico file whose entries are PNG images, as Windows reads them.
QByteArray ico(const QList<QImage> &images)
{
    QList<QByteArray> entries;
    for (const QImage &image : images)
        entries.append(png(image));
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconsizes OUTPUT-DIRECTORY\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "iconsizes: cannot create %s\n", argv[1]);
        return 1;
    }
    const QImage icon = QImage(app_icon).convertToFormat(QImage::Format_ARGB32);
    QList<QImage> images;
    for (int side : Sizes) {
        const QImage image = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        images.append(image);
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

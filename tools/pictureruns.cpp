// Computes the program's pictures once, at build time, and writes their ink
// pixels as runs for the program to take at start-up without drawing or
// reducing anything: the owl's bubble, with its reductions to the window's
// two boxes, and the twenty figure pictures; and the window icon, read from
// its XPM picture, as pixels ready to use.
//   pictureruns OUTPUT-HEADER

#include "bitmap.h"
#include "bubblepicture.h"
#include "figures.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "window-icon.xpm"

namespace {

// A set of pictures as tables: the size and ink of each, where its runs
// start in the last table, and the runs: left, top, width.
void writeSet(QTextStream &out, const char *name, const QList<Bitmap> &pictures)
{
    out << "constexpr int " << name << "Sizes[][2] = {\n";
    for (const Bitmap &picture : pictures)
        out << "    { " << picture.size.width() << ", " << picture.size.height() << " },\n";
    out << "};\nconstexpr QRgb " << name << "Inks[] = {";
    for (const Bitmap &picture : pictures)
        out << " 0x" << Qt::hex << picture.ink.rgba() << Qt::dec << ',';
    out << " };\nconstexpr int " << name << "Starts[] = {";
    int start = 0;
    for (const Bitmap &picture : pictures) {
        out << ' ' << start << ',';
        for (const QRect &r : picture.pixels)
            start += r.height();
    }
    out << ' ' << start << " };\nconstexpr short " << name << "Runs[][3] = {\n";
    for (const Bitmap &picture : pictures) {
        for (const QRect &r : picture.pixels) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                out << "    { " << r.left() << ", " << y << ", " << r.width() << " },\n";
        }
    }
    out << "};\n\n";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pictureruns OUTPUT-HEADER\n");
        return 2;
    }
    const Bitmap bubble = Bitmap::fromImage(BubblePicture());
    QList<Bitmap> bubbles = { bubble };
    for (const QSize box : BubbleBoxes) {
        const QSize drawn = ProportionalSize(bubble.size, box);
        bubbles.append({ drawn, bubble.ink, ReduceKeepingInk(bubble.pixels, bubble.size, drawn) });
    }
    QList<Bitmap> figures;
    for (int number = 1; number <= 20; ++number)
        figures.append(FigurePicture(number));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pictureruns: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by tools/pictureruns: the ink pixels of the pictures, as runs.\n"
           "// Bubble: BubblePicture(), then reduced by ReduceKeepingInk() for each of\n"
           "// BubbleBoxes. Figure: FigurePicture(1) to FigurePicture(20).\n"
           "// WindowIcon: assets/window-icon.xpm.\n"
           "#pragma once\n\n"
           "#include <QRgb>\n\n";
    writeSet(out, "Bubble", bubbles);
    writeSet(out, "Figure", figures);

    const QImage icon = QImage(window_icon).convertToFormat(QImage::Format_ARGB32);
    out << "constexpr int WindowIconSide = " << icon.width() << ";\n"
           "alignas(4) constexpr QRgb WindowIconPixels[] = {";
    for (int y = 0; y < icon.height(); ++y) {
        out << "\n   ";
        for (int x = 0; x < icon.width(); ++x)
            out << " 0x" << Qt::hex << icon.pixel(x, y) << Qt::dec << ',';
    }
    out << "\n};\n";
    return out.status() == QTextStream::Ok ? 0 : 1;
}

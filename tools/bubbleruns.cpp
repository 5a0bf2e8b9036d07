// Draws the owl's bubble once, at build time, and writes its black pixels as
// runs for the program to take at start-up without drawing anything.
//   bubbleruns OUTPUT-HEADER

#include "bitmap.h"
#include "bubblepicture.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bubbleruns OUTPUT-HEADER\n");
        return 2;
    }
    const Bitmap bubble = Bitmap::fromImage(BubblePicture());
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "bubbleruns: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by tools/bubbleruns from BubblePicture(): the black pixels of the\n"
           "// owl's bubble, a run of them per line: left, top, width.\n"
           "#pragma once\n\n"
           "constexpr int BubbleWidth = " << bubble.size.width() << ";\n"
           "constexpr int BubbleHeight = " << bubble.size.height() << ";\n"
           "constexpr int BubbleRuns[][3] = {\n";
    for (const QRect &r : bubble.pixels) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            out << "    { " << r.left() << ", " << y << ", " << r.width() << " },\n";
    }
    out << "};\n";
    return out.status() == QTextStream::Ok ? 0 : 1;
}

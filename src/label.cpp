#include "label.h"

#include <QPainter>

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
}

void Label::fitToText()
{
    resize(fontMetrics().horizontalAdvance(text()), LineHeight);
}

QStringList Label::lines() const
{
    if (!wordWrap())
        return { text() };
    const QFontMetrics metrics = fontMetrics();
    QStringList lines;
    QString line;
    for (const QString &word : text().split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width()) {
            line = longer;
        } else {
            lines.append(line);
            line = word;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics = fontMetrics();
    // The font's own line sits in the middle of the 23-pixel line.
    const int baseline = (LineHeight - metrics.height()) / 2 + metrics.ascent();
    const bool centred = alignment() & Qt::AlignHCenter;
    int top = 0;
    for (const QString &line : lines()) {
        if (top >= height())
            break;
        const int left = centred ? (width() - metrics.horizontalAdvance(line)) / 2 : 0;
        painter.drawText(left, top + baseline, line);
        top += LineHeight;
    }
}

#include "label.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A label as Qt shows it to assistive technology, a read-only text named by
// its own text, but invisible while it has none: a screen reader would
// otherwise find a text without words, which its review of the window reads
// as a blank line.
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        if (label()->text().isEmpty())
            s.invisible = true;
        return s;
    }

private:
    const Label *label() const { return static_cast<const Label *>(widget()); }
};

QAccessibleInterface *AccessibleLabelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Label") && object->isWidgetType())
        return new AccessibleLabel(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    static const bool accessible = (QAccessible::installFactory(AccessibleLabelFactory), true);
    Q_UNUSED(accessible);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
}

void Label::setText(const QString &text)
{
    const bool appears = QLabel::text().isEmpty() && !text.isEmpty();
    const bool goes = !QLabel::text().isEmpty() && text.isEmpty();
    QLabel::setText(text);
    if ((appears || goes) && isVisible()) {
        QAccessibleEvent event(this, appears ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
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

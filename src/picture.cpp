#include "picture.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Assistive technology sees a picture as a graphic with its name.
QAccessibleInterface *AccessiblePicture(const QString &className, QObject *object)
{
    if (className == QLatin1String("Picture") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(AccessiblePicture), true);
    Q_UNUSED(accessible);
}

void Picture::setBitmap(const Bitmap &bitmap)
{
    m_bitmap = bitmap;
    m_reductions.clear();
    update();
}

void Picture::addReduction(const Bitmap &reduced)
{
    m_reductions.append({ reduced.size, reduced.pixels });
}

QSize Picture::drawnSize() const
{
    return ProportionalSize(m_bitmap.size, size());
}

QRegion Picture::drawnPixels() const
{
    const QSize drawn = drawnSize();
    if (drawn == m_bitmap.size)
        return m_bitmap.pixels;
    for (const auto &[size, pixels] : m_reductions) {
        if (size == drawn)
            return pixels;
    }
    m_reductions.append({ drawn, ReduceKeepingInk(m_bitmap.pixels, m_bitmap.size, drawn) });
    return m_reductions.last().second;
}

void Picture::paintEvent(QPaintEvent *event)
{
    // Whole-pixel rectangles: at any screen density each picture pixel
    // becomes a block of its own colour, never blurred.
    QPainter painter(this);
    for (const QRect &r : drawnPixels().intersected(event->region()))
        painter.fillRect(r, m_bitmap.ink);
}

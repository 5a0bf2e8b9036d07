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

void Picture::setBitmap(std::function<Bitmap()> make, std::function<QList<Bitmap>()> reductions)
{
    m_make = std::move(make);
    m_makeReductions = std::move(reductions);
    m_bitmap.reset();
    m_reductions.clear();
    update();
}

const Bitmap &Picture::bitmap() const
{
    if (!m_bitmap) {
        m_bitmap = m_make ? m_make() : Bitmap();
        if (m_makeReductions) {
            for (const Bitmap &reduced : m_makeReductions())
                m_reductions.append({ reduced.size, reduced.pixels });
        }
    }
    return *m_bitmap;
}

QSize Picture::drawnSize() const
{
    return ProportionalSize(bitmap().size, size());
}

QRegion Picture::drawnPixels() const
{
    const QSize drawn = drawnSize();
    const Bitmap &picture = bitmap();
    if (drawn == picture.size)
        return picture.pixels;
    for (const auto &[size, pixels] : m_reductions) {
        if (size == drawn)
            return pixels;
    }
    m_reductions.append({ drawn, ReduceKeepingInk(picture.pixels, picture.size, drawn) });
    return m_reductions.last().second;
}

void Picture::paintEvent(QPaintEvent *event)
{
    // Whole-pixel rectangles: at any screen density each picture pixel
    // becomes a block of its own colour, never blurred.
    QPainter painter(this);
    const QColor ink = bitmap().ink;
    for (const QRect &r : drawnPixels().intersected(event->region()))
        painter.fillRect(r, ink);
}

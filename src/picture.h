#pragma once

#include "bitmap.h"

#include <QWidget>

#include <functional>
#include <optional>

// A picture control: draws its bitmap from the top-left corner of its box,
// reduced with its proportions kept when the box is too small, and leaves
// the white pixels undrawn so that whatever lies beneath shows through.
class Picture : public QWidget
{
    Q_OBJECT

public:
    explicit Picture(QWidget *parent = nullptr);

    // The bitmap is made by the given function when it is first needed, to be
    // drawn or read, so that a picture costs nothing until it is shown. So are
    // the reductions that the second function gives, made beforehand by
    // ReduceKeepingInk(): drawing the bitmap at their sizes reduces nothing.
    void setBitmap(std::function<Bitmap()> make, std::function<QList<Bitmap>()> reductions = {});
    const Bitmap &bitmap() const;

    // What is drawn for the current box: its size and its ink pixels.
    QSize drawnSize() const;
    QRegion drawnPixels() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<Bitmap()> m_make;
    std::function<QList<Bitmap>()> m_makeReductions;
    mutable std::optional<Bitmap> m_bitmap;
    mutable QList<std::pair<QSize, QRegion>> m_reductions;  // made once per size
};

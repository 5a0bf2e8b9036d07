#pragma once

#include "bitmap.h"

#include <QWidget>

// A picture control: draws its bitmap from the top-left corner of its box,
// reduced with its proportions kept when the box is too small, and leaves
// the white pixels undrawn so that whatever lies beneath shows through.
class Picture : public QWidget
{
    Q_OBJECT

public:
    explicit Picture(QWidget *parent = nullptr);

    void setBitmap(const Bitmap &bitmap);
    const Bitmap &bitmap() const { return m_bitmap; }

    // What is drawn for the current box: its size and its ink pixels.
    QSize drawnSize() const;
    const QRegion &drawnPixels() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bitmap m_bitmap;
    mutable QSize m_drawnSize;      // the reduction is made once per box size
    mutable QRegion m_drawnPixels;
};

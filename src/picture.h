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

    // Takes the bitmap as ReduceKeepingInk() reduced it beforehand to a size
    // it is drawn at, so that drawing it there reduces nothing.
    void addReduction(const Bitmap &reduced);

    // What is drawn for the current box: its size and its ink pixels.
    QSize drawnSize() const;
    QRegion drawnPixels() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bitmap m_bitmap;
    mutable QList<std::pair<QSize, QRegion>> m_reductions;  // made once per size
};

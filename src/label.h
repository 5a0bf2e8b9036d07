#pragma once

#include "design.h"

#include <QLabel>
#include <QStringList>

// A label that fills its box with the window's background colour and writes
// its text in lines 23 pixels apart, whatever the font's own line height:
// either one left-aligned line, or (with word wrap) lines broken at spaces
// and centred across the box. Whatever falls outside the box is cut off.
// Without text it shows nothing, and assistive technology finds nothing
// there either.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    // As QLabel's, and tells assistive technology when the label comes and
    // goes with its text.
    void setText(const QString &text);

    // Gives the box the width and height of its one line of text.
    void fitToText();

    // The lines the text is written in, for the current box.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

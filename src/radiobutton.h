#pragma once

#include <QRadioButton>

// An answer button. The four of a window form one exclusive group; only the
// checked one is a stop of the Tab key, the program can uncheck them all,
// and a click anywhere in the button's box checks it.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);

    void uncheck();

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

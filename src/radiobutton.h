#pragma once

#include <QRadioButton>

// An answer button. The four of a window form one exclusive group; only the
// checked one is a stop of the Tab key, and the program can uncheck them all.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);

    void uncheck();
};

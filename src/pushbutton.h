#pragma once

#include <QPushButton>

// A push button that Enter activates, as Space does, while it holds the
// focus; it is never a default button, so Enter elsewhere does nothing.
// The arrow keys move the focus to the previous or next control in tab
// order, stopping also at answers that are not tab stops: that is how the
// keyboard reaches them before one is checked.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void focusNeighbour(bool next);
};

#pragma once

#include <QPushButton>

// A push button that Enter activates, as Space does, while it holds the
// focus; it is never a default button, so Enter elsewhere does nothing.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

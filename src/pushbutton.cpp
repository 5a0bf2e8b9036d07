#include "pushbutton.h"

#include <QKeyEvent>

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key's repeats never come here (HeldKeys).
        click();
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusNeighbour(false);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNeighbour(true);
        break;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void PushButton::focusNeighbour(bool next)
{
    QWidget *w = this;
    do
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    while (w != this && !(w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus
                          && w->window() == window()));
    if (w != this)
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

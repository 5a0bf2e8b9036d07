#include "radiobutton.h"

RadioButton::RadioButton(QWidget *parent)
    : QRadioButton(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

void RadioButton::uncheck()
{
    // An exclusive group never unchecks its checked button by itself.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

void RadioButton::focusInEvent(QFocusEvent *event)
{
    // QAbstractButton would make whichever answer takes the focus the
    // group's one tab stop, checked or not; here the checked state alone
    // decides.
    QWidget::focusInEvent(event);
}

bool RadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

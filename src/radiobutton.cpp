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

bool RadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

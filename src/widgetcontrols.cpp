#include "widgetcontrols.h"

#include "label.h"
#include "radiobutton.h"

#include <QAbstractButton>

void WidgetControls::show(Control control)
{
    widget(control)->show();
}

void WidgetControls::hide(Control control)
{
    widget(control)->hide();
}

bool WidgetControls::isHidden(Control control) const
{
    return widget(control)->isHidden();
}

void WidgetControls::setBox(Control control, Box box)
{
    widget(control)->setGeometry(box.x, box.y, box.width, box.height);
}

void WidgetControls::setText(Control control, const std::string &text)
{
    const QString qtext = QString::fromStdString(text);
    if (auto *label = qobject_cast<Label *>(widget(control)))
        label->setText(qtext);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget(control)))
        button->setText(qtext);
}

std::string WidgetControls::text(Control control) const
{
    if (auto *label = qobject_cast<Label *>(widget(control)))
        return label->text().toStdString();
    if (auto *button = qobject_cast<QAbstractButton *>(widget(control)))
        return button->text().toStdString();
    return std::string();
}

bool WidgetControls::isChecked(Control control) const
{
    auto *button = qobject_cast<QAbstractButton *>(widget(control));
    return button && button->isChecked();
}

void WidgetControls::uncheck(Control control)
{
    if (auto *answer = qobject_cast<RadioButton *>(widget(control)))
        answer->uncheck();
}

void WidgetControls::setFocus(Control control)
{
    widget(control)->setFocus();
}

void WidgetControls::setDescription(Control control, const std::string &description)
{
    widget(control)->setAccessibleDescription(QString::fromStdString(description));
}

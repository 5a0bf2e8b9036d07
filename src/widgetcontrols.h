#pragma once

#include "controls.h"

#include <array>

class QWidget;

// The exercise's thirty controls as the window's Qt widgets: a picture, a
// label, an answer or a push button for each control of the design.
class WidgetControls : public Controls
{
public:
    QWidget *widget(Control control) const { return m_widgets[Index(control)]; }
    void setWidget(Control control, QWidget *widget) { m_widgets[Index(control)] = widget; }

    void show(Control control) override;
    void hide(Control control) override;
    bool isHidden(Control control) const override;
    void setBox(Control control, Box box) override;
    void setText(Control control, const std::string &text) override;
    std::string text(Control control) const override;
    bool isChecked(Control control) const override;
    void uncheck(Control control) override;
    void setFocus(Control control) override;
    void setDescription(Control control, const std::string &description) override;

private:
    std::array<QWidget *, ControlCount> m_widgets {};
};

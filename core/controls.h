#pragma once

#include "design.h"

#include <string>

// What the exercise asks of a view's controls: each view (the desktop's
// widgets, the page's elements) gives its thirty controls these. Texts are
// UTF-8.
class Controls
{
public:
    virtual ~Controls() = default;

    virtual void show(Control control) = 0;
    virtual void hide(Control control) = 0;
    virtual bool isHidden(Control control) const = 0;
    virtual void setBox(Control control, Box box) = 0;
    virtual void setText(Control control, const std::string &text) = 0;
    virtual std::string text(Control control) const = 0;
    // The answers: one exclusive group, which the program can leave with
    // none checked.
    virtual bool isChecked(Control control) const = 0;
    virtual void uncheck(Control control) = 0;
    virtual void setFocus(Control control) = 0;
    // What a screen reader says with the control, besides its name.
    virtual void setDescription(Control control, const std::string &description) = 0;
};

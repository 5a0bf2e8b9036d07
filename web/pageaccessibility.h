#pragma once

#include <QObject>
#include <QString>

#include <string>

class QAccessibleInterface;
class QWidget;

// What a screen reader finds of the window in the browser. Qt's WebAssembly
// platform tells the browser nothing of the window's accessible objects: the
// page would hold one unnamed canvas. So the page gets an element for each
// control of the window, made from the same accessible objects as a desktop
// screen reader reads (their role, name, description and states), laid over
// the control where it lies on the canvas, out of sight, and brought up to
// date each time the window is drawn or the focus moves. The canvas keeps the
// keyboard, and names the focused control's element as its active
// descendant, or the window's own element where no control has the focus. A
// screen reader's action on an element (a click, a tap) is carried out on the
// control as an action of its accessible object.
class PageAccessibility : public QObject
{
public:
    // The canvas is the page element that shows the window.
    PageAccessibility(QWidget *window, const char *canvasId);

    // Carries out a screen reader's action on the element of one control.
    static void act(const std::string &elementId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestUpdate();
    void update();
    // Controls shown or changed are mirrored at once, those hidden later.
    enum Phase { Show, Hide };
    void mirror(QAccessibleInterface *object, bool shown, Phase phase);
    void hideWhatWent();
    void mirrorWindow(const QString &name, const QString &description, bool focused);

    QWidget *m_window;
    bool m_updateRequested = false;
    QString m_windowName;
    QString m_windowDescription;
    std::string m_windowId;
    int m_windowCount = 0;
    int m_pendingHides = 0;
};

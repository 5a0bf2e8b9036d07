#pragma once

#include <QObject>

class QWidget;

// The keyboard between the window and the page around it. Qt's WebAssembly
// platform never tells the window that the canvas lost the keyboard: the
// page does, so that a key held as it left is up again. In a frame (a
// learning platform's player, a school's page), Tab past the window's last
// control and Shift+Tab before its first go on to the page around it, so
// that a pupil without a mouse can leave the exercise; alone on its page,
// the window keeps Tab, as on the desktop.
class PageKeyboard : public QObject
{
public:
    PageKeyboard(QWidget *window, const char *canvasId);

    // The canvas has lost the keyboard.
    static void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool leavesWindow(bool forward) const;

    QWidget *m_window;
    bool m_framed;
};

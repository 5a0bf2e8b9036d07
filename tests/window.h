#pragma once

#include "exo.h"
#include "form1.h"
#include "generator.h"

#include <QtTest>

#include <memory>
#include <optional>

// A fresh window, as if the program had just started: every unit-level
// variable back at zero, the generator in one fixed state as in a new
// process, the window shown and active. The questions then follow from the
// seed given, so that every run of a test sees the same; with none, from the
// program's own seeding.
inline std::unique_ptr<TForm1> startProgram(std::optional<quint32> seed = 1)
{
    Kind = Figure = Pos1 = Pos2 = 0;
    Point1 = Point2 = 0;
    QuestionNo = Score = 0;
    BubbleShrunk = false;
    SeedGenerator(0);
    auto window = std::make_unique<TForm1>();
    if (seed)
        SeedGenerator(*seed);
    window->show();
    window->activateWindow();
    // An inactive window takes no key and holds no focus: the test's first
    // failure is this one, not a key or focus check that fails for want of it.
    if (!QTest::qWaitForWindowActive(window.get()))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
    return window;
}

// Starts the program in a test function, as startProgram() does, and ends the
// test function there when the window does not become active.
#define START_PROGRAM(window, ...)               \
    auto window = startProgram(__VA_ARGS__);     \
    if (QTest::currentTestFailed())              \
        return

// A desktop's colours as its theme hands them to Qt: the button face, the
// window's own background, the text colour and the background of entry
// fields (the answers' circles are filled with it); the shades around the
// button face are made from it, as Qt does.
inline QPalette desktopPalette(QRgb face, QRgb window, QRgb text, QRgb base)
{
    QPalette palette{ QColor(face), QColor(window) };
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        palette.setColor(role, QColor(text));
    palette.setColor(QPalette::Base, QColor(base));
    return palette;
}

// The client area as the pupil sees it, in window pixels.
inline QImage clientImage(TForm1 *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The names of the visible controls, sorted.
inline QStringList visibleControls(TForm1 *window)
{
    QStringList names;
    for (QWidget *control : window->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible())
            names.append(control->objectName());
    }
    names.sort();
    return names;
}

inline QRgb background(TForm1 *window)
{
    return window->palette().color(QPalette::Button).rgb();
}

inline void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// A click at a point of the window, delivered as the platform would: to
// whatever visible control lies there.
inline void clickAt(TForm1 *window, QPoint pos)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, pos);
}

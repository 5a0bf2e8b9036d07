#pragma once

#include "form1.h"

#include <QtTest>

#include <array>
#include <memory>
#include <optional>

// The window that the test started last, and its exercise.
inline TForm1 *&startedWindow()
{
    static TForm1 *window = nullptr;
    return window;
}

inline Exo &exo()
{
    return startedWindow()->exo;
}

// Its controls through the exercise's tables: the answers by kind - 1, the
// figures by figure - 1, the red marks by point - 'A' then position - 1.
inline std::array<RadioButton *, 4> choices()
{
    std::array<RadioButton *, 4> answers;
    for (int kind = 1; kind <= 4; ++kind)
        answers[kind - 1] = static_cast<RadioButton *>(startedWindow()->control(Choices[kind - 1]));
    return answers;
}

inline std::array<QWidget *, 4> figureImages()
{
    std::array<QWidget *, 4> pictures;
    for (int figure = 1; figure <= 4; ++figure)
        pictures[figure - 1] = startedWindow()->control(FigureImages[figure - 1]);
    return pictures;
}

inline std::array<std::array<QWidget *, 4>, 4> markImages()
{
    std::array<std::array<QWidget *, 4>, 4> marks;
    for (char point = 'A'; point <= 'D'; ++point) {
        for (int position = 1; position <= 4; ++position)
            marks[point - 'A'][position - 1] = startedWindow()->control(MarkImage(point, position));
    }
    return marks;
}

// A fresh window, as if the program had just started, shown and active. The
// questions then follow from the seed given, so that every run of a test sees
// the same; with none, from the program's own seeding.
inline std::unique_ptr<TForm1> startProgram(std::optional<quint32> seed = 1)
{
    auto window = std::make_unique<TForm1>();
    startedWindow() = window.get();
    if (seed)
        window->exo.SeedGenerator(*seed);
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

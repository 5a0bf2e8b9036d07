#include "heldkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

bool pressesButtons(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

HeldKeys::HeldKeys(bool pairsAreRepeats, QObject *parent)
    : QObject(parent)
    , m_pairsAreRepeats(pairsAreRepeats)
{
}

bool HeldKeys::platformPairsAreRepeats()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("windows") && !platform.startsWith(QLatin1String("wayland"));
}

bool HeldKeys::isRepeat(const QKeyEvent &event)
{
    if (!pressesButtons(event.key()))
        return false;
    Release &last = m_lastRelease[event.key()];
    if (event.type() == QEvent::KeyRelease) {
        if (event.isAutoRepeat())
            return true;
        last = { true, event.timestamp() };
        return false;
    }
    // A time of 0 is no time: such events come from no keyboard.
    const bool unmarkedRepeat = m_pairsAreRepeats && last.pending && last.time == event.timestamp()
        && event.timestamp() != 0;
    last.pending = false;
    return event.isAutoRepeat() || unmarkedRepeat;
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return isRepeat(*static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

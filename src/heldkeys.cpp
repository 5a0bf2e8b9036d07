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
    Key &key = m_keys[event.key()];
    if (event.type() == QEvent::KeyRelease) {
        if (event.isAutoRepeat())
            return true;
        key = { false, true, event.timestamp() };
        return false;
    }
    // A time of 0 is no time: such events come from no keyboard.
    const bool pairedWithRelease = m_pairsAreRepeats && key.released && key.releaseTime == event.timestamp()
        && event.timestamp() != 0;
    const bool repeat = event.isAutoRepeat() || pairedWithRelease || key.down;
    key = { true, false, 0 };
    return repeat;
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return isRepeat(*static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusOut)
        m_keys.clear();
    return QObject::eventFilter(watched, event);
}

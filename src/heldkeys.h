#pragma once

#include <QObject>

#include <map>

class QKeyEvent;

// Which of the keys that press a button (Enter, Space) are held down, so that
// one press of such a key presses one button once, however long it is held
// and wherever the focus goes meanwhile.
//
// Platforms mark a held key's repeats, but not always. On X11 Qt marks a
// repeat (a release and a press with one time stamp) only when the press has
// already arrived as it reads the release: on a busy machine it often has
// not, and the repeats come as fresh presses. Where that can happen, a release
// followed by a press of the same key at the same time is a repeat, and the
// key is down until a release that no such press follows. Windows and Wayland
// mark every repeat themselves. In the browser the repeats come as presses
// without a mark, a time or a release between them: everywhere, a press of a
// key that is still down is a repeat. A key that was down when the window lost
// the keyboard is up again, since its release went elsewhere.
class HeldKeys : public QObject
{
public:
    explicit HeldKeys(bool pairsAreRepeats, QObject *parent = nullptr);

    // Whether the platform's repeats can come unmarked.
    static bool platformPairsAreRepeats();

    // Whether a key event only repeats a press of a key still held down.
    // Records the press or release for the events that follow.
    bool isRepeat(const QKeyEvent &event);

protected:
    // Installed on a window: repeated presses reach none of its controls.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key
    {
        bool down = false;
        bool released = false;  // the last event of the key was a release
        quint64 releaseTime = 0;
    };
    const bool m_pairsAreRepeats;
    std::map<int, Key> m_keys;
};

#include "heldkeys.h"

#include <QKeyEvent>
#include <QtTest>

#include <memory>

// Key events as a platform delivers them to the window, one word each: P or
// R (press or release), the key (Return, Space, Tab), @ and the time in
// milliseconds, and * where the platform marks the event as a repeat; or
// "lost", where the window loses the keyboard.
//   "P Return @100", "R Return @700 *", "lost"
std::unique_ptr<QEvent> keyEvent(const QString &word)
{
    if (word == QLatin1String("lost"))
        return std::make_unique<QFocusEvent>(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    static const QRegularExpression pattern(QStringLiteral("^([PR]) (\\w+) @(\\d+)( \\*)?$"));
    const QRegularExpressionMatch m = pattern.match(word);
    if (!m.hasMatch())
        qFatal("not a key event: %s", qPrintable(word));
    const QString name = m.captured(2);
    const Qt::Key key = name == QLatin1String("Return") ? Qt::Key_Return
        : name == QLatin1String("Enter") ? Qt::Key_Enter
        : name == QLatin1String("Space") ? Qt::Key_Space
        : Qt::Key_Tab;
    auto event = std::make_unique<QKeyEvent>(m.captured(1) == QLatin1String("P") ? QEvent::KeyPress : QEvent::KeyRelease,
                                             key, Qt::NoModifier, QString(), m.hasCaptured(4));
    event->setTimestamp(m.captured(3).toULongLong());
    return event;
}

class tst_HeldKeys : public QObject
{
    Q_OBJECT

private slots:
    void repeatsOfAHeldKey_data();
    void repeatsOfAHeldKey();
};

void tst_HeldKeys::repeatsOfAHeldKey_data()
{
    QTest::addColumn<bool>("pairsAreRepeats");
    QTest::addColumn<QStringList>("events");
    // One letter per key event: r where it only repeats a held key, - where
    // it reaches the window's controls.
    QTest::addColumn<QString>("repeats");

    const QStringList heldMarked = { "P Return @100", "R Return @700 *", "P Return @700 *", "R Return @740 *",
                                     "P Return @740 *", "R Return @900" };
    const QStringList heldUnmarked = { "P Return @100", "R Return @700", "P Return @700", "R Return @740",
                                       "P Return @740", "R Return @900" };
    const QStringList twoTapsInOneMillisecond = { "P Space @100", "R Space @200", "P Space @200", "R Space @300" };

    QTest::newRow("X11, a press and its release") << true << QStringList{ "P Return @100", "R Return @180" } << "--";
    QTest::newRow("X11, two presses") << true
        << QStringList{ "P Return @100", "R Return @180", "P Return @400", "R Return @470" } << "----";
    QTest::newRow("X11, repeats marked (idle machine)") << true << heldMarked << "-rrrr-";
    QTest::newRow("X11, repeats unmarked (busy machine)") << true << heldUnmarked << "--r-r-";
    QTest::newRow("X11, repeats partly marked") << true
        << QStringList{ "P Space @100", "R Space @700", "P Space @700", "R Space @740 *", "P Space @740 *",
                        "R Space @780", "P Space @780", "R Space @800" }
        << "--rrr-r-";
    // A press and release too quick for a hand: taken for a repeat on X11,
    // where it cannot be told from one.
    QTest::newRow("X11, two taps in one millisecond") << true << twoTapsInOneMillisecond << "--r-";
    QTest::newRow("X11, a press while the key is down") << true
        << QStringList{ "P Return @100", "P Return @900", "R Return @950" } << "-r-";
    QTest::newRow("X11, a release that went to another window") << true
        << QStringList{ "P Return @100", "lost", "P Return @900", "R Return @950" } << "---";
    QTest::newRow("X11, a pair of two keys") << true
        << QStringList{ "P Return @100", "R Return @200", "P Space @200", "R Space @260" } << "----";
    QTest::newRow("X11, Return then the keypad's Enter") << true
        << QStringList{ "P Return @100", "R Return @200", "P Enter @200", "R Enter @260" } << "----";
    QTest::newRow("X11, Tab repeats as it likes") << true
        << QStringList{ "P Tab @100", "R Tab @700", "P Tab @700", "R Tab @740 *", "P Tab @740 *", "R Tab @900" }
        << "------";
    QTest::newRow("events without a time") << true
        << QStringList{ "P Return @0", "R Return @0", "P Return @0", "R Return @0" } << "----";

    // Windows marks the repeated presses, with no release between them.
    QTest::newRow("Windows, repeats marked") << false
        << QStringList{ "P Return @100", "P Return @600 *", "P Return @640 *", "R Return @900" } << "-rr-";
    QTest::newRow("Windows or Wayland, repeats marked") << false << heldMarked << "-rrrr-";
    QTest::newRow("Windows or Wayland, two taps in one millisecond") << false << twoTapsInOneMillisecond << "----";
    QTest::newRow("Windows or Wayland, a release that went to another window") << false
        << QStringList{ "P Space @100", "lost", "P Space @900", "R Space @950" } << "---";

    // The browser marks no repeat and gives no time: a held key's repeats
    // are presses of a key that is down.
    const QStringList browserHeld = { "P Return @0", "P Return @0", "P Return @0", "R Return @0", "P Return @0",
                                      "R Return @0" };
    QTest::newRow("the browser, repeats unmarked") << true << browserHeld << "-rr---";
    QTest::newRow("the browser, Space and Return held together") << true
        << QStringList{ "P Space @0", "P Return @0", "P Space @0", "P Return @0", "R Return @0", "R Space @0" }
        << "--rr--";
}

void tst_HeldKeys::repeatsOfAHeldKey()
{
    QFETCH(bool, pairsAreRepeats);
    QFETCH(QStringList, events);
    QFETCH(QString, repeats);

    // The events reach a window through HeldKeys, as the program's do.
    QObject window;
    HeldKeys held(pairsAreRepeats);
    window.installEventFilter(&held);
    QString found;
    for (const QString &word : events) {
        const auto event = keyEvent(word);
        const bool swallowed = QCoreApplication::sendEvent(&window, event.get());
        if (event->type() != QEvent::FocusOut)
            found += swallowed ? u'r' : u'-';
    }
    QVERIFY2(found == repeats, qPrintable(QStringLiteral("taken for repeats: %1, where a held key repeats: %2 (%3)")
                                               .arg(found, repeats, events.join(QStringLiteral(", ")))));
}

QTEST_MAIN(tst_HeldKeys)
#include "tst_heldkeys.moc"

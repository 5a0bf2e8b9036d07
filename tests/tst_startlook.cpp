#include "window.h"

#include <QDir>

// What the pupil sees at start-up, compared pixel for pixel with pictures of
// the window taken from an earlier build (tests/look/welcome@RATIO.png): the
// start-up may change how the window gets on the screen, never what it shows.
// Run once for each screen density, given by QT_SCALE_FACTOR (none for 1).
class tst_StartLook : public QObject
{
    Q_OBJECT

private slots:
    void welcomeScreenIsUnchanged();
};

void tst_StartLook::welcomeScreenIsUnchanged()
{
    START_PROGRAM(window);
    const QImage shown = clientImage(window.get());
    const QString name = QStringLiteral("welcome@%1.png").arg(window->devicePixelRatio());
    const QImage expected = QImage(QStringLiteral(LOOK_DIR "/") + name).convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    QPoint first;
    if (shown.size() == expected.size()) {
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != expected.pixel(x, y) && differ++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    // What the window showed, to look at when it differs.
    const QString saved = QDir::temp().filePath(name);
    if (expected.isNull() || shown.size() != expected.size() || differ)
        shown.save(saved);
    QVERIFY2(!expected.isNull(), qPrintable("no picture " + name + "; the window as shown is in " + saved));
    QVERIFY2(shown.size() == expected.size(), qPrintable("the window's size differs from " + name
                                                         + "; the window as shown is in " + saved));
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 device pixels differ from %2, the first at (%3, %4); "
                                                    "the window as shown is in %5")
                                         .arg(differ).arg(name).arg(first.x()).arg(first.y()).arg(saved)));
}

QTEST_MAIN(tst_StartLook)
#include "tst_startlook.moc"

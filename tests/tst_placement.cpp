#include "window.h"

#include <QScreen>

// Where the window opens: at its design place, outer top-left corner at
// (192, 118) and outer size 696 x 480, when it fits there whole on the
// screen; otherwise moved just far enough to be on it, and no larger than the
// screen. Run once per screen:
// each run names its row, and CTest gives the offscreen platform that row's
// screen (and QT_SCALE_FACTOR its scale).
class tst_Placement : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensWholeOnTheScreen_data();
    void windowOpensWholeOnTheScreen();
};

void tst_Placement::windowOpensWholeOnTheScreen_data()
{
    QTest::addColumn<QSize>("screen");      // device pixels
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("frame");       // window pixels
    // 192 + 696 = 888 across and 118 + 480 = 598 down fit: the design's place.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << QRect(192, 118, 696, 480);
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.0 << QRect(192, 118, 696, 480);
    // 888 > 800: 800 - 696 = 104 across; 598 <= 600 down.
    QTest::newRow("800x600") << QSize(800, 600) << 1.0 << QRect(104, 118, 696, 480);
    // 960 x 540 window pixels: 888 <= 960 across; 598 > 540: 540 - 480 = 60 down.
    QTest::newRow("1920x1080@2") << QSize(1920, 1080) << 2.0 << QRect(192, 60, 696, 480);
    // Smaller than the window: as large as the screen, which it fills.
    QTest::newRow("640x400") << QSize(640, 400) << 1.0 << QRect(0, 0, 640, 400);
    QTest::newRow("320x240") << QSize(320, 240) << 1.0 << QRect(0, 0, 320, 240);
    QTest::newRow("640x480@2") << QSize(640, 480) << 2.0 << QRect(0, 0, 320, 240);
}

void tst_Placement::windowOpensWholeOnTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(QRect, frame);

    const QScreen *primary = QGuiApplication::primaryScreen();
    QCOMPARE(primary->devicePixelRatio(), scale);
    QCOMPARE((QSizeF(primary->geometry().size()) * scale).toSize(), screen);
    START_PROGRAM(window);
    QCOMPARE(window->frameGeometry(), frame);
}

QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"

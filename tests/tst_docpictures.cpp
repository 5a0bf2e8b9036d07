#include "window.h"

#include <QDir>

// The pictures of the window in the documentation (docs/pictures/), made by
// this test from the window itself, played with the mouse, and compared with
// it pixel for pixel, so that no picture shows what the program no longer
// does. ORBEL_UPDATE_PICTURES=1 writes them anew instead.
// The questions follow from a fixed seed.

namespace {

enum State { Welcome, Question, RightAnswer, WrongAnswer, Finished };

void answer(bool right)
{
    click(choices()[right ? exo().Kind - 1 : exo().Kind % 4]);
}

} // namespace

class tst_DocPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureShowsTheWindow_data();
    void pictureShowsTheWindow();

private:
    QPalette m_qtColours;
};

void tst_DocPictures::initTestCase()
{
    m_qtColours = QApplication::palette();
}

void tst_DocPictures::pictureShowsTheWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<int>("state");
    const QPalette qt = QApplication::palette();
    const QPalette breeze = desktopPalette(0xfcfcfc, 0xeff0f1, 0x232629, 0xffffff);
    const QPalette breezeDark = desktopPalette(0x31363b, 0x2a2e32, 0xfcfcfc, 0x1b1e20);
    QTest::newRow("welcome") << "welcome.png" << qt << int(Welcome);
    QTest::newRow("question") << "question.png" << qt << int(Question);
    QTest::newRow("right answer") << "right-answer.png" << qt << int(RightAnswer);
    QTest::newRow("wrong answer") << "wrong-answer.png" << qt << int(WrongAnswer);
    QTest::newRow("score") << "score.png" << qt << int(Finished);
    QTest::newRow("question, KDE Breeze") << "question-breeze.png" << breeze << int(Question);
    QTest::newRow("question, KDE Breeze Dark") << "question-breeze-dark.png" << breezeDark << int(Question);
}

void tst_DocPictures::pictureShowsTheWindow()
{
    QFETCH(QString, file);
    QFETCH(QPalette, desktop);
    QFETCH(int, state);

    QApplication::setPalette(desktop);
    START_PROGRAM(window, 7);
    if (state != Welcome)
        click(window->Button1);
    if (state == RightAnswer || state == WrongAnswer) {
        answer(state == RightAnswer);
        click(window->Button2);
    }
    if (state == Finished) {
        for (int n = 1; n <= 10; ++n) {
            answer(n % 4 != 0);
            click(window->Button2);
            click(window->Button3);
        }
    }
    const QImage shown = clientImage(window.get());
    QApplication::setPalette(m_qtColours);

    const QString path = QStringLiteral(PICTURE_DIR "/") + file;
    if (qEnvironmentVariableIsSet("ORBEL_UPDATE_PICTURES")) {
        QVERIFY2(QDir().mkpath(QStringLiteral(PICTURE_DIR)) && shown.save(path), qPrintable("cannot write " + path));
        return;
    }
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QString saved = QDir::temp().filePath(file);
    if (expected != shown)
        shown.save(saved);
    QVERIFY2(!expected.isNull(), qPrintable("no picture " + path + "; the window as shown is in " + saved));
    QVERIFY2(expected == shown, qPrintable(path + " is not what the window shows, which is in " + saved
                                           + " (ORBEL_UPDATE_PICTURES=1 writes the pictures anew)"));
}

QTEST_MAIN(tst_DocPictures)
#include "tst_docpictures.moc"

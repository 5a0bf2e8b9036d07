#include "figuredescription.h"
#include "window.h"

#include <QAccessible>

namespace {

const QString Welcome = QStringLiteral(
    "En cliquant sur Nouvelle série, tu lanceras une série de 10 questions "
    "à l'issue de laquelle tu obtiendras un score sur 10.");
const QString QuestionLine = QStringLiteral("Les deux angles marqués en rouge sont");
const QString Captions[4] = { "adjacents", "alternes internes", "correspondants", "opposés par le sommet" };

// Where the focus went, each time it moved: a screen reader is told of each
// move and names each control, or the window, that the focus reaches.
QList<QWidget *> focusMoves;

// What a screen reader says after the name of whatever holds the focus: the
// control, or the window when no control does.
QString description()
{
    QAccessibleInterface *focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    return focus ? focus->text(QAccessible::Description) : QStringLiteral("(no focus)");
}

QString question()
{
    return QString::fromStdString(FigureDescription(exo().Figure, exo().Point1, exo().Pos1, exo().Point2, exo().Pos2)) + u' ' + QuestionLine;
}

void pressKey(Qt::Key key)
{
    focusMoves.clear();
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class tst_ScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void whatAppearsComesWithTheFocus();
};

// Each click takes the focus to exactly one place, once: a screen reader
// says its name and then its description, which holds what has just
// appeared in the window.
void tst_ScreenReader::whatAppearsComesWithTheFocus()
{
    START_PROGRAM(window);
    connect(qApp, &QApplication::focusChanged, this,
            [](QWidget *, QWidget *now) { focusMoves.append(now); });
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    QCOMPARE(description(), Welcome);

    pressKey(Qt::Key_Return);
    int score = 0;
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(focusMoves, QList<QWidget *>({ window.get() }));
        QCOMPARE(description(), question());

        const bool right = n % 2;
        click(choices()[(right ? exo().Kind - 1 : exo().Kind) % 4]);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Button2);
        pressKey(Qt::Key_Return);
        // "Valider" hides, but the window never holds the focus in between.
        QCOMPARE(focusMoves, QList<QWidget *>({ window->Button3 }));
        score += right;
        QCOMPARE(description(), right ? QStringLiteral("Bonne réponse")
                                      : QStringLiteral("La réponse attendue était \"%1\"").arg(Captions[exo().Kind - 1]));
        pressKey(Qt::Key_Return);
    }
    QCOMPARE(focusMoves, QList<QWidget *>({ window.get() }));
    QCOMPARE(description(), QStringLiteral("Ton score est de %1 sur 10.").arg(score));
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    QCOMPARE(description(), QStringLiteral("Ton score est de %1 sur 10.").arg(score));
}

QTEST_MAIN(tst_ScreenReader)
#include "tst_screenreader.moc"

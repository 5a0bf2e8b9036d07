#include "window.h"

#include <QAccessibleActionInterface>
#include <QRandomGenerator>

namespace {

QString checkInvariants(TForm1 *window)
{
    const int buttons = window->Button1->isVisible() + window->Button2->isVisible() + window->Button3->isVisible();
    if (buttons != 1)
        return QStringLiteral("%1 push buttons visible").arg(buttons);
    if (!(exo().Score <= exo().QuestionNo && exo().QuestionNo <= 10))
        return QStringLiteral("score %1 at question %2").arg(exo().Score).arg(exo().QuestionNo);

    QList<QWidget *> shown;
    for (auto *picture : window->widget()->findChildren<Picture *>()) {
        if (picture != window->Image1 && picture->isVisible())
            shown.append(picture);
    }
    if (shown.isEmpty())
        return {};
    if (exo().Figure == 0)
        return QStringLiteral("pictures visible before any question");
    QList<QWidget *> question{ figureImages()[exo().Figure - 1], markImages()[exo().Point1 - 'A'][exo().Pos1 - 1],
                               markImages()[exo().Point2 - 'A'][exo().Pos2 - 1] };
    std::sort(shown.begin(), shown.end());
    std::sort(question.begin(), question.end());
    if (shown != question)
        return QStringLiteral("%1 pictures visible, not the three of the question").arg(shown.size());
    return {};
}

} // namespace

class tst_RandomInput : public QObject
{
    Q_OBJECT

private slots:
    void randomClicksAndKeysKeepTheWindowSound_data();
    void randomClicksAndKeysKeepTheWindowSound();
};

void tst_RandomInput::randomClicksAndKeysKeepTheWindowSound_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 2u, 3u })
        QTest::addRow("seed %u", seed) << seed;
}

void tst_RandomInput::randomClicksAndKeysKeepTheWindowSound()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    START_PROGRAM(window, seed);
    const Qt::Key keys[] = { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab,
                             Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                             Qt::Key_A, Qt::Key_1 };
    const QRect client(QPoint(0, 0), window->viewport()->size());
    int series = 0;
    bool wasFinished = false;
    const QList<QAbstractButton *> buttons = window->widget()->findChildren<QAbstractButton *>();
    const QString actions[] = { QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                QAccessibleActionInterface::setFocusAction() };
    for (int event = 0; event < 5000; ++event) {
        QString what;
        const int before = exo().Score;
        const bool judging = window->Button2->isVisible();
        const int dice = random.bounded(100);
        if (random.bounded(200) == 0) {
            // What assistive technology or another program asks of any
            // button, shown or hidden; a press arrives a moment later.
            QAbstractButton *button = buttons[random.bounded(int(buttons.size()))];
            const QString &action = actions[random.bounded(int(std::size(actions)))];
            what = QStringLiteral("%1 on %2").arg(action, button->objectName());
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(action);
            if (action == QAccessibleActionInterface::pressAction())
                QTest::qWait(120);
        } else if (dice < 55) {
            // Anywhere in the window, on any control shown or hidden, or on
            // the one push button that shows.
            const QList<QWidget *> controls = window->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            QWidget *button = window->Button1->isVisible()   ? window->Button1
                              : window->Button2->isVisible() ? window->Button2
                                                             : window->Button3;
            const QRect target = dice < 15 ? client
                                 : dice < 35 ? controls[random.bounded(int(controls.size()))]->geometry() & client
                                             : button->geometry();
            const QPoint pos(target.left() + random.bounded(target.width()), target.top() + random.bounded(target.height()));
            what = QStringLiteral("click at %1, %2").arg(pos.x()).arg(pos.y());
            clickAt(window.get(), pos);
        } else {
            const Qt::Key key = keys[random.bounded(int(std::size(keys)))];
            what = QStringLiteral("key %1").arg(QKeySequence(key).toString());
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window.get(), key);
        }
        QString fault = checkInvariants(window.get());
        // The score counts the verdicts "Bonne réponse" of the series: it
        // grows by one as a question is judged right, and starts again at 0
        // with a series.
        const bool judgedRight = judging && window->Button3->isVisible() && window->Label2->text() == QStringLiteral("Bonne réponse");
        const bool newSeries = exo().QuestionNo == 1 && window->Button2->isVisible() && exo().Score == 0;
        if (exo().Score != before && !(exo().Score == before + 1 && judgedRight) && !newSeries)
            fault += QStringLiteral("the score went from %1 to %2").arg(before).arg(exo().Score);
        if (exo().Score == before + 1 && !judgedRight)
            fault += QStringLiteral("a point without a right verdict");
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after event %1 (%2): %3").arg(event).arg(what, fault)));
        const bool finished = window->Button1->isVisible() && exo().QuestionNo == 10;
        series += finished && !wasFinished;
        wasFinished = finished;
    }
    QVERIFY2(series >= 10, qPrintable(QStringLiteral("only %1 whole series in the run").arg(series)));
}

QTEST_MAIN(tst_RandomInput)
#include "tst_randominput.moc"

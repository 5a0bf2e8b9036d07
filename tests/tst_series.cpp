#include "window.h"

#include <QAccessibleActionInterface>
#include <QSpontaneKeyEvent>

namespace {

enum Answer { Right, Wrong, None };
enum State { Welcome, Question, Answered, Finished };

// What the pupil sees and what the series holds, in words.
QString seriesState(TForm1 *window)
{
    QString checked, focus = QStringLiteral("no control");
    for (RadioButton *choice : choices()) {
        if (choice->isChecked())
            checked += choice->objectName();
    }
    if (QWidget *w = QApplication::focusWidget(); w && w != window)
        focus = w->objectName();
    return QStringLiteral("shown: %1; owl: \"%2\"; checked: %3; focus: %4; question %5, score %6")
        .arg(visibleControls(window).join(u' '), window->Label2->text(), checked, focus)
        .arg(exo().QuestionNo).arg(exo().Score);
}

QString caption(int kind)
{
    return choices()[kind - 1]->text();
}

QString expectedAnswerText()
{
    return QStringLiteral("La réponse attendue était \"") + caption(exo().Kind) + u'"';
}

void answer(Answer how)
{
    if (how == Right)
        click(choices()[exo().Kind - 1]);
    else if (how == Wrong)
        click(choices()[exo().Kind % 4]);
}

// What shows of the question on screen, with the controls given, sorted.
QStringList questionWith(QStringList names)
{
    names << figureImages()[exo().Figure - 1]->objectName()
          << markImages()[exo().Point1 - 'A'][exo().Pos1 - 1]->objectName()
          << markImages()[exo().Point2 - 'A'][exo().Pos2 - 1]->objectName()
          << "Label1" << "RadioButton1" << "RadioButton2" << "RadioButton3" << "RadioButton4";
    names.sort();
    return names;
}

void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "no widget holds the focus");
    QTest::keyClick(target, key);
}

// How a held key's repeats reach the program. On X11 each repeat is a release
// and a press with one time stamp; on an idle machine Qt marks both as
// repeats, on a busy one it often cannot, and marks none or only some. In the
// browser each repeat is a press, unmarked, and no event has a time.
enum RepeatMarks { AllMarked, NoneMarked, SomeMarked, BrowserPresses };

// A key held down on the window, as the platform delivers it: the first
// press, then the keyboard's repeats, then the real release; each event goes
// to the window as Qt hands it over from the window system, with its time.
// Each press starts a second after whatever came before.
void holdKey(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats,
             RepeatMarks marks = AllMarked)
{
    static quint64 time = 1000;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, key, modifiers, text, repeat);
        event.setTimestamp(marks == BrowserPresses ? 0 : time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(window, &event);
    };
    time += 1000;
    send(QEvent::KeyPress, false);
    time += 600;   // the keyboard's delay before it repeats
    for (int i = 0; i < repeats; ++i) {
        const bool marked = marks == AllMarked || (marks == SomeMarked && i % 3 == 1);
        if (marks != BrowserPresses)
            send(QEvent::KeyRelease, marked);
        send(QEvent::KeyPress, marked);
        time += 40;
    }
    send(QEvent::KeyRelease, false);
}

} // namespace

class tst_Series : public QObject
{
    Q_OBJECT

private slots:
    void wholeSeriesWithTheMouse_data();
    void wholeSeriesWithTheMouse();
    void theSeriesTellsWhatHappens_data();
    void theSeriesTellsWhatHappens();
    void expectedAnswerNamesTheRightCaption_data();
    void expectedAnswerNamesTheRightCaption();
    void changingTheChoiceAfterValidatingChangesNothing();
    void aNewSeriesStartsAfresh();
    void twoStartsDrawDifferentSeries();
    void onlyTheVisibleButtonWorks();
    void keyboardOnlySeries();
    void enterAndSpaceActivateTheFocusedButton_data();
    void enterAndSpaceActivateTheFocusedButton();
    void aHeldKeyPressesOnlyTheButtonItWentDownOn_data();
    void aHeldKeyPressesOnlyTheButtonItWentDownOn();
    void enterDoesNothingWithoutAFocusedButton();
    void hidingTheFocusedButtonLeavesTheFocusWithTheWindow();
    void comingBackGivesTheFocusToTheFirstTabStop_data();
    void comingBackGivesTheFocusToTheFirstTabStop();
    void anAnswerTheFocusOnlyVisitsIsNoTabStop_data();
    void anAnswerTheFocusOnlyVisitsIsNoTabStop();
    void keysMoveTheFocusInTabOrder_data();
    void keysMoveTheFocusInTabOrder();
    void hiddenControlsDoNothing_data();
    void hiddenControlsDoNothing();
    void aPressOnItsWayDoesNothingOnceTheButtonHides();
};

void tst_Series::wholeSeriesWithTheMouse_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("score");
    const QList<int> right(10, Right), wrong(10, Wrong), none(10, None);
    QTest::newRow("all right") << right << 10;
    QTest::newRow("all wrong") << wrong << 0;
    QTest::newRow("none answered") << none << 0;
    QTest::newRow("mixed") << QList<int>{ Right, Wrong, None, Right, Right, None, Wrong, Right, Wrong, Right } << 5;
}

void tst_Series::wholeSeriesWithTheMouse()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, score);

    START_PROGRAM(window);
    click(window->Button1);
    int right = 0;
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(int(exo().QuestionNo), n);
        QCOMPARE(visibleControls(window.get()), questionWith({ "Label2", "Button2" }));
        QVERIFY2(window->Label2->text().isEmpty(), "the owl speaks before the answer");
        for (RadioButton *choice : choices())
            QVERIFY2(!choice->isChecked(), qPrintable(QStringLiteral("question %1 starts with an answer checked").arg(n)));

        answer(Answer(answers[n - 1]));
        click(window->Button2);
        if (answers[n - 1] == Right) {
            ++right;
            QCOMPARE(window->Label2->text(), QStringLiteral("Bonne réponse"));
        } else {
            QCOMPARE(window->Label2->text(), expectedAnswerText());
        }
        QCOMPARE(int(exo().Score), right);
        QCOMPARE(visibleControls(window.get()), questionWith({ "Image1", "Label2", "Button3" }));
        QCOMPARE(QApplication::focusWidget(), window->Button3);
        click(window->Button3);
    }
    // The finished state: the score in the bubble, and "Nouvelle série".
    QCOMPARE(window->Label2->text(), QStringLiteral("Ton score est de %1 sur 10.").arg(score));
    QCOMPARE(visibleControls(window.get()), QStringList({ "Button1", "Image1", "Label2" }));
    QCOMPARE(int(exo().QuestionNo), 10);
    QCOMPARE(int(exo().Score), score);
    QCOMPARE(window->Image1->geometry(), QRect(376, 256, 289, 177));
}

void tst_Series::theSeriesTellsWhatHappens_data()
{
    wholeSeriesWithTheMouse_data();
}

void tst_Series::theSeriesTellsWhatHappens()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, score);

    START_PROGRAM(window);
    QSignalSpy asked(window.get(), &TForm1::questionAsked);
    QSignalSpy judged(window.get(), &TForm1::answerJudged);
    QSignalSpy ended(window.get(), &TForm1::seriesEnded);
    // Two series: the second is told as the first.
    for (int series = 1; series <= 2; ++series) {
        click(window->Button1);
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(asked.size(), 1);
            const QList<QVariant> question = asked.takeFirst();
            QCOMPARE(question.at(0).toInt(), n);
            const int kind = question.at(1).toInt(), figure = question.at(2).toInt();
            // The pictures shown are those told.
            const char point1 = question.at(3).value<char>(), point2 = question.at(5).value<char>();
            const int position1 = question.at(4).toInt(), position2 = question.at(6).toInt();
            QVERIFY2(figure >= 1 && figure <= 4 && figureImages()[figure - 1]->isVisible(),
                     qPrintable(QStringLiteral("figure %1 told, not shown").arg(figure)));
            for (const auto &[point, position] : { std::pair(point1, position1), std::pair(point2, position2) }) {
                QVERIFY2(point >= 'A' && point <= 'D' && position >= 1 && position <= 4
                             && markImages()[point - 'A'][position - 1]->isVisible(),
                         qPrintable(QStringLiteral("angle %1%2 told, not shown").arg(QChar(point)).arg(position)));
            }
            QVERIFY2(judged.isEmpty(), "an answer told before Valider");

            answer(Answer(answers[n - 1]));
            const int checked = answers[n - 1] == Right ? kind : answers[n - 1] == Wrong ? kind % 4 + 1 : 0;
            click(window->Button2);
            QCOMPARE(judged.size(), 1);
            const QList<QVariant> verdict = judged.takeFirst();
            QCOMPARE(verdict.at(0).toInt(), n);
            QCOMPARE(verdict.at(1).toInt(), checked);
            QCOMPARE(verdict.at(2).toBool(), answers[n - 1] == Right);
            // The kind told is the one the owl expects.
            QCOMPARE(window->Label2->text() == QStringLiteral("Bonne réponse"), checked == kind);
            if (checked != kind)
                QCOMPARE(window->Label2->text(), QStringLiteral("La réponse attendue était \"%1\"").arg(caption(kind)));
            QVERIFY2(ended.isEmpty(), "the series told ended before its end");
            click(window->Button3);
        }
        QVERIFY2(asked.isEmpty(), "an eleventh question told");
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.takeFirst().at(0).toInt(), score);
        QCOMPARE(window->Label2->text(), QStringLiteral("Ton score est de %1 sur 10.").arg(score));
    }
}

void tst_Series::expectedAnswerNamesTheRightCaption_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("choose");
    const char *names[] = { "adjacents", "alternes internes", "correspondants", "opposés par le sommet" };
    for (int kind = 1; kind <= 4; ++kind) {
        QTest::addRow("%s, no choice", names[kind - 1]) << kind << false;
        QTest::addRow("%s, another choice", names[kind - 1]) << kind << true;
    }
}

void tst_Series::expectedAnswerNamesTheRightCaption()
{
    QFETCH(int, kind);
    QFETCH(bool, choose);
    const QString captions[] = { "adjacents", "alternes internes", "correspondants", "opposés par le sommet" };

    START_PROGRAM(window);
    click(window->Button1);
    // Until a question of the wanted kind comes up.
    for (int n = 0; exo().Kind != kind; ++n) {
        QVERIFY2(n < 100, "no question of this kind in a hundred");
        click(window->Button2);
        click(window->Button3);
        if (window->Button1->isVisible())
            click(window->Button1);
    }
    if (choose)
        answer(Wrong);
    click(window->Button2);
    QCOMPARE(window->Label2->text(), QStringLiteral("La réponse attendue était \"%1\"").arg(captions[kind - 1]));
}

void tst_Series::changingTheChoiceAfterValidatingChangesNothing()
{
    START_PROGRAM(window);
    click(window->Button1);
    answer(Right);
    click(window->Button2);
    const QString verdict = window->Label2->text();
    answer(Wrong);
    QVERIFY(choices()[exo().Kind % 4]->isChecked());
    QCOMPARE(window->Label2->text(), verdict);
    QCOMPARE(int(exo().Score), 1);
    click(window->Button3);
    for (RadioButton *choice : choices())
        QVERIFY2(!choice->isChecked(), "the next question starts with an answer checked");
    QCOMPARE(int(exo().Score), 1);
}

void tst_Series::aNewSeriesStartsAfresh()
{
    START_PROGRAM(window);
    for (int series = 1; series <= 3; ++series) {
        click(window->Button1);
        QCOMPARE(int(exo().QuestionNo), 1);
        QCOMPARE(int(exo().Score), 0);
        for (RadioButton *choice : choices()) {
            QVERIFY(choice->isVisible());
            QVERIFY2(!choice->isChecked(), "an answer of the last series is still checked");
        }
        QVERIFY(window->Label1->isVisible());
        QVERIFY2(!window->Image1->isVisible(), "the bubble shows with a new question");
        QCOMPARE(window->Image1->geometry(), QRect(376, 256, 289, 177));
        QCOMPARE(window->Label2->geometry(), QRect(392, 280, 209, 81));
        for (int n = 1; n <= 10; ++n) {
            answer(Right);
            click(window->Button2);
            click(window->Button3);
        }
        QCOMPARE(window->Label2->text(), QStringLiteral("Ton score est de 10 sur 10."));
        // The last answer stays checked, hidden, into the next series.
        QVERIFY(std::any_of(choices().begin(), choices().end(), [](RadioButton *c) { return c->isChecked(); }));
    }
}

void tst_Series::twoStartsDrawDifferentSeries()
{
    // The program seeds its generator from the clock: two starts a few
    // milliseconds apart, from the same state of the generator, ask
    // different questions.
    QStringList series[2];
    for (QStringList &questions : series) {
        START_PROGRAM(window, std::nullopt);
        click(window->Button1);
        for (int n = 1; n <= 10; ++n) {
            questions.append(QStringLiteral("%1 %2 %3%4 %5%6").arg(exo().Kind).arg(exo().Figure)
                                 .arg(QChar(exo().Point1)).arg(exo().Pos1).arg(QChar(exo().Point2)).arg(exo().Pos2));
            click(window->Button2);
            click(window->Button3);
        }
        QTest::qSleep(5);
    }
    QVERIFY2(series[0] != series[1], qPrintable("two starts asked the same questions: " + series[0].join(", ")));
}

void tst_Series::onlyTheVisibleButtonWorks()
{
    START_PROGRAM(window);
    const auto clickOn = [&window](PushButton *button) { clickAt(window.get(), button->geometry().center()); };
    // Clicks where hidden buttons lie reach nothing.
    clickOn(window->Button2);
    clickOn(window->Button3);
    QCOMPARE(int(exo().QuestionNo), 0);
    clickOn(window->Button1);
    QCOMPARE(int(exo().QuestionNo), 1);
    clickOn(window->Button3);
    clickOn(window->Button1);
    QCOMPARE(int(exo().QuestionNo), 1);
    QVERIFY(window->Button2->isVisible());
    clickOn(window->Button2);
    QVERIFY(window->Button3->isVisible());
    clickOn(window->Button2);
    QCOMPARE(int(exo().QuestionNo), 1);
    clickOn(window->Button3);
    QCOMPARE(int(exo().QuestionNo), 2);
}

void tst_Series::keyboardOnlySeries()
{
    START_PROGRAM(window);
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    pressKey(Qt::Key_Return);
    int right = 0;
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(int(exo().QuestionNo), n);
        // No control holds the focus: Tab leads to "Valider", the arrow keys
        // from there to the answers, Space checks one.
        QCOMPARE(QApplication::focusWidget(), window.get());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Button2);
        pressKey(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), window->RadioButton4);
        const int wanted = n % 3 == 0 ? (exo().Kind % 4) + 1 : exo().Kind;  // every third answer wrong
        for (int kind = 4; kind > wanted; --kind)
            pressKey(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), choices()[wanted - 1]);
        pressKey(Qt::Key_Space);
        QVERIFY(choices()[wanted - 1]->isChecked());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Button2);
        pressKey(Qt::Key_Enter);
        right += wanted == exo().Kind;
        QCOMPARE(int(exo().Score), right);
        QCOMPARE(QApplication::focusWidget(), window->Button3);
        pressKey(n % 2 ? Qt::Key_Return : Qt::Key_Space);
    }
    QCOMPARE(window->Label2->text(), QStringLiteral("Ton score est de %1 sur 10.").arg(right));
    QCOMPARE(right, 7);
    // Into the next series.
    QCOMPARE(QApplication::focusWidget(), window.get());
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    pressKey(Qt::Key_Space);
    QCOMPARE(int(exo().QuestionNo), 1);
    QVERIFY(window->Button2->isVisible());
}

void tst_Series::enterAndSpaceActivateTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void tst_Series::enterAndSpaceActivateTheFocusedButton()
{
    QFETCH(int, key);
    START_PROGRAM(window);
    pressKey(Qt::Key(key));
    QCOMPARE(int(exo().QuestionNo), 1);
    window->Button2->setFocus();
    pressKey(Qt::Key(key));
    QVERIFY(window->Button3->isVisible());
    pressKey(Qt::Key(key));
    QCOMPARE(int(exo().QuestionNo), 2);
    QVERIFY(window->Button2->isVisible());
}

void tst_Series::aHeldKeyPressesOnlyTheButtonItWentDownOn_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("marks");
    const struct { const char *name; Qt::Key key; Qt::KeyboardModifiers modifiers; } keys[] = {
        { "Return", Qt::Key_Return, Qt::NoModifier },
        { "Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier },
        { "Space", Qt::Key_Space, Qt::NoModifier },
    };
    const struct { const char *name; State state; } buttons[] = {
        { "Nouvelle série", Welcome }, { "Valider", Question }, { "Suite", Answered },
    };
    const struct { const char *name; RepeatMarks marks; } deliveries[] = {
        { "repeats marked (idle X11)", AllMarked },
        { "repeats unmarked (busy X11)", NoneMarked },
        { "some repeats marked (busy X11)", SomeMarked },
        { "repeats as presses (the browser)", BrowserPresses },
    };
    for (const auto &k : keys) {
        for (const auto &b : buttons) {
            for (const auto &d : deliveries) {
                QTest::addRow("%s held on %s, %s", k.name, b.name, d.name)
                    << int(b.state) << int(k.key) << int(k.modifiers) << int(d.marks);
            }
        }
    }
}

void tst_Series::aHeldKeyPressesOnlyTheButtonItWentDownOn()
{
    QFETCH(int, state);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, marks);

    START_PROGRAM(window);
    const auto hold = [&](int repeats) {
        holdKey(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers), repeats, RepeatMarks(marks));
    };
    // The state, reached by clicks; its one button holds the focus.
    if (state != Welcome) {
        click(window->Button1);
        pressKey(Qt::Key_Tab);
    }
    if (state == Answered)
        click(window->Button2);
    PushButton *held = state == Welcome ? window->Button1 : state == Question ? window->Button2 : window->Button3;
    QCOMPARE(QApplication::focusWidget(), held);
    const QStringList shownBefore = visibleControls(window.get());

    hold(20);
    switch (state) {
    case Welcome:
        QVERIFY2(exo().QuestionNo == 1 && window->Button2->isVisible() && window->Label2->text().isEmpty(),
                 qPrintable("the held key did more than start the series: " + seriesState(window.get())));
        break;
    case Question: {
        // "Suite", which the first press brought up and gave the focus to,
        // was not pressed by the repeats: the verdict is up, beside the same
        // figure.
        QVERIFY2(exo().QuestionNo == 1 && window->Button3->isVisible() && !window->Label2->text().isEmpty(),
                 qPrintable("the verdict is not up after the held key: " + seriesState(window.get())));
        QStringList verdict = shownBefore;
        verdict.removeOne("Button2");
        verdict << "Button3" << "Image1";
        verdict.sort();
        QCOMPARE(visibleControls(window.get()), verdict);
        QCOMPARE(QApplication::focusWidget(), window->Button3);
        break;
    }
    default:
        QVERIFY2(exo().QuestionNo == 2 && window->Button2->isVisible() && window->Label2->text().isEmpty(),
                 qPrintable("the held key did more than go on to question 2: " + seriesState(window.get())));
        break;
    }

    // Once the key is up, a new press goes on.
    if (QApplication::focusWidget() == window.get())
        pressKey(Qt::Key_Tab);
    const bool validating = window->Button2->isVisible();
    hold(0);
    if (validating)
        QVERIFY2(window->Button3->isVisible(), qPrintable("a new press did not validate: " + seriesState(window.get())));
    else
        QVERIFY2(exo().QuestionNo == 2, qPrintable("a new press did not go on: " + seriesState(window.get())));
}

void tst_Series::enterDoesNothingWithoutAFocusedButton()
{
    START_PROGRAM(window);
    click(window->Button1);
    const auto unchanged = [&] {
        return exo().QuestionNo == 1 && window->Button2->isVisible() && !window->Button3->isVisible();
    };
    // The window holds the focus after "Nouvelle série".
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape }) {
        pressKey(key);
        QVERIFY2(unchanged(), "a key reached a button through the window");
    }
    // A radio button holds it.
    click(window->RadioButton2);
    QCOMPARE(QApplication::focusWidget(), window->RadioButton2);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        pressKey(key);
        QVERIFY2(unchanged(), "a key on a radio button validated the question");
    }
    // Escape on a button does not cancel anything either.
    window->Button2->setFocus();
    pressKey(Qt::Key_Escape);
    QVERIFY(unchanged());
}

void tst_Series::hidingTheFocusedButtonLeavesTheFocusWithTheWindow()
{
    START_PROGRAM(window);
    pressKey(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), window.get());
    window->Button2->setFocus();
    pressKey(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), window->Button3);
    pressKey(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), window.get());
    // So Enter cannot validate the new question unanswered.
    pressKey(Qt::Key_Return);
    QVERIFY(window->Button2->isVisible());
    QVERIFY(window->Label2->text().isEmpty());
}

void tst_Series::comingBackGivesTheFocusToTheFirstTabStop_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("finished");
    QTest::newRow("question, no answer: Valider") << false << false;
    QTest::newRow("question, answer checked: the answer") << true << false;
    QTest::newRow("finished: Nouvelle série") << false << true;
}

void tst_Series::comingBackGivesTheFocusToTheFirstTabStop()
{
    QFETCH(bool, checked);
    QFETCH(bool, finished);

    START_PROGRAM(window);
    click(window->Button1);
    if (finished) {
        for (int n = 1; n <= 10; ++n) {
            click(window->Button2);
            click(window->Button3);
        }
    }
    if (checked) {
        click(window->RadioButton3);
        window->setFocus();     // the window keeps the focus, the answer stays checked
    }
    QCOMPARE(QApplication::focusWidget(), window.get());

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    QWidget *expected = finished ? static_cast<QWidget *>(window->Button1)
                        : checked ? static_cast<QWidget *>(window->RadioButton3)
                                  : window->Button2;
    QCOMPARE(QApplication::focusWidget(), expected);
    pressKey(Qt::Key_Return);
    if (!checked && !finished)
        QVERIFY2(window->Button3->isVisible(), "Enter did not validate after coming back");
}

enum Visit { ArrowFromValider, PressedAndReleasedOutside, PressedBesideTheCheckedAnswer };

void tst_Series::anAnswerTheFocusOnlyVisitsIsNoTabStop_data()
{
    QTest::addColumn<int>("visit");
    QTest::newRow("arrow key from Valider onto an unchecked answer") << int(ArrowFromValider);
    QTest::newRow("mouse pressed on an answer and released outside it") << int(PressedAndReleasedOutside);
    QTest::newRow("the same beside the checked answer") << int(PressedBesideTheCheckedAnswer);
}

void tst_Series::anAnswerTheFocusOnlyVisitsIsNoTabStop()
{
    QFETCH(int, visit);
    START_PROGRAM(window);
    click(window->Button1);

    RadioButton *checked = nullptr;
    RadioButton *visited = nullptr;
    switch (visit) {
    case ArrowFromValider:
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Up);
        visited = window->RadioButton4;
        break;
    case PressedBesideTheCheckedAnswer:
        click(window->RadioButton2);
        checked = window->RadioButton2;
        Q_FALLTHROUGH();
    case PressedAndReleasedOutside:
        // Released on an empty spot of the window.
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                          window->RadioButton1->geometry().center());
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(200, 30));
        visited = window->RadioButton1;
        break;
    }
    QCOMPARE(QApplication::focusWidget(), visited);
    for (RadioButton *choice : choices())
        QCOMPARE(choice->isChecked(), choice == checked);

    // In this question the Tab key stops at "Valider" and at the checked
    // answer, if there is one, and nowhere else.
    QStringList stops;
    for (int i = 0; i < 8; ++i) {
        pressKey(Qt::Key_Tab);
        stops.append(QApplication::focusWidget()->objectName());
    }
    stops.removeDuplicates();
    stops.sort();
    QCOMPARE(stops, checked ? QStringList({ "Button2", checked->objectName() }) : QStringList({ "Button2" }));

    // In the next question, where no answer is checked, Tab reaches
    // "Valider" and Enter validates.
    click(window->Button2);
    pressKey(Qt::Key_Return);
    QCOMPARE(int(exo().QuestionNo), 2);
    QCOMPARE(QApplication::focusWidget(), window.get());
    pressKey(Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() == window->Button2,
             qPrintable(QStringLiteral("Tab went to %1 instead of Valider")
                            .arg(QApplication::focusWidget()->objectName())));
    pressKey(Qt::Key_Return);
    QVERIFY2(window->Button3->isVisible(), "Enter did not validate the question");
}


// Where each key takes the focus, from each place a pupil can be. The tab
// order: "adjacents", "alternes internes", "correspondants", "opposés par le
// sommet", "Nouvelle série", "Valider", "Suite". The visible push buttons
// are always tab stops, an answer only while it is checked; Tab and
// Shift+Tab go round the visible tab stops in that order. On a push button
// the arrow keys go to the visible control before (Up, Left) or after (Down,
// Right) it in that order, round, unchecked answers included. On an answer,
// Up and Down go to the answer above or below, without going round, and Left
// and Right stay, as Qt's radio buttons in a column do. "" is the window
// itself, holding the focus with no control, where the arrows move nothing.
struct FocusKeys
{
    State state;
    const char *checked;     // the answer checked beforehand, or ""
    const char *from;
    const char *up, *down, *left, *right, *tab, *backtab;
};

constexpr char Adj[] = "adjacents", Alt[] = "alternes internes", Cor[] = "correspondants",
               Opp[] = "opposés par le sommet", New[] = "Nouvelle série", Val[] = "Valider",
               Sui[] = "Suite", Win[] = "";

constexpr FocusKeys FocusKeyTable[] = {
    //  state     checked  from     Up    Down  Left  Right Tab   Shift+Tab
    { Welcome,  Win, New,   New,  New,  New,  New,  New,  New },
    { Question, Win, Win,   Win,  Win,  Win,  Win,  Val,  Val },
    { Question, Win, Val,   Opp,  Adj,  Opp,  Adj,  Val,  Val },
    { Question, Win, Adj,   Adj,  Alt,  Adj,  Adj,  Val,  Val },
    { Question, Win, Alt,   Adj,  Cor,  Alt,  Alt,  Val,  Val },
    { Question, Win, Cor,   Alt,  Opp,  Cor,  Cor,  Val,  Val },
    { Question, Win, Opp,   Cor,  Opp,  Opp,  Opp,  Val,  Val },
    { Question, Alt, Win,   Win,  Win,  Win,  Win,  Alt,  Val },
    { Question, Alt, Val,   Opp,  Adj,  Opp,  Adj,  Alt,  Alt },
    { Question, Alt, Adj,   Adj,  Alt,  Adj,  Adj,  Alt,  Val },
    { Question, Alt, Alt,   Adj,  Cor,  Alt,  Alt,  Val,  Val },
    { Question, Alt, Cor,   Alt,  Opp,  Cor,  Cor,  Val,  Alt },
    { Question, Alt, Opp,   Cor,  Opp,  Opp,  Opp,  Val,  Alt },
    { Question, Adj, Adj,   Adj,  Alt,  Adj,  Adj,  Val,  Val },
    { Answered, Win, Sui,   Opp,  Adj,  Opp,  Adj,  Sui,  Sui },
    { Answered, Win, Adj,   Adj,  Alt,  Adj,  Adj,  Sui,  Sui },
    { Answered, Win, Opp,   Cor,  Opp,  Opp,  Opp,  Sui,  Sui },
    { Answered, Opp, Sui,   Opp,  Adj,  Opp,  Adj,  Opp,  Opp },
    { Answered, Opp, Opp,   Cor,  Opp,  Opp,  Opp,  Sui,  Sui },
    { Answered, Opp, Cor,   Alt,  Opp,  Cor,  Cor,  Opp,  Sui },
    { Finished, Cor, Win,   Win,  Win,  Win,  Win,  New,  New },
    { Finished, Cor, New,   New,  New,  New,  New,  New,  New },
};

void tst_Series::keysMoveTheFocusInTabOrder_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");

    const char *stateNames[] = { "welcome", "question", "answered", "finished" };
    const struct { const char *name; Qt::Key key; Qt::KeyboardModifiers modifiers; } keys[] = {
        { "Up", Qt::Key_Up, Qt::NoModifier }, { "Down", Qt::Key_Down, Qt::NoModifier },
        { "Left", Qt::Key_Left, Qt::NoModifier }, { "Right", Qt::Key_Right, Qt::NoModifier },
        { "Tab", Qt::Key_Tab, Qt::NoModifier }, { "Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier },
    };
    for (const FocusKeys &row : FocusKeyTable) {
        const char *to[] = { row.up, row.down, row.left, row.right, row.tab, row.backtab };
        for (int k = 0; k < 6; ++k) {
            QTest::addRow("%s, %s checked: %s on %s", stateNames[row.state], *row.checked ? row.checked : "none",
                          keys[k].name, *row.from ? row.from : "the window")
                << int(row.state) << QString::fromUtf8(row.checked) << QString::fromUtf8(row.from)
                << int(keys[k].key) << int(keys[k].modifiers) << QString::fromUtf8(to[k]);
        }
    }
}

void tst_Series::keysMoveTheFocusInTabOrder()
{
    QFETCH(int, state);
    QFETCH(QString, checked);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);

    START_PROGRAM(window);
    QList<QAbstractButton *> controls = { window->Button1, window->Button2, window->Button3 };
    for (RadioButton *choice : choices())
        controls.append(choice);
    const auto control = [&controls](const QString &caption) -> QWidget * {
        for (QAbstractButton *c : controls) {
            if (c->text() == caption)
                return c;
        }
        return nullptr;
    };
    const auto captionOf = [&window](QWidget *w) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        return w == window.get() ? QString() : button ? button->text() : QStringLiteral("<%1>").arg(w ? w->objectName() : "none");
    };
    const auto checkedAnswer = [] {
        for (RadioButton *choice : choices()) {
            if (choice->isChecked())
                return choice->text();
        }
        return QString();
    };

    // The state, reached by clicks, with the answer checked on the way.
    if (state != Welcome)
        click(window->Button1);
    for (int n = 1; n <= (state == Finished ? 10 : state == Answered ? 1 : 0); ++n) {
        if (!checked.isEmpty())
            click(control(checked));
        click(window->Button2);
        if (state == Finished)
            click(window->Button3);
    }
    if (state == Question && !checked.isEmpty())
        click(control(checked));
    QCOMPARE(checkedAnswer(), checked);
    QWidget *start = from.isEmpty() ? window.get() : control(from);
    QVERIFY2(start->isVisible(), "the row starts on a hidden control");
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);

    QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(QApplication::focusWidget() == control(to) || (to.isEmpty() && QApplication::focusWidget() == window.get()),
             qPrintable(QStringLiteral("the focus went to \"%1\" instead of \"%2\"")
                            .arg(captionOf(QApplication::focusWidget()), to)));
    // An arrow key from the checked answer checks the answer it goes to, as
    // radio buttons do; no other key changes the choice.
    const bool arrow = key != Qt::Key_Tab && key != Qt::Key_Backtab;
    const bool carried = arrow && from == checked && !from.isEmpty() && to != from;
    QCOMPARE(checkedAnswer(), carried ? to : checked);
    // Nothing but the focus moved: no button was pressed.
    QCOMPARE(int(exo().QuestionNo), state == Welcome ? 0 : state == Finished ? 10 : 1);
    QCOMPARE(window->Button3->isVisible(), state == Answered);
}

namespace {

// Asks a control, through its accessible interface as assistive technology
// and automation tools do, to be pressed, toggled and focused.
void pressToggleAndFocus(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY2(accessible && accessible->actionInterface(), "the control has no accessible actions");
    for (const QString &action : { QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                   QAccessibleActionInterface::setFocusAction() })
        accessible->actionInterface()->doAction(action);
}

} // namespace

void tst_Series::hiddenControlsDoNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("control");
    // The buttons that each state hides.
    const QStringList answers = { "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4" };
    const struct { const char *name; State state; QStringList hidden; } states[] = {
        { "welcome", Welcome, QStringList{ "Button2", "Button3" } + answers },
        { "question, a wrong answer checked", Question, { "Button1", "Button3" } },
        { "answered wrong, then the right answer checked", Answered, { "Button1", "Button2" } },
        { "finished, the last answer still checked", Finished, QStringList{ "Button2", "Button3" } + answers },
    };
    for (const auto &s : states) {
        for (const QString &control : s.hidden)
            QTest::addRow("%s: %s", s.name, qPrintable(control)) << int(s.state) << control;
    }
}

void tst_Series::hiddenControlsDoNothing()
{
    QFETCH(int, state);
    QFETCH(QString, control);
    START_PROGRAM(window);
    if (state != Welcome) {
        click(window->Button1);
        for (int n = 1; n <= (state == Finished ? 10 : state == Answered ? 1 : 0); ++n) {
            answer(Wrong);
            click(window->Button2);
            if (state == Finished)
                click(window->Button3);
        }
        answer(state == Answered ? Right : Wrong);
    }
    const QString before = seriesState(window.get());

    auto *hidden = window->widget()->findChild<QWidget *>(control);
    QVERIFY2(hidden && hidden->isHidden(), "the control is not hidden in this state");
    pressToggleAndFocus(hidden);
    // A press through an accessible interface clicks a moment later.
    QTest::qWait(150);
    QCOMPARE(seriesState(window.get()), before);

    // A focus asked for while hidden does not land later either.
    switch (state) {
    case Welcome:
    case Finished:
        click(window->Button1);
        QCOMPARE(seriesState(window.get()).section(QStringLiteral("focus: "), 1), QStringLiteral("no control; question 1, score 0"));
        break;
    case Question:
        click(window->Button2);
        QCOMPARE(QApplication::focusWidget(), window->Button3);
        break;
    case Answered:
        QCOMPARE(window->Label2->text(), expectedAnswerText());
        click(window->Button3);
        QCOMPARE(QApplication::focusWidget(), window.get());
        QCOMPARE(int(exo().Score), 0);
        break;
    }
}

void tst_Series::aPressOnItsWayDoesNothingOnceTheButtonHides()
{
    // "Valider" pressed through its accessible interface, and by the pupil
    // with Enter before that press arrives: the question is judged once.
    START_PROGRAM(window);
    click(window->Button1);
    answer(Right);
    window->Button2->setFocus();
    QAccessible::queryAccessibleInterface(window->Button2)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    pressKey(Qt::Key_Return);
    QTest::qWait(250);
    QCOMPARE(int(exo().Score), 1);
    QCOMPARE(window->Label2->text(), QStringLiteral("Bonne réponse"));
    QVERIFY2(window->Button3->isVisible() && !window->Button2->isVisible(), "not in the answered state");
}

QTEST_MAIN(tst_Series)
#include "tst_series.moc"

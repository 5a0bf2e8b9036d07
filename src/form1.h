#pragma once

#include "exo.h"
#include "label.h"
#include "picture.h"
#include "pushbutton.h"
#include "radiobutton.h"
#include "widgetcontrols.h"

#include <QScrollArea>

class HeldKeys;

// The program's one window: the exercise's thirty controls as Qt widgets,
// created from the design and living as long as the window; the exercise
// (exo) shows and hides them.
class TForm1 : public QScrollArea
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    Picture *Image01, *Image02, *Image03, *Image04, *Image05, *Image06, *Image07,
        *Image08, *Image09, *Image10, *Image11, *Image12, *Image13, *Image14,
        *Image15, *Image16, *Image17, *Image18, *Image19, *Image20;
    RadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    Label *Label1;
    PushButton *Button1;
    PushButton *Button2;
    Picture *Image1;
    Label *Label2;
    PushButton *Button3;

private:
    WidgetControls m_widgets;   // before the exercise, which is given them

public:
    Exo exo;

    // The widget of a control of the design.
    QWidget *control(Control control) const { return m_widgets.widget(control); }

    // What a screen reader says with the window itself: the question, figure
    // and all, while it waits for its answer; otherwise what the owl says, if
    // no control holds the focus to say it.
    QString spokenWithTheWindow() const;

signals:
    // The series as it goes, for whoever follows the pupil's work: a question
    // put up, with its kind (the expected answer, 1 to 4), its figure and its
    // two marked angles; an answer judged, with the answer checked (1 to 4, 0
    // for none); the score once the tenth question is done.
    void questionAsked(int number, int kind, int figure, char point1, int position1, char point2, int position2);
    void answerJudged(int number, int answer, bool right);
    void seriesEnded(int score);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    template<typename Widget>
    Widget *createControl(Widget *TForm1::*member, const ControlDesign &design);
    void chooseFont();
    void fitClientToVisibleControls();

    HeldKeys *m_heldKeys = nullptr;
    QPoint m_outerPlace;    // frame and title bar included
    QSize m_outerSize;
    bool m_followFrame = true;  // the client area gives way to the frame
    QMargins m_fittedFrame;
    QSize m_fittedSize;
    bool m_followFocus = false;
    bool m_fontChosen = false;
};

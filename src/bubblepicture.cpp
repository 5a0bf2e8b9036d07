// The owl in its speech bubble, drawn with QPainter at start-up.
//
// The picture is painted without antialiasing so that it holds only pure
// black and pure white: white is later shown as transparent, and the shrunk
// copies keep every black pixel. Strokes are therefore kept at least 3 pixels
// wide and features are spaced apart, so the small copies stay readable.

#include "bubblepicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

static constexpr QRgb Black = 0xff000000;
static constexpr QRgb White = 0xffffffff;

static constexpr int Width = 800;
static constexpr int Height = 500;
static constexpr qreal StrokeWidth = 4; // bubble, tail and body outline thickness

// Bubble outline, outer edges (inclusive pixel coordinates), and the size of
// the quarter ellipses at its corners.
static constexpr int BubbleLeft = 3;
static constexpr int BubbleTop = 3;
static constexpr int BubbleRight = 665;
static constexpr int BubbleBottom = 367;
static constexpr qreal CornerWidth = 84;
static constexpr qreal CornerHeight = 47;

// Opening in the bottom edge: the edge stays black up to GapLeft and from
// GapRight on; the tail's two lines hang from those ends.
static constexpr int GapLeft = 467;
static constexpr int GapRight = 502;
static constexpr qreal TailBendY = 389;
static constexpr QPointF TailTip{604, 421};

// The owl.
static constexpr qreal OwlCentreX = 693;
static constexpr qreal EyeLeftX = 676;
static constexpr qreal EyeRightX = 710;
static constexpr qreal EyeY = 402;
static constexpr qreal EyeRadius = 14.5;
static constexpr qreal PupilRadius = 5;
static constexpr QPointF BeakTip{692, 435};
static constexpr QPointF WingTip{606, 391};
static constexpr QPointF BoardLeft{645, 374.5};
static constexpr QPointF BoardTop{716.5, 346};
static constexpr QPointF BoardRight{747, 380.5};
static constexpr QPointF BoardFront{692, 384};
static constexpr QPointF TuftLeftTip{662, 369};
static constexpr QPointF TuftRightTip{726, 372};
static constexpr qreal TasselBottomY = 414; // last row drawn is 413
static constexpr qreal FootLeftX = 671.5;
static constexpr qreal FootRightX = 714.5;
static constexpr qreal AnkleY = 477;
static constexpr qreal ToeY = 488;

static QPen BlackPen(qreal width)
{
    return QPen(QColor::fromRgb(Black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a shape white and outlines it, so it hides what lies behind it.
static void DrawOutlinedShape(QPainter &p, const QPainterPath &shape, qreal width)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(White));
    p.drawPath(shape);
    p.setPen(BlackPen(width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// The bubble is the ring between two rounded rectangles; filling it (rather
// than stroking one) puts the outer edges exactly on the wanted pixels.
static void DrawBubble(QPainter &p)
{
    const QRectF outer(BubbleLeft, BubbleTop, BubbleRight - BubbleLeft + 1,
                       BubbleBottom - BubbleTop + 1);
    const QRectF inner = outer.adjusted(StrokeWidth, StrokeWidth, -StrokeWidth, -StrokeWidth);

    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, CornerWidth, CornerHeight, Qt::AbsoluteSize);
    ring.addRoundedRect(inner, CornerWidth - StrokeWidth, CornerHeight - StrokeWidth,
                        Qt::AbsoluteSize);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(Black));
    p.drawPath(ring);

    // Open the bottom edge where the tail leaves the bubble.
    p.fillRect(QRectF(GapLeft + 1, BubbleBottom - StrokeWidth + 1,
                      GapRight - GapLeft - 1, StrokeWidth),
               QColor::fromRgb(White));
}

// Two lines drop from the ends of the opening, then sweep right and meet in
// a point just beside the owl's wing.
static void DrawTail(QPainter &p)
{
    const qreal half = StrokeWidth / 2;
    const qreal top = BubbleBottom - StrokeWidth + 1; // overlaps the bubble edge
    const QPointF tip = TailTip + QPointF(1, 0.5); // so the point covers pixel x 604

    const qreal leftX = GapLeft + 1 - half;
    QPainterPath lower(QPointF(leftX, top));
    lower.lineTo(leftX, TailBendY);
    lower.cubicTo(QPointF(leftX, 421), QPointF(535, 431), tip);

    const qreal rightX = GapRight + half;
    QPainterPath upper(QPointF(rightX, top));
    upper.lineTo(rightX, TailBendY);
    upper.cubicTo(QPointF(rightX, 400), QPointF(540, 405), tip);

    QPen pen = BlackPen(StrokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(lower);
    p.drawPath(upper);
}

// Head and body in one plump, pear-like outline; its top hides under the cap.
static QPainterPath OwlBodyPath()
{
    const qreal cx = OwlCentreX;
    QPainterPath body(QPointF(cx, 379));
    body.cubicTo(QPointF(cx + 26, 379), QPointF(cx + 41, 386), QPointF(cx + 41, 408));
    body.cubicTo(QPointF(cx + 41, 425), QPointF(cx + 48, 438), QPointF(cx + 47, 452));
    body.cubicTo(QPointF(cx + 46, 472), QPointF(cx + 24, 480), QPointF(cx, 480));
    body.cubicTo(QPointF(cx - 24, 480), QPointF(cx - 46, 472), QPointF(cx - 47, 452));
    body.cubicTo(QPointF(cx - 48, 438), QPointF(cx - 41, 425), QPointF(cx - 41, 408));
    body.cubicTo(QPointF(cx - 41, 386), QPointF(cx - 26, 379), QPointF(cx, 379));
    body.closeSubpath();
    return body;
}

// Light shading along the right flank: dots on a fixed staggered grid, kept
// to a band inside the outline and clear of it, spaced wide enough that the
// shrunk copies show separate dots rather than a dark patch.
static void DrawStipple(QPainter &p, const QPainterPath &body)
{
    const QPainterPath clearOfOutline = body.translated(-6, -8);
    const QPainterPath innerEdgeOfBand = body.translated(-24, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(Black));
    for (int row = 0, y = 414; y < 474; ++row, y += 8) {
        for (int x = 700 + (row % 2) * 4; x < 745; x += 8) {
            const QPointF centre(x + 1, y + 1);
            if (clearOfOutline.contains(centre) && !innerEdgeOfBand.contains(centre))
                p.drawRect(QRectF(x, y, 2, 2));
        }
    }
}

// The wing on the viewer's left, spread towards the bubble: a swept upper
// edge and three rounded feather ends below it.
static void DrawWing(QPainter &p)
{
    const QPointF tip = WingTip + QPointF(1.5, 0.5); // the pen reaches 1.5 further
    QPainterPath wing(QPointF(652, 414));
    wing.cubicTo(QPointF(640, 400), QPointF(624, 392), tip);
    wing.cubicTo(QPointF(609, 401), QPointF(614, 408), QPointF(622, 409));
    wing.cubicTo(QPointF(619, 418), QPointF(625, 424), QPointF(634, 424));
    wing.cubicTo(QPointF(631, 434), QPointF(638, 442), QPointF(648, 441));
    wing.cubicTo(QPointF(647, 448), QPointF(650, 452), QPointF(654, 454));
    wing.closeSubpath();
    DrawOutlinedShape(p, wing, 3);

    // Feather lines run from the notches between feather ends up the wing.
    p.setPen(BlackPen(3));
    p.setBrush(Qt::NoBrush);
    QPainterPath feathers;
    feathers.moveTo(622, 409);
    feathers.quadTo(634, 408, 643, 414);
    feathers.moveTo(634, 424);
    feathers.quadTo(642, 423, 648, 427);
    p.drawPath(feathers);
}

// Three toes spread from the ankle.
static void DrawFoot(QPainter &p, qreal cx)
{
    const QPointF ankle(cx, AnkleY);
    p.setPen(BlackPen(3));
    p.drawLine(ankle, QPointF(cx - 8.5, ToeY));
    p.drawLine(ankle, QPointF(cx, ToeY + 0.5));
    p.drawLine(ankle, QPointF(cx + 8.5, ToeY));
}

// A white eye inside a thick ring, with a round pupil.
static void DrawEye(QPainter &p, qreal cx)
{
    const QPointF c(cx + 0.5, EyeY + 0.5); // centre of pixel (cx, EyeY)
    const qreal r = EyeRadius;
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(c, r, r);
    ring.addEllipse(c, r - StrokeWidth, r - StrokeWidth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(White));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor::fromRgb(Black));
    p.drawPath(ring);
    p.drawEllipse(c, PupilRadius, PupilRadius);
    // A glint makes the eye look alive.
    p.fillRect(QRectF(cx - 2, EyeY - 2, 2, 2), QColor::fromRgb(White));
}

// A narrow beak starting between the eyes and hanging down to a point.
static void DrawBeak(QPainter &p)
{
    const qreal cx = BeakTip.x() + 0.5;
    QPainterPath beak(QPointF(cx, 408));
    beak.cubicTo(QPointF(cx + 5, 412), QPointF(cx + 6, 420), QPointF(cx, BeakTip.y() + 1));
    beak.cubicTo(QPointF(cx - 6, 420), QPointF(cx - 5, 412), QPointF(cx, 408));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(Black));
    p.drawPath(beak);
}

// The mortar-board, tilted, with its cord running from the button to the
// right corner and a tassel hanging from there.
static void DrawCap(QPainter &p)
{
    const QPolygonF board({BoardLeft, BoardTop, BoardRight, BoardFront});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(Black));
    p.drawPolygon(board);

    QPen cord(QColor::fromRgb(White), 3, Qt::SolidLine, Qt::FlatCap);
    p.setPen(cord);
    p.drawLine(QPointF(707, 366), QPointF(741, 378));
    p.setBrush(QColor::fromRgb(White));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(706.5, 365.5), 3.5, 3.5);

    p.setPen(BlackPen(2));
    p.drawLine(QPointF(745, 380), QPointF(745, 403));
    const QPolygonF tassel({QPointF(743, 402), QPointF(747, 402), QPointF(747, TasselBottomY),
                            QPointF(742, TasselBottomY)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(Black));
    p.drawPolygon(tassel);
}

// Ear tufts poke up into the cap's lower edge; drawn after the cap, their
// white insides cut notches into it.
static void DrawTufts(QPainter &p)
{
    QPainterPath left(QPointF(652, 392));
    left.lineTo(TuftLeftTip);
    left.lineTo(672, 384);
    left.closeSubpath();
    QPainterPath right(QPointF(715, 384));
    right.lineTo(TuftRightTip);
    right.lineTo(734, 394);
    right.closeSubpath();
    DrawOutlinedShape(p, left, 3);
    DrawOutlinedShape(p, right, 3);
}

// Back to front: body, then what lies on it, the cap last but for the tufts.
static void DrawOwl(QPainter &p)
{
    const QPainterPath body = OwlBodyPath();
    DrawOutlinedShape(p, body, StrokeWidth);
    DrawStipple(p, body);
    DrawWing(p);
    DrawFoot(p, FootLeftX);
    DrawFoot(p, FootRightX);
    DrawEye(p, EyeLeftX);
    DrawEye(p, EyeRightX);
    DrawBeak(p);
    DrawCap(p);
    DrawTufts(p);
}

QImage BubblePicture()
{
    QImage image(Width, Height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawBubble(p);
    DrawTail(p);
    DrawOwl(p);
    p.end();
    return image;
}

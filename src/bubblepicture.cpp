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

static constexpr QRgb kBlack = 0xff000000;
static constexpr QRgb kWhite = 0xffffffff;

static constexpr int kWidth = 800;
static constexpr int kHeight = 500;
static constexpr qreal kLine = 4; // bubble, tail and body outline thickness

// Bubble outline, outer edges (inclusive pixel coordinates), and the size of
// the quarter ellipses at its corners.
static constexpr int kBubbleLeft = 3;
static constexpr int kBubbleTop = 3;
static constexpr int kBubbleRight = 665;
static constexpr int kBubbleBottom = 367;
static constexpr qreal kCornerWidth = 84;
static constexpr qreal kCornerHeight = 47;

// Opening in the bottom edge: the edge stays black up to kGapLeft and from
// kGapRight on; the tail's two lines hang from those ends.
static constexpr int kGapLeft = 467;
static constexpr int kGapRight = 502;
static constexpr qreal kTailBendY = 389;
static constexpr QPointF kTailTip{604, 421};

// The owl.
static constexpr qreal kOwlCentreX = 693;
static constexpr qreal kEyeLeftX = 676;
static constexpr qreal kEyeRightX = 710;
static constexpr qreal kEyeY = 402;
static constexpr qreal kEyeRadius = 14.5;
static constexpr qreal kPupilRadius = 5;
static constexpr QPointF kBeakTip{692, 435};
static constexpr QPointF kWingTip{606, 391};
static constexpr QPointF kBoardLeft{645, 374.5};
static constexpr QPointF kBoardTop{716.5, 346};
static constexpr QPointF kBoardRight{747, 380.5};
static constexpr QPointF kBoardFront{692, 384};
static constexpr QPointF kTuftLeftTip{662, 369};
static constexpr QPointF kTuftRightTip{726, 372};
static constexpr qreal kTasselBottomY = 414; // last row drawn is 413
static constexpr qreal kFootLeftX = 671.5;
static constexpr qreal kFootRightX = 714.5;
static constexpr qreal kAnkleY = 477;
static constexpr qreal kToeY = 488;

static QPen BlackPen(qreal width)
{
    return QPen(QColor::fromRgb(kBlack), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a shape white and outlines it, so it hides what lies behind it.
static void DrawOutlinedShape(QPainter &p, const QPainterPath &shape, qreal width)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawPath(shape);
    p.setPen(BlackPen(width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// The bubble is the ring between two rounded rectangles; filling it (rather
// than stroking one) puts the outer edges exactly on the wanted pixels.
static void DrawBubble(QPainter &p)
{
    const QRectF outer(kBubbleLeft, kBubbleTop, kBubbleRight - kBubbleLeft + 1,
                       kBubbleBottom - kBubbleTop + 1);
    const QRectF inner = outer.adjusted(kLine, kLine, -kLine, -kLine);

    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, kCornerWidth, kCornerHeight, Qt::AbsoluteSize);
    ring.addRoundedRect(inner, kCornerWidth - kLine, kCornerHeight - kLine,
                        Qt::AbsoluteSize);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPath(ring);

    // Open the bottom edge where the tail leaves the bubble.
    p.fillRect(QRectF(kGapLeft + 1, kBubbleBottom - kLine + 1,
                      kGapRight - kGapLeft - 1, kLine),
               QColor::fromRgb(kWhite));
}

// Two lines drop from the ends of the opening, then sweep right and meet in
// a point just beside the owl's wing.
static void DrawTail(QPainter &p)
{
    const qreal half = kLine / 2;
    const qreal top = kBubbleBottom - kLine + 1; // overlaps the bubble edge
    const QPointF tip = kTailTip + QPointF(1, 0.5); // so the point covers pixel x 604

    const qreal leftX = kGapLeft + 1 - half;
    QPainterPath lower(QPointF(leftX, top));
    lower.lineTo(leftX, kTailBendY);
    lower.cubicTo(QPointF(leftX, 421), QPointF(535, 431), tip);

    const qreal rightX = kGapRight + half;
    QPainterPath upper(QPointF(rightX, top));
    upper.lineTo(rightX, kTailBendY);
    upper.cubicTo(QPointF(rightX, 400), QPointF(540, 405), tip);

    QPen pen = BlackPen(kLine);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(lower);
    p.drawPath(upper);
}

// Head and body in one plump, pear-like outline; its top hides under the cap.
static QPainterPath OwlBodyPath()
{
    const qreal cx = kOwlCentreX;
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
    p.setBrush(QColor::fromRgb(kBlack));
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
    const QPointF tip = kWingTip + QPointF(1.5, 0.5); // the pen reaches 1.5 further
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
    const QPointF ankle(cx, kAnkleY);
    p.setPen(BlackPen(3));
    p.drawLine(ankle, QPointF(cx - 8.5, kToeY));
    p.drawLine(ankle, QPointF(cx, kToeY + 0.5));
    p.drawLine(ankle, QPointF(cx + 8.5, kToeY));
}

// A white eye inside a thick ring, with a round pupil.
static void DrawEye(QPainter &p, qreal cx)
{
    const QPointF c(cx + 0.5, kEyeY + 0.5); // centre of pixel (cx, kEyeY)
    const qreal r = kEyeRadius;
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(c, r, r);
    ring.addEllipse(c, r - kLine, r - kLine);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPath(ring);
    p.drawEllipse(c, kPupilRadius, kPupilRadius);
    // A glint makes the eye look alive.
    p.fillRect(QRectF(cx - 2, kEyeY - 2, 2, 2), QColor::fromRgb(kWhite));
}

// A narrow beak starting between the eyes and hanging down to a point.
static void DrawBeak(QPainter &p)
{
    const qreal cx = kBeakTip.x() + 0.5;
    QPainterPath beak(QPointF(cx, 408));
    beak.cubicTo(QPointF(cx + 5, 412), QPointF(cx + 6, 420), QPointF(cx, kBeakTip.y() + 1));
    beak.cubicTo(QPointF(cx - 6, 420), QPointF(cx - 5, 412), QPointF(cx, 408));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPath(beak);
}

// The mortar-board, tilted, with its cord running from the button to the
// right corner and a tassel hanging from there.
static void DrawCap(QPainter &p)
{
    const QPolygonF board({kBoardLeft, kBoardTop, kBoardRight, kBoardFront});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPolygon(board);

    QPen cord(QColor::fromRgb(kWhite), 3, Qt::SolidLine, Qt::FlatCap);
    p.setPen(cord);
    p.drawLine(QPointF(707, 366), QPointF(741, 378));
    p.setBrush(QColor::fromRgb(kWhite));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(706.5, 365.5), 3.5, 3.5);

    p.setPen(BlackPen(2));
    p.drawLine(QPointF(745, 380), QPointF(745, 403));
    const QPolygonF tassel({QPointF(743, 402), QPointF(747, 402), QPointF(747, kTasselBottomY),
                            QPointF(742, kTasselBottomY)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPolygon(tassel);
}

// Ear tufts poke up into the cap's lower edge; drawn after the cap, their
// white insides cut notches into it.
static void DrawTufts(QPainter &p)
{
    QPainterPath left(QPointF(652, 392));
    left.lineTo(kTuftLeftTip);
    left.lineTo(672, 384);
    left.closeSubpath();
    QPainterPath right(QPointF(715, 384));
    right.lineTo(kTuftRightTip);
    right.lineTo(734, 394);
    right.closeSubpath();
    DrawOutlinedShape(p, left, 3);
    DrawOutlinedShape(p, right, 3);
}

// Back to front: body, then what lies on it, the cap last but for the tufts.
static void DrawOwl(QPainter &p)
{
    const QPainterPath body = OwlBodyPath();
    DrawOutlinedShape(p, body, kLine);
    DrawStipple(p, body);
    DrawWing(p);
    DrawFoot(p, kFootLeftX);
    DrawFoot(p, kFootRightX);
    DrawEye(p, kEyeLeftX);
    DrawEye(p, kEyeRightX);
    DrawBeak(p);
    DrawCap(p);
    DrawTufts(p);
}


QImage BubblePicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawBubble(p);
    DrawTail(p);
    DrawOwl(p);
    p.end();
    return image;
}

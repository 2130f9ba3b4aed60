// Draws the developer's logo for the version dialog:
//   quorvel-draw-logo OUT.png
// A hexagon mark with a folded "N" and the word mark, on a transparent ground,
// at four times the 200 x 50 box it is shown in.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kInk(0x1b, 0x2a, 0x3a);
const QColor kTeal(0x0f, 0x76, 0x84);
const QColor kAmber(0xf0, 0xa2, 0x2e);

// Places six corners 60 degrees apart; starting at -90 degrees puts the first corner straight
// above the centre, so the hexagon stands on a point. With centre (100, 100) and radius 88 it
// spans y 12 to 188.
QPainterPath hexagon(QPointF centre, qreal radius)
{
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        const qreal angle = qDegreesToRadians(60.0 * i - 90.0);
        const QPointF corner = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        i == 0 ? path.moveTo(corner) : path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

// All sizes follow the radius: for 88, the N is 83.6 high and 68.64 wide with 17.6-wide uprights.
void drawMark(QPainter &p, QPointF centre, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawPath(hexagon(centre, radius));

    // The "N": two uprights and a diagonal, the diagonal in the accent colour.
    const qreal h = radius * 0.95;
    const qreal w = radius * 0.78;
    const qreal stroke = radius * 0.2;
    const QPointF topLeft = centre - QPointF(w / 2, h / 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(topLeft, QSizeF(stroke, h)));
    p.drawRect(QRectF(topLeft + QPointF(w - stroke, 0), QSizeF(stroke, h)));
    QPainterPath diagonal;
    diagonal.moveTo(topLeft);
    // The diagonal is 1.25 strokes wide at top and bottom and runs from the left upright's top to
    // the right one's bottom.
    diagonal.lineTo(topLeft + QPointF(stroke * 1.25, 0));
    diagonal.lineTo(topLeft + QPointF(w, h));
    diagonal.lineTo(topLeft + QPointF(w - stroke * 1.25, h));
    diagonal.closeSubpath();
    // Drawn after the uprights, so the amber diagonal lies over both.
    p.setBrush(kAmber);
    p.drawPath(diagonal);
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QGuiApplication is built, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: quorvel-draw-logo OUT.png");
        return 2;
    }

    QImage image(800, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The mark fills the left 200 x 200 square; the text starts just right of it at x 212.
    drawMark(p, QPointF(100, 100), 88);

    QFont word(QStringLiteral("Noto Sans"));
    word.setPixelSize(92);
    word.setWeight(QFont::Bold);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(word);
    p.setPen(kInk);
    // Bottom-aligned in a box ending at y 128, leaving the band from y 130 to 186 for the tagline
    // below.
    p.drawText(QRectF(212, 8, 588, 120), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("NEMTARO"));

    QFont tagline(QStringLiteral("Noto Sans"));
    tagline.setPixelSize(36);
    tagline.setWeight(QFont::DemiBold);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 14);
    p.setFont(tagline);
    p.setPen(kTeal);
    p.drawText(QRectF(216, 130, 584, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TECHNOLOGIES"));
    p.end();

    // Exit status 1 when the image cannot be written, 2 for wrong usage.
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

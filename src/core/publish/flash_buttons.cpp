#include "flash_buttons.h"

#include "../render/canvas.h"
#include "movie_frames.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tactivo {

namespace {

constexpr int kZoom = 4;
constexpr int kWidth = FlashButtonPictures::kBarWidth * kZoom;    // 1156
constexpr int kHeight = FlashButtonPictures::kBarHeight * kZoom;  // 120
constexpr int kDiameter = 104;
constexpr int kButtonTop = 8;
// The state's lightness offsets: a button darkens as the pointer comes over it
// and again when it is pressed.
constexpr int kStateOffset[] = {0, 15, 30};

// A colour of the hue and saturation of `base` with `lightness` on the 0..240 scale.
struct Tint {
    explicit Tint(const QColor& base)
        : hue(std::max(0.0f, base.hslHueF())), saturation(base.hslSaturationF()),
          lightness(rnd(base.lightnessF() * 240))
    {
    }
    QColor at(double l) const { return QColor::fromHslF(hue, saturation, std::clamp(l, 0.0, 240.0) / 240); }
    float hue, saturation;
    int lightness;  // the colour's own, 0..240
};

int buttonLeft(FlashButtonPictures::Button button)
{
    const int lefts[] = {24, 144, 264, kWidth - 24 - kDiameter};
    return lefts[button];
}

// The bar with its buttons in one state, four times as large.
QImage paintBar(const Tint& tint, int colour, int state, int buttons)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // The bar's edge: black, or blue when no colour was chosen.
        const QColor edge = colour == 0 ? QColor(Qt::blue) : QColor(Qt::black);
        p.setPen(Qt::NoPen);
        p.setBrush(edge);
        p.drawRoundedRect(QRect(0, 0, kWidth, kHeight), 20, 20);

        // The face: one line a row, light at the top, the colour itself at the bottom.
        QPainterPath face;
        face.addRoundedRect(QRectF(kZoom, kZoom, kWidth - 2 * kZoom, kHeight - 2 * kZoom), 16, 16);
        p.setClipPath(face);
        for (int y = 0; y < kHeight; ++y) {
            p.setPen(tint.at(240 - double(240 - tint.lightness) * y / kHeight));
            p.drawLine(0, y, kWidth - 1, y);
        }

        // Round buttons of diagonal lines, light at the top left.
        const double fall = double(240 - tint.lightness) / 240;
        for (int b = 0; b < buttons; ++b) {
            const int x0 = buttonLeft(FlashButtonPictures::Button(b));
            QPainterPath round;
            round.addEllipse(QRectF(x0, kButtonTop, kDiameter, kDiameter));
            p.setClipPath(round);
            for (int k = 0; k <= 2 * kDiameter; ++k) {
                p.setPen(tint.at(240 - kStateOffset[state] - k * fall));
                p.drawLine(x0 + k, kButtonTop, x0, kButtonTop + k);
            }
            p.setClipping(false);
            p.setPen(QPen(QColor(128, 128, 128), kZoom));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(x0, kButtonTop, kDiameter, kDiameter));
        }

        // The symbols.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(56, 38), QPoint(102, 60), QPoint(56, 82)}));
        p.drawRect(QRect(QPoint(174, 38), QPoint(191, 81)));
        p.drawRect(QRect(QPoint(200, 38), QPoint(217, 81)));
        p.drawRect(QRect(QPoint(294, 38), QPoint(337, 81)));
    }
    if (buttons <= FlashButtonPictures::Info)
        return image;
    Canvas c(image);
    c.font.name = QStringLiteral("Arial");
    c.font.style = FontBold | FontItalic;
    c.font.size = 56;
    c.font.color = 0;
    c.brush.style = BrushStyle::Clear;
    const QString i = QStringLiteral("i");
    const int centreX = buttonLeft(FlashButtonPictures::Info) + kDiameter / 2, centreY = kButtonTop + kDiameter / 2;
    c.TextOut(centreX - c.TextWidth(i) / 2, centreY - c.TextHeight(i) / 2, i);
    return image;
}

// The bar at its final size: halved twice, or stretched when there is no
// memory to halve.
QImage reduced(const QImage& large)
{
    QImage image = halvedPicture(halvedPicture(large));
    if (image.isNull())
        image = large.scaled(FlashButtonPictures::kBarWidth, FlashButtonPictures::kBarHeight,
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QPoint FlashButtonPictures::position(Button button)
{
    return {buttonLeft(button) / kZoom, kButtonTop / kZoom};
}

FlashButtonPictures MyFlashButtons(int colour, bool withInfo)
{
    const Tint tint(toQColor(colour));
    FlashButtonPictures pictures;
    const int buttons = withInfo ? 4 : 3;
    for (int state = FlashButtonPictures::Up; state <= FlashButtonPictures::Down; ++state) {
        const QImage bar = reduced(paintBar(tint, colour, state, buttons));
        if (state == FlashButtonPictures::Up)
            pictures.bar = bar;
        for (int b = 0; b < buttons; ++b) {
            const QPoint at = FlashButtonPictures::position(FlashButtonPictures::Button(b));
            pictures.buttons[b][state] =
                bar.copy(at.x(), at.y(), FlashButtonPictures::kButtonSize, FlashButtonPictures::kButtonSize);
        }
    }
    return pictures;
}

} // namespace tactivo

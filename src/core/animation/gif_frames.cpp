#include "gif_frames.h"

#include "../render/canvas.h"
#include "animation_cursor.h"

#include <QColor>

namespace tactivo {

void paintFrameCounter(QImage& image, int counter, double scale)
{
    Canvas c(image);
    c.font.name = QStringLiteral("Arial");
    c.font.style = FontBold;
    c.font.size = rnd(10 * scale);
    const QString text = QString::number(counter);
    const int x = rnd(284 * scale) - c.TextWidth(text);
    const int y = rnd(3 * scale);
    // Lightness on the 0..240 scale of the court under the counter.
    const QColor under = QColor::fromRgb(image.pixel(std::clamp(x, 0, image.width() - 1),
                                                     std::clamp(y, 0, image.height() - 1)));
    const bool dark = under.lightness() * 240 / 255 < 85;
    c.font.color = dark ? 0xFFFFFF : 0;
    c.brush.style = BrushStyle::Clear;
    c.TextOut(x, y, text);
}

std::vector<AnimationFrame> animationFrames(TData1& data, RenderState& state, const AnimationModel& model,
                                            double scale)
{
    std::vector<AnimationFrame> frames;
    if (model.sequenceCount() == 0)
        return frames;
    const QSize size(rnd(289 * scale), rnd(361 * scale));
    int counter = 1;
    auto keyFrame = [&](int s) {
        AnimationFrame f{QImage(size, QImage::Format_RGB32), s, 0};
        model.paintStill(f.image, data, state, s, scale, true);
        paintFrameCounter(f.image, counter, scale);
        frames.push_back(std::move(f));
    };
    keyFrame(1);
    AnimationCursor cursor;
    for (;;) {
        const AnimationCursor::Tick tick = cursor.tick(model);
        if (tick == AnimationCursor::Tick::End)
            break;
        if (tick == AnimationCursor::Tick::Arrived) {
            if (model.showsText(cursor.position)) {
                ++counter;
                keyFrame(cursor.position);
            }
            continue;
        }
        AnimationFrame f{QImage(size, QImage::Format_RGB32), cursor.position, cursor.step};
        model.paintFrame(f.image, data, state, cursor.position, cursor.step, scale);
        paintFrameCounter(f.image, counter, scale);
        frames.push_back(std::move(f));
    }
    return frames;
}

} // namespace tactivo

/*
 * Turns the animation model into a run of still pictures. AnimationFrameProducer ticks an
 * AnimationCursor through the sequences and paints either a key frame with paintStill or a step of
 * a move with paintFrame, then stamps the key-frame counter. next() must be called in order: the
 * first call paints sequence 1 without ticking the cursor, and every key frame raises the counter
 * the later frames show. animationFeed drains producers lazily, with a new one per call, while
 * animationFrames drains one into a vector at once.
 */
#include "gif_frames.h"

#include "../render/canvas.h"

#include <QColor>

namespace tactivo {

void paintFrameCounter(QImage& image, int counter, double scale)
{
    Canvas c(image);
    c.font.name = QStringLiteral("Arial");
    c.font.style = FontBold;
    c.font.size = rnd(10 * scale);
    const QString text = QString::number(counter);
    // The counter's right edge sits at 284 drawing units, so it stays put as the number grows from
    // 9 to 10.
    const int x = rnd(284 * scale) - c.TextWidth(text);
    const int y = rnd(3 * scale);
    // Lightness on the 0..240 scale of the court under the counter.
    const QColor under = QColor::fromRgb(image.pixel(std::clamp(x, 0, image.width() - 1),
                                                     std::clamp(y, 0, image.height() - 1)));
    // QColor lightness runs 0..255. For example, 90 scales to 90 * 240 / 255 = 84 in integer
    // arithmetic, which is under 85, so the counter is drawn white.
    const bool dark = under.lightness() * 240 / 255 < 85;
    c.font.color = dark ? 0xFFFFFF : 0;
    c.brush.style = BrushStyle::Clear;
    c.TextOut(x, y, text);
}

AnimationFrameProducer::AnimationFrameProducer(TData1& data, RenderState& state, const AnimationModel& model,
                                               double scale)
    : data_(data), state_(state), model_(model), scale_(scale), size_(rnd(289 * scale), rnd(361 * scale))
{
}

void AnimationFrameProducer::setScale(double scale)
{
    scale_ = scale;
    size_ = QSize(rnd(289 * scale), rnd(361 * scale));
}

void AnimationFrameProducer::repaint(AnimationFrame& frame) const
{
    frame.image = QImage(size_, QImage::Format_RGB32);
    if (frame.image.isNull())
        return;
    if (frame.key())
        model_.paintStill(frame.image, data_, state_, frame.sequence, scale_, true);
    else
        model_.paintFrame(frame.image, data_, state_, frame.sequence, frame.frameNumber, scale_);
    // counter_ holds the key frames painted so far, so a step of a move repeats the number of the
    // key frame before it.
    paintFrameCounter(frame.image, counter_, scale_);
}

void AnimationFrameProducer::paintKey(AnimationFrame& frame, int s)
{
    ++counter_;
    frame = AnimationFrame{QImage(), s, 0};
    repaint(frame);
}

bool AnimationFrameProducer::next(AnimationFrame& frame)
{
    if (model_.sequenceCount() == 0)
        return false;
    if (!started_) {
        started_ = true;
        paintKey(frame, 1);
        return true;
    }
    for (;;) {
        const AnimationCursor::Tick tick = cursor_.tick(model_);
        if (tick == AnimationCursor::Tick::End)
            return false;
        if (tick == AnimationCursor::Tick::Arrived) {
            // A sequence that is a page of the play shows as a key frame; the
            // players pass through the others without a pause.
            if (!model_.showsText(cursor_.position))
                continue;
            paintKey(frame, cursor_.position);
            return true;
        }
        frame = AnimationFrame{QImage(), cursor_.position, cursor_.step};
        repaint(frame);
        return true;
    }
}

std::function<FrameFeed()> animationFeed(TData1& data, RenderState& state, const AnimationModel& model, double scale)
{
    // Only references are captured, so data, state and model must outlive the returned function
    // and every feed it makes. Each feed starts its own counter from 0.
    return [&data, &state, &model, scale] {
        auto producer = std::make_shared<AnimationFrameProducer>(data, state, model, scale);
        return FrameFeed([producer](AnimationFrame& frame) { return producer->next(frame); });
    };
}

std::vector<AnimationFrame> animationFrames(TData1& data, RenderState& state, const AnimationModel& model,
                                            double scale)
{
    std::vector<AnimationFrame> frames;
    AnimationFrameProducer producer(data, state, model, scale);
    for (AnimationFrame f; producer.next(f);)
        frames.push_back(std::move(f));
    return frames;
}

} // namespace tactivo

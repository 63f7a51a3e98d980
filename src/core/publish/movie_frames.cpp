#include "movie_frames.h"

#include "../render/canvas.h"

namespace tactivo {

namespace {

// The mean of four pixels, each channel rounded with halves to the even value.
// Two channels are summed at a time in 16-bit lanes: red and blue, then green
// and alpha.
inline QRgb mean4(QRgb a, QRgb b, QRgb c, QRgb d)
{
    constexpr quint32 kLanes = 0x00FF00FF, kOnes = 0x00010001;
    auto mean = [](quint32 sum) {
        const quint32 q = (sum >> 2) & kLanes;
        const quint32 up = (((sum & 0x00030003) + (q & kOnes) + kOnes) >> 2) & kOnes;
        return q + up;
    };
    const quint32 redBlue = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes);
    const quint32 greenAlpha = ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) + ((d >> 8) & kLanes);
    return mean(redBlue) | (mean(greenAlpha) << 8);
}

} // namespace

QImage halvedPicture(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(source.width() / 2, source.height() / 2, QImage::Format_RGB32);
    if (source.isNull() || out.isNull())
        return {};
    const int width = out.width(), height = out.height();
    for (int y = 0; y < height; ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y + 1));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            target[x] = a == b && a == c && a == d ? a : mean4(a, b, c, d);  // most of a court is flat
        }
    }
    return out;
}

MovieFrameSource::MovieFrameSource(TData1& data, RenderState& state, const AnimationModel& model, bool smooth,
                                   qint64 pixelLimit)
    : factor_(smooth ? kStartFactor : 0), pixelLimit_(pixelLimit), producer_(data, state, model)
{
    while (factor_ > 0 && qint64(289 * factor_) * (361 * factor_) > pixelLimit_)
        lower();
    producer_.setScale(factor_ > 0 ? factor_ : 1);
}

void MovieFrameSource::lower()
{
    factor_ = factor_ > 2 ? factor_ / 2 : 0;
    producer_.setScale(factor_ > 0 ? factor_ : 1);
}

QImage MovieFrameSource::reduced(const QImage& large) const
{
    QImage image = large;
    for (int f = factor_; f > 1 && !image.isNull(); f /= 2)
        image = halvedPicture(image);
    if (image.isNull())
        return image;
    // The court's frame is one pixel wide at any size: halving would fade it,
    // so it is drawn again, as on every smoothed picture.
    Canvas c(image);
    c.pen = {0, 1};
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(0, 0, image.width(), image.height());
    return image;
}

bool MovieFrameSource::next(AnimationFrame& frame)
{
    if (!producer_.next(frame))
        return false;
    while (factor_ > 0) {
        if (!frame.image.isNull()) {
            QImage small = reduced(frame.image);
            if (!small.isNull()) {
                frame.image = std::move(small);
                return true;
            }
        }
        frame.image = QImage();
        lower();
        producer_.repaint(frame);
    }
    failed_ = frame.image.isNull();
    return !failed_;
}

} // namespace tactivo

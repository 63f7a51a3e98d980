#include "movie_frames.h"

namespace tactivo {

QImage halvedPicture(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(source.width() / 2, source.height() / 2, QImage::Format_RGB32);
    if (source.isNull() || out.isNull())
        return {};
    // The mean of four channel values, halves to the even number.
    auto mean = [](quint32 sum) {
        const quint32 q = sum >> 2, r = sum & 3;
        return r > 2 || (r == 2 && (q & 1)) ? q + 1 : q;
    };
    for (int y = 0; y < out.height(); ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y + 1));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            if (a == b && a == c && a == d) {  // most of a court is flat
                target[x] = a;
                continue;
            }
            target[x] = qRgb(int(mean(qRed(a) + qRed(b) + qRed(c) + qRed(d))),
                             int(mean(qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d))),
                             int(mean(qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d))));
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

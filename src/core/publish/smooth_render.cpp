/*
 * Renders a sequence's picture for export by supersampling it. RenderSmooth draws the picture at
 * twice the target size times a factor of 1, 2, 4 or 8, then halves it step by step with halved()
 * down to round(289 s) x round(361 s) and frames the edge. RenderForExport tries the factor kept
 * in a SmoothingFactor and steps it down after each failure. It writes the outcome back to the
 * factor's setting and falls back to a plain render when no factor works.
 */
#include "smooth_render.h"

#include "../render/canvas.h"
#include "../render/drawing.h"
#include "../render/render_state.h"
#include "../store/data1.h"

#include <cmath>

namespace tactivo {

namespace {

// A W x H picture from one twice as large: each pixel the rounded mean of its four
// source pixels. The outermost ring stays black; the frame covers it.
QImage halved(const QImage& source, int w, int h)
{
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(Qt::black);
    auto mean = [](int a, int b, int c, int d) { return int(std::nearbyint((a + b + c + d) / 4.0)); };
    // The border ring is skipped, so the rows read, up to 2h-3, stay inside a source that rounding
    // made one pixel short of twice the size.
    for (int y = 1; y <= h - 2; ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y + 1));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 1; x <= w - 2; ++x) {
            const QRgb a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            target[x] = qRgb(mean(qRed(a), qRed(b), qRed(c), qRed(d)), mean(qGreen(a), qGreen(b), qGreen(c), qGreen(d)),
                             mean(qBlue(a), qBlue(b), qBlue(c), qBlue(d)));
        }
    }
    return out;
}

int sized(double units, double factor)
{
    // For example, sized(289, 1.3) is round(375.7), which is 376.
    return int(std::nearbyint(units * factor));
}

} // namespace

QString smoothingKey(double scale)
{
    // Any scale below 1.9 uses the "Antiexp2" setting; 1.9 and above, including 2.0, use
    // "Antiexp3".
    return scale < 1.9 ? QStringLiteral("Antiexp2") : QStringLiteral("Antiexp3");
}

bool RenderSmooth(QImage& image, TData1& data, RenderState& state, int sequence, double scale, int factor)
{
    if (factor != 1 && factor != 2 && factor != 4 && factor != 8)
        return false;
    const int w = sized(289, scale * factor), h = sized(361, scale * factor);
    // Pictures beyond this many pixels are refused before anything is made.
    constexpr qint64 kMaxPixels = qint64(1) << 26;
    // At scale 1 and factor 8 the big picture is 4624 x 5776, about 26.7 million pixels, so it
    // passes; at scale 2 and factor 8 it would be about 107 million pixels, so it is refused and
    // the caller tries factor 4.
    if (qint64(2 * w) * (2 * h) > kMaxPixels)
        return false;
    QImage big(2 * w, 2 * h, QImage::Format_RGB32);
    if (big.isNull())
        return false;
    big.fill(Qt::white);
    getimage(big, data, state, sequence, 2 * scale * factor);
    QImage current = halved(big, w, h);
    // The big picture is freed before the smaller halvings so that both are never held at once.
    big = QImage();
    // With factor 4, the loop halves from 4 s to 2 s and then to 1 s; with factor 1, it does not
    // run.
    for (int f = factor; f > 1 && !current.isNull(); f /= 2)
        current = halved(current, sized(289, scale * f / 2), sized(361, scale * f / 2));
    if (current.isNull())
        return false;
    // The outline is drawn with a clear brush, so it covers only the black ring that halved()
    // leaves.
    Canvas c(current);
    c.pen = {0, 1};
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(0, 0, current.width(), current.height());
    image = current;
    return true;
}

bool RenderForExport(QImage& image, TData1& data, RenderState& state, int sequence, double scale,
                     SmoothingFactor& factor)
{
    bool smoothed = false;
    if (factor.factor > 0) {
        int tried = factor.factor;
        // A failing factor steps down 8, 4, 2, 1; any other value, such as 3, fails in
        // RenderSmooth and drops straight to 0. The lowered factor is also stored in `factor` for
        // later pictures.
        while (tried > 0 && !smoothed) {
            // antiexp is off only during the supersampled render, and the caller's value is put
            // back after each try.
            const bool antiexp = state.antiexp;
            state.antiexp = false;
            smoothed = RenderSmooth(image, data, state, sequence, scale, tried);
            state.antiexp = antiexp;
            if (!smoothed) {
                tried = tried == 8 ? 4 : tried == 4 ? 2 : tried == 2 ? 1 : 0;
                factor.factor = tried;
            }
        }
        // The setting keeps its text and records whether smoothing worked and with which factor,
        // or 0.
        data.SetParam(factor.key, data.GetParam(factor.key).text, smoothed, smoothed ? tried : 0);
    }
    if (!smoothed) {
        image = QImage(sized(289, scale), sized(361, scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        getimage(image, data, state, sequence, scale);
    }
    return smoothed;
}

} // namespace tactivo

#include "animated_gif.h"

#include <QHash>
#include <gif_lib.h>
#include <cstring>
#include <memory>
#include <optional>

namespace tactivo {

namespace {

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// A frame in palette form: the palette and one index per pixel of `area`.
struct IndexedFrame {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// The colours of `area` exactly when they are 256 or fewer (courts and symbols
// are flat colours); otherwise a dithered reduction. `see` marks the pixels that
// are to stay see-through, given one index of their own.
// How many runs of one index the rows of `pixels` make.
std::size_t runsOf(const std::vector<GifByteType>& pixels, int width)
{
    std::size_t runs = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        runs += i % std::size_t(width) == 0 || pixels[i] != pixels[i - 1];
    return runs;
}

// The colours of the whole animation, with one entry left for see-through
// pixels, when they are 255 or fewer: then every frame shares one palette.
std::optional<QHash<QRgb, int>> sharedColours(const std::vector<AnimationFrame>& frames)
{
    QHash<QRgb, int> index;
    for (const AnimationFrame& frame : frames) {
        const QImage image = frame.image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = row[x] & 0xFFFFFF;
                if (!index.contains(c)) {
                    if (index.size() == 255)
                        return std::nullopt;
                    index.insert(c, int(index.size()));
                }
            }
        }
    }
    return index;
}

// The shared palette with its see-through entry last, padded to a power of two.
std::vector<GifColorType> paletteOf(const QHash<QRgb, int>& index)
{
    std::vector<GifColorType> palette(index.size() + 1, GifColorType{255, 127, 0});
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        palette[it.value()] = {GifByteType(qRed(it.key())), GifByteType(qGreen(it.key())), GifByteType(qBlue(it.key()))};
    std::size_t size = 2;
    while (size < palette.size())
        size *= 2;
    palette.resize(size, GifColorType{0, 0, 0});
    return palette;
}

IndexedFrame indexed(const QImage& image, QRect area, const std::vector<bool>* unchanged,
                     const QHash<QRgb, int>* shared)
{
    IndexedFrame f;
    if (shared) {
        // The frame takes the animation's palette: no colour table of its own.
        f.pixels.resize(std::size_t(area.width()) * area.height());
        std::vector<bool> used(shared->size() + 1, false);
        std::size_t i = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x, ++i) {
                const int c = shared->value(row[x] & 0xFFFFFF);
                f.pixels[i] = GifByteType(c);
                if (!unchanged || !(*unchanged)[i])
                    used[c] = true;
            }
        }
        if (unchanged) {
            // See-through takes a colour this frame does not paint, so the
            // palette needs no entry of its own for it where one is free.
            int see = 0;
            while (used[see])
                ++see;
            std::vector<GifByteType> seeThrough = f.pixels;
            for (std::size_t k = 0; k < seeThrough.size(); ++k)
                if ((*unchanged)[k])
                    seeThrough[k] = GifByteType(see);
            // Unchanged pixels may keep their own colour as well: whichever gives
            // the fewer runs of one index packs tighter.
            if (runsOf(seeThrough, area.width()) < runsOf(f.pixels, area.width())) {
                f.pixels = std::move(seeThrough);
                f.transparentIndex = see;
            }
        }
        return f;
    }
    QHash<QRgb, int> index;
    bool exact = true;
    for (int y = area.top(); y <= area.bottom() && exact; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = row[x] & 0xFFFFFF;
            if (!index.contains(c)) {
                if (index.size() == 255) {
                    exact = false;
                    break;
                }
                index.insert(c, int(index.size()));
            }
        }
    }
    QImage reduced;
    if (!exact) {
        reduced = image.copy(area).convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
        // One entry stays free for the see-through pixels.
        if (reduced.colorCount() > 255)
            reduced = image.copy(area).convertToFormat(QImage::Format_RGB444).convertToFormat(
                QImage::Format_Indexed8, Qt::DiffuseDither);
        index.clear();
        const QList<QRgb> table = reduced.colorTable();
        for (int i = 0; i < table.size() && i < 255; ++i)
            index.insert(table[i] & 0xFFFFFF, i);
    }
    f.palette.resize(index.size());
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        f.palette[it.value()] = {GifByteType(qRed(it.key())), GifByteType(qGreen(it.key())),
                                 GifByteType(qBlue(it.key()))};
    if (unchanged) {
        f.transparentIndex = int(f.palette.size());
        f.palette.push_back({255, 127, 0});
    }
    f.pixels.resize(std::size_t(area.width()) * area.height());
    std::size_t i = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++i) {
            if (exact) {
                f.pixels[i] = GifByteType(index.value(image.pixel(x, y) & 0xFFFFFF));
            } else {
                const int p = reduced.pixelIndex(x - area.left(), y - area.top());
                f.pixels[i] = GifByteType(std::min(p, 254));
            }
        }
    if (unchanged) {
        std::vector<GifByteType> seeThrough = f.pixels;
        for (std::size_t k = 0; k < seeThrough.size(); ++k)
            if ((*unchanged)[k])
                seeThrough[k] = GifByteType(f.transparentIndex);
        // A dithered frame must leave unchanged pixels see-through: its own
        // colours there are only near the ones on show.
        if (!exact || runsOf(seeThrough, area.width()) < runsOf(f.pixels, area.width()))
            f.pixels = std::move(seeThrough);
        else
            f.transparentIndex = NO_TRANSPARENT_COLOR;
    }
    // GIF palettes come in powers of two.
    std::size_t size = 2;
    while (size < f.palette.size())
        size *= 2;
    f.palette.resize(size, GifColorType{0, 0, 0});
    return f;
}

// The smallest rectangle holding every pixel that differs from `previous`.
QRect changedArea(const QImage& image, const QImage& previous)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((a[x] ^ b[x]) & 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return QRect(0, 0, 1, 1);  // nothing moved: one see-through pixel
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool putLoops(GifFileType* gif, int loops)
{
    if (loops == 1)
        return true;
    const int count = loops <= 0 ? 0 : std::min(loops - 1, 65535);
    static const char app[] = "NETSCAPE2.0";
    const GifByteType sub[3] = {1, GifByteType(count & 0xFF), GifByteType((count >> 8) & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, app) == GIF_OK && EGifPutExtensionBlock(gif, 3, sub) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

int frameDelay(const GifSettings& settings, const AnimationFrame& frame, std::size_t index, std::size_t count)
{
    int delay = frame.key() ? settings.sketchDelay : settings.normalDelay;
    if (index == 0)
        delay = settings.firstDelay;
    if (index + 1 == count)
        delay = settings.lastDelay;
    return std::clamp(delay, 0, 65535);
}

QByteArray animatedGif(const std::vector<AnimationFrame>& frames, const GifSettings& settings, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (frames.empty())
        return fail("the animation has no frames");
    const QSize screen = frames.front().image.size();
    QByteArray out;
    int status = 0;
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(EGifOpen(&out, appendBytes, &status), [](GifFileType* g) {
        int e = 0;
        if (g)
            EGifCloseFile(g, &e);
    });
    if (!gif)
        return fail(GifErrorString(status));
    EGifSetGifVersion(gif.get(), true);
    const std::optional<QHash<QRgb, int>> shared = sharedColours(frames);

    struct Encoded {
        QRect area;
        IndexedFrame frame;
    };
    std::vector<Encoded> encoded;
    encoded.reserve(frames.size());
    int highest = 0;  // the highest index of the shared palette a frame uses
    QImage shown;     // what the viewer shows after the frames so far
    for (const AnimationFrame& frame : frames) {
        const QImage image = frame.image.convertToFormat(QImage::Format_RGB32);
        if (image.size() != screen)
            return fail("the frames differ in size");
        // Every frame after the first stores only what changed since the picture on
        // show, the unchanged pixels inside that area see-through.
        const bool partial = settings.transparent && !shown.isNull();
        QRect area(QPoint(0, 0), screen);
        std::vector<bool> unchanged;
        if (partial) {
            area = changedArea(image, shown);
            unchanged.reserve(std::size_t(area.width()) * area.height());
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    unchanged.push_back(((image.pixel(x, y) ^ shown.pixel(x, y)) & 0xFFFFFF) == 0);
        }
        IndexedFrame f = indexed(image, area, partial ? &unchanged : nullptr, shared ? &*shared : nullptr);
        if (shared) {
            for (GifByteType p : f.pixels)
                highest = std::max<int>(highest, p);
        }
        encoded.push_back({area, std::move(f)});
        shown = image;
    }

    ColorMapObject* globalMap = nullptr;
    if (shared) {
        std::vector<GifColorType> palette = paletteOf(*shared);
        std::size_t size = 2;
        while (size < std::size_t(highest) + 1)
            size *= 2;
        palette.resize(size, GifColorType{0, 0, 0});
        globalMap = GifMakeMapObject(int(palette.size()), palette.data());
        if (!globalMap)
            return fail("out of memory");
    }
    const int screenDesc = EGifPutScreenDesc(gif.get(), screen.width(), screen.height(), 8, 0, globalMap);
    if (globalMap)
        GifFreeMapObject(globalMap);
    if (screenDesc != GIF_OK)
        return fail(GifErrorString(gif->Error));
    if (!putLoops(gif.get(), settings.loops))
        return fail(GifErrorString(gif->Error));

    for (std::size_t n = 0; n < frames.size(); ++n) {
        const AnimationFrame& frame = frames[n];
        const QRect area = encoded[n].area;
        IndexedFrame& f = encoded[n].frame;

        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = frameDelay(settings, frame, n, frames.size());
        gcb.TransparentColor = f.transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            return fail(GifErrorString(gif->Error));

        ColorMapObject* map = f.palette.empty() ? nullptr : GifMakeMapObject(int(f.palette.size()), f.palette.data());
        if (!f.palette.empty() && !map)
            return fail("out of memory");
        const int put = EGifPutImageDesc(gif.get(), area.left(), area.top(), area.width(), area.height(), false, map);
        if (map)
            GifFreeMapObject(map);
        if (put != GIF_OK)
            return fail(GifErrorString(gif->Error));
        for (int y = 0; y < area.height(); ++y)
            if (EGifPutLine(gif.get(), f.pixels.data() + std::size_t(y) * area.width(), area.width()) != GIF_OK)
                return fail(GifErrorString(gif->Error));
    }
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &status) != GIF_OK)
        return fail(GifErrorString(status));
    return out;
}

} // namespace tactivo

#include "animated_gif.h"

#include "../frontend.h"
#include "../render/render_state.h"
#include "export_options.h"

#include <QStringList>

#include <QHash>
#include <gif_lib.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace tactivo {

namespace {

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// A frame in palette form: the palette and one index per pixel of `area`.
// A frame after the first may leave pixels see-through, index `see`: those
// marked in `unchanged` may show either their own index or `see`.
struct IndexedFrame {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
    std::vector<bool> unchanged;
    int see = NO_TRANSPARENT_COLOR;
};

// The smallest power of two of at least `count` entries, as GIF colour tables come.
std::size_t tableSize(std::size_t count)
{
    std::size_t size = 2;
    while (size < count)
        size *= 2;
    return size;
}

// The index of colour `c` in `index`, remembering the last look-up: flat
// drawings repeat one colour pixel after pixel.
class ColourIndex {
public:
    explicit ColourIndex(const QHash<QRgb, int>& index) : index_(index) {}
    int operator()(QRgb c)
    {
        if (c != colour_) {
            colour_ = c;
            at_ = index_.value(c);
        }
        return at_;
    }

private:
    const QHash<QRgb, int>& index_;
    QRgb colour_ = 0xFFFFFFFF;  // no RGB colour: the first look-up always happens
    int at_ = 0;
};

// Adds the colours of `image` not yet in `index`, numbered in the order they
// first show, skipping the rows `previous` showed already; false when that
// would make more than 255 (one entry stays for see-through pixels).
bool addColours(QHash<QRgb, int>& index, const QImage& image, const QImage& previous)
{
    const int width = image.width();
    const bool same = previous.size() == image.size();
    QRgb last = 0xFFFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (same && std::memcmp(row, previous.constScanLine(y), std::size_t(width) * sizeof(QRgb)) == 0)
            continue;  // a row the frame before has shown has no new colours
        for (int x = 0; x < width; ++x) {
            const QRgb c = row[x] & 0xFFFFFF;
            if (c == last)
                continue;
            last = c;
            if (index.contains(c))
                continue;
            if (index.size() == 255)
                return false;
            index.insert(c, int(index.size()));
        }
    }
    return true;
}

// The shared palette with its see-through entry last, `size` entries long.
std::vector<GifColorType> paletteOf(const QHash<QRgb, int>& index, std::size_t size)
{
    std::vector<GifColorType> palette(index.size() + 1, GifColorType{255, 127, 0});
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        palette[it.value()] = {GifByteType(qRed(it.key())), GifByteType(qGreen(it.key())), GifByteType(qBlue(it.key()))};
    palette.resize(size, GifColorType{0, 0, 0});
    return palette;
}

// The frame in the animation's palette: no colour table of its own.
IndexedFrame sharedIndexed(const QImage& image, QRect area, const std::vector<bool>& unchanged,
                           const QHash<QRgb, int>& shared)
{
    IndexedFrame f;
    f.pixels.resize(std::size_t(area.width()) * area.height());
    std::vector<bool> used(shared.size() + 1, false);
    ColourIndex indexOf(shared);
    std::size_t i = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x, ++i) {
            const int c = indexOf(row[x] & 0xFFFFFF);
            f.pixels[i] = GifByteType(c);
            if (unchanged.empty() || !unchanged[i])
                used[c] = true;
        }
    }
    if (!unchanged.empty()) {
        // See-through takes a colour this frame does not paint, so the palette
        // needs no entry of its own for it where one is free.
        f.see = 0;
        while (used[f.see])
            ++f.see;
        f.unchanged = unchanged;
    }
    return f;
}

// The frame with a palette of its own: its colours exactly when they are 255 or
// fewer, otherwise a dithered reduction.
IndexedFrame ownIndexed(const QImage& image, QRect area, const std::vector<bool>& unchanged)
{
    IndexedFrame f;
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
    f.pixels.resize(std::size_t(area.width()) * area.height());
    ColourIndex indexOf(index);
    std::size_t i = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x, ++i) {
            if (exact) {
                f.pixels[i] = GifByteType(indexOf(row[x] & 0xFFFFFF));
            } else {
                const int p = reduced.pixelIndex(x - area.left(), y - area.top());
                f.pixels[i] = GifByteType(std::min(p, 254));
            }
        }
    }
    if (!unchanged.empty()) {
        f.see = int(f.palette.size());
        f.palette.push_back({255, 127, 0});
        if (exact) {
            f.unchanged = unchanged;
        } else {
            // A dithered frame must leave unchanged pixels see-through: its own
            // colours there are only near the ones on show.
            for (std::size_t k = 0; k < f.pixels.size(); ++k)
                if (unchanged[k])
                    f.pixels[k] = GifByteType(f.see);
        }
    }
    f.palette.resize(tableSize(f.palette.size()), GifColorType{0, 0, 0});
    return f;
}

// What an unchanged pixel stores: its own colour, see-through, or whichever
// lets the compressed string at hand go on (else keeps the run going).
enum class Unchanged { Shown, Hidden, Either };

// Collects LZW codes of varying width into bytes, low bits first, as GIF packs them.
class CodePacker {
public:
    void put(int code, int bits)
    {
        pending_ |= std::uint32_t(code) << count_;
        for (count_ += bits; count_ >= 8; count_ -= 8, pending_ >>= 8)
            bytes_.push_back(GifByteType(pending_ & 0xFF));
    }
    std::vector<GifByteType> finish()
    {
        if (count_ > 0)
            bytes_.push_back(GifByteType(pending_ & 0xFF));
        return std::move(bytes_);
    }

private:
    std::vector<GifByteType> bytes_;
    std::uint32_t pending_ = 0;
    int count_ = 0;
};

// The LZW-compressed pixels of `f` with `minBits` bits per colour (the code size
// byte that precedes them in the file). Where an unchanged pixel may be either of
// two indices, a dictionary string that goes on with either is taken: pixels no
// viewer tells apart cost no new code.
std::vector<GifByteType> lzw(const IndexedFrame& f, int minBits, Unchanged unchanged)
{
    constexpr int maxCode = 4095;  // codes have at most 12 bits
    const int clear = 1 << minBits, end = clear + 1, colours = 1 << minBits;
    // next[code * colours + index]: the code of string `code` followed by `index`, 0 for none
    std::vector<std::uint16_t> next(std::size_t(maxCode + 1) * colours, 0);
    int bits = minBits + 1, free = end + 1;
    CodePacker out;
    out.put(clear, bits);
    int string = -1, last = -1;
    for (std::size_t i = 0; i < f.pixels.size(); ++i) {
        // The index to store, and another the pixel may take instead.
        int first = f.pixels[i], other = first;
        if (!f.unchanged.empty() && f.unchanged[i] && unchanged != Unchanged::Shown) {
            other = f.see;
            if (unchanged == Unchanged::Hidden || first != last)
                std::swap(first, other);
        }
        if (string < 0) {
            string = last = first;
            continue;
        }
        const std::size_t row = std::size_t(string) * colours;
        if (next[row + first]) {
            string = next[row + first];
            last = first;
        } else if (unchanged == Unchanged::Either && next[row + other]) {
            string = next[row + other];
            last = other;
        } else {
            out.put(string, bits);
            const int code = free++;
            next[row + first] = std::uint16_t(code);
            if (code >= 1 << bits)
                ++bits;
            if (code == maxCode) {
                // The dictionary is full: start a new one.
                out.put(clear, bits);
                std::fill(next.begin(), next.end(), 0);
                bits = minBits + 1;
                free = end + 1;
            }
            string = last = first;
        }
    }
    if (string >= 0)
        out.put(string, bits);
    out.put(end, bits);
    return out.finish();
}

// The smallest compression of `f`: unchanged pixels all shown, all see-through,
// or each as suits the compression.
std::vector<GifByteType> compressed(const IndexedFrame& f, int minBits)
{
    std::vector<GifByteType> best = lzw(f, minBits, Unchanged::Shown);
    if (f.unchanged.empty())
        return best;
    for (Unchanged u : {Unchanged::Hidden, Unchanged::Either}) {
        std::vector<GifByteType> candidate = lzw(f, minBits, u);
        if (candidate.size() < best.size())
            best = std::move(candidate);
    }
    return best;
}

// The smallest rectangle holding every pixel that differs from `previous`.
QRect changedArea(const QImage& image, const QImage& previous)
{
    const int width = image.width(), height = image.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
        if (std::memcmp(a, b, std::size_t(width) * sizeof(QRgb)) == 0)
            continue;  // most rows of a move stay as they were
        for (int x = 0; x < width; ++x)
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

// Which pixels of `area` show the same colour in `image` as in `previous`, row by row.
std::vector<bool> unchangedPixels(const QImage& image, const QImage& previous, QRect area)
{
    std::vector<bool> unchanged;
    unchanged.reserve(std::size_t(area.width()) * area.height());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            unchanged.push_back(((a[x] ^ b[x]) & 0xFFFFFF) == 0);
    }
    return unchanged;
}

// Writes compressed pixels in the blocks of up to 255 bytes GIF keeps them in.
bool putCompressed(GifFileType* gif, const std::vector<GifByteType>& data, int minBits)
{
    GifByteType block[256];
    for (std::size_t at = 0; at < data.size(); at += 255) {
        block[0] = GifByteType(std::min<std::size_t>(255, data.size() - at));
        std::memcpy(block + 1, data.data() + at, block[0]);
        if ((at == 0 ? EGifPutCode(gif, minBits, block) : EGifPutCodeNext(gif, block)) != GIF_OK)
            return false;
    }
    return EGifPutCodeNext(gif, nullptr) == GIF_OK;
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

namespace {

// The part of `image` a frame stores and which of its pixels show what `shown`
// showed already: everything the first time, or without see-through pixels.
QRect storedArea(const QImage& image, const QImage& shown, bool transparent, std::vector<bool>& unchanged)
{
    if (!transparent || shown.isNull())
        return QRect(QPoint(0, 0), image.size());
    // Every frame after the first stores only what changed since the picture on
    // show; the unchanged pixels inside that area may be see-through.
    const QRect area = changedArea(image, shown);
    unchanged = unchangedPixels(image, shown, area);
    return area;
}

} // namespace

GifSurvey::GifSurvey(const GifSettings& settings) : settings_(settings) {}

bool GifSurvey::add(const AnimationFrame& frame)
{
    if (!error_.isEmpty())
        return false;
    const QImage image = frame.image.convertToFormat(QImage::Format_RGB32);
    if (count_ == 0) {
        screen_ = frame.image.size();
        shared_.emplace();
    } else if (image.size() != screen_) {
        error_ = QStringLiteral("the frames differ in size");
        return false;
    }
    // A colour keeps the palette entry it got when it first showed, so the
    // frames so far already have the indices they will be written with.
    if (shared_ && !addColours(*shared_, image, previous_))
        shared_.reset();
    if (shared_) {
        std::vector<bool> unchanged;
        const QRect area = storedArea(image, previous_, settings_.transparent, unchanged);
        const IndexedFrame f = sharedIndexed(image, area, unchanged, *shared_);
        for (GifByteType p : f.pixels)
            highest_ = std::max<int>(highest_, p);
        highest_ = std::max(highest_, f.see);
    }
    previous_ = image;
    ++count_;
    return true;
}

GifWriter::GifWriter(const GifSurvey& survey, const GifSettings& settings)
    : settings_(settings), screen_(survey.screen_), shared_(survey.shared_), count_(survey.count_),
      error_(survey.error_)
{
    if (!error_.isEmpty())
        return;
    if (count_ == 0) {
        error_ = QStringLiteral("the animation has no frames");
        return;
    }
    int status = 0;
    gif_ = EGifOpen(&out_, appendBytes, &status);
    if (!gif_) {
        error_ = GifErrorString(status);
        return;
    }
    EGifSetGifVersion(gif_, true);
    ColorMapObject* globalMap = nullptr;
    if (shared_) {
        const std::vector<GifColorType> palette = paletteOf(*shared_, tableSize(std::size_t(survey.highest_) + 1));
        globalMap = GifMakeMapObject(int(palette.size()), palette.data());
        if (!globalMap) {
            error_ = QStringLiteral("out of memory");
            return;
        }
    }
    const int screenDesc = EGifPutScreenDesc(gif_, screen_.width(), screen_.height(), 8, 0, globalMap);
    if (globalMap)
        GifFreeMapObject(globalMap);
    if (screenDesc != GIF_OK || !putLoops(gif_, settings_.loops))
        error_ = GifErrorString(gif_->Error);
}

GifWriter::~GifWriter()
{
    int e = 0;
    if (gif_)
        EGifCloseFile(gif_, &e);
}

bool GifWriter::add(const AnimationFrame& frame)
{
    if (!error_.isEmpty())
        return false;
    const QImage image = frame.image.convertToFormat(QImage::Format_RGB32);
    if (image.size() != screen_ || written_ >= count_) {
        error_ = QStringLiteral("the frames changed while the animation was written");
        return false;
    }
    std::vector<bool> unchanged;
    const QRect area = storedArea(image, shown_, settings_.transparent, unchanged);
    const IndexedFrame f = shared_ ? sharedIndexed(image, area, unchanged, *shared_) : ownIndexed(image, area, unchanged);

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = frameDelay(settings_, frame, written_, count_);
    gcb.TransparentColor = f.see;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&gcb, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK) {
        error_ = GifErrorString(gif_->Error);
        return false;
    }
    ColorMapObject* map = f.palette.empty() ? nullptr : GifMakeMapObject(int(f.palette.size()), f.palette.data());
    if (!f.palette.empty() && !map) {
        error_ = QStringLiteral("out of memory");
        return false;
    }
    const int put = EGifPutImageDesc(gif_, area.left(), area.top(), area.width(), area.height(), false, map);
    if (map)
        GifFreeMapObject(map);
    if (put != GIF_OK) {
        error_ = GifErrorString(gif_->Error);
        return false;
    }
    // giflib has written the code size of the frame's colour table (2 at least)
    // ahead of the pixels, so they are compressed with that size.
    const int colours = f.palette.empty() ? gif_->SColorMap->ColorCount : int(f.palette.size());
    const int minBits = std::max(2, GifBitSize(colours));
    if (!putCompressed(gif_, compressed(f, minBits), minBits)) {
        error_ = GifErrorString(gif_->Error);
        return false;
    }
    shown_ = image;
    ++written_;
    return true;
}

QByteArray GifWriter::finish(QString* error)
{
    if (error_.isEmpty() && written_ != count_)
        error_ = QStringLiteral("the frames changed while the animation was written");
    if (error_.isEmpty()) {
        int status = 0;
        GifFileType* gif = std::exchange(gif_, nullptr);
        if (EGifCloseFile(gif, &status) != GIF_OK)
            error_ = GifErrorString(status);
    }
    if (!error_.isEmpty()) {
        if (error)
            *error = error_;
        return {};
    }
    return std::move(out_);
}

QByteArray animatedGif(const std::vector<AnimationFrame>& frames, const GifSettings& settings, QString* error)
{
    GifSurvey survey(settings);
    for (const AnimationFrame& frame : frames)
        if (!survey.add(frame))
            break;
    GifWriter writer(survey, settings);
    for (const AnimationFrame& frame : frames)
        if (!writer.add(frame))
            break;
    return writer.finish(error);
}

QByteArray animatedGif(const std::function<FrameFeed()>& frames, const GifSettings& settings, QString* error)
{
    GifSurvey survey(settings);
    AnimationFrame frame;
    for (FrameFeed next = frames(); next(frame);)
        if (!survey.add(frame))
            break;
    GifWriter writer(survey, settings);
    for (FrameFeed next = frames(); next(frame);)
        if (!writer.add(frame))
            break;
    return writer.finish(error);
}

GifSettings gifSettingsOf(const ExportOptions& options)
{
    GifSettings gif;
    gif.transparent = options.gifTransparent;
    gif.loops = options.gifLoop ? 0 : options.gifTimes;
    gif.firstDelay = options.gifFirstDelay;
    gif.normalDelay = options.gifNormalDelay;
    gif.sketchDelay = options.gifSketchDelay;
    gif.lastDelay = options.gifLastDelay;
    return gif;
}

QByteArray playAnimationGif(TData1& data, const RenderState& state, const GifSettings& settings, QString* error,
                            QStringList* notes)
{
    SilentFrontEnd quiet;
    AnimationModel model;
    if (!model.build(data, quiet) && notes)
        *notes << "Unable to animate more than 75 sequences";
    RenderState painting = state;
    painting.antiexp = false;
    return animatedGif(animationFeed(data, painting, model), settings, error);
}

} // namespace tactivo

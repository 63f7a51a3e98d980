// Animated GIF files: which frames the animation makes, their delays and loops,
// and the file decoded again showing exactly the engine's pictures.

#include "animation/gif_frames.h"
#include "publish/animated_gif.h"
#include "render/render_state.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <gif_lib.h>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A play whose player 1 stands at the given x in each sequence (y 40), on court 3.
struct Moves {
    TData1 data;
    RenderState state;
    SilentFrontEnd front;
    AnimationModel model;

    Moves(const std::vector<int>& xs, const std::vector<bool>& animationOnly = {})
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        for (int s = 1; s <= int(xs.size()); ++s) {
            data.AddSequence(s, s, s - 1 < int(animationOnly.size()) && animationOnly[s - 1]);
            AddPart(data, s, partValues("Court", 0, 0, 0, 0, 3));
            AddPart(data, s, partValues("Circle", xs[s - 1], 40, 0, 100, 1));
            AddPart(data, s, partValues("Triangle", 200, 200, 0, 100, 2));
        }
        model.build(data, front);
    }
    std::vector<AnimationFrame> frames() { return animationFrames(data, state, model); }
};

// The pictures a viewer shows, frame after frame, and what it reads of the file.
struct Decoded {
    std::vector<QImage> pictures;
    std::vector<int> delays;
    bool loopExtension = false;
    int loopCount = -1;
};

Decoded decode(const QByteArray& bytes)
{
    struct Reader {
        QByteArray bytes;
        int at = 0;
    } reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(
        &reader,
        [](GifFileType* g, GifByteType* buffer, int n) {
            auto* r = static_cast<Reader*>(g->UserData);
            const int take = std::min(n, int(r->bytes.size()) - r->at);
            std::memcpy(buffer, r->bytes.constData() + r->at, take);
            r->at += take;
            return take;
        },
        &error);
    Decoded d;
    if (!gif || DGifSlurp(gif) != GIF_OK)
        return d;
    QImage screen(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    screen.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        d.delays.push_back(gcb.DelayTime);
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                std::memcmp(image.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0) {
                d.loopExtension = true;
                const GifByteType* sub = image.ExtensionBlocks[e + 1].Bytes;
                d.loopCount = sub[1] | (sub[2] << 8);
            }
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                if (index == gcb.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                screen.setPixel(desc.Left + x, desc.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        d.pictures.push_back(screen.copy());
    }
    DGifCloseFile(gif, &error);
    return d;
}

} // namespace

TEST(AnimatedGif, FramesOfThePlay)
{
    struct Case {
        const char* name;
        std::vector<int> xs;
        std::vector<bool> animationOnly;
        std::vector<int> keySequences;
        std::size_t frames;
    };
    const Case cases[] = {
        {"one sequence: one key frame", {20}, {}, {1}, 1},
        // 100 units: framesOf = 20, steps 2..20 between the key frames.
        {"a move of 100 units", {20, 120}, {}, {1, 2}, 1 + 19 + 1},
        // 50 units: framesOf = round(10.5) = 10 (halves to even), steps 2..10.
        {"an animation-only sequence is passed through", {20, 70, 120}, {false, true}, {1, 3}, 1 + 9 + 9 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Moves play(c.xs, c.animationOnly);
        const std::vector<AnimationFrame> frames = play.frames();
        EXPECT_EQ(frames.size(), c.frames);
        std::vector<int> keys;
        for (const AnimationFrame& f : frames)
            if (f.key())
                keys.push_back(f.sequence);
        EXPECT_EQ(keys, c.keySequences);
    }
}

TEST(AnimatedGif, DelaysAndLoops)
{
    const GifSettings settings;
    Moves one({20});
    const Decoded single = decode(animatedGif(one.frames(), settings));
    EXPECT_EQ(single.delays, std::vector<int>({500}));  // the last delay wins over the first
    EXPECT_TRUE(single.loopExtension);
    EXPECT_EQ(single.loopCount, 0);

    Moves two({20, 40});  // 20 units: 4 frames, steps 2..4
    GifSettings once = settings;
    once.loops = 1;
    once.firstDelay = 7;
    const Decoded d = decode(animatedGif(two.frames(), once));
    EXPECT_EQ(d.delays, std::vector<int>({7, 10, 10, 10, 500}));
    EXPECT_FALSE(d.loopExtension);
    GifSettings thrice = settings;
    thrice.loops = 3;
    EXPECT_EQ(decode(animatedGif(two.frames(), thrice)).loopCount, 2);
}

// Three frames of noise in 200 colours: enough codes to fill the compression
// dictionary many times over. The second frame paints every pixel anew, the
// third half the pixels of a block. With `newColours` the later frames take 200
// other colours, so the animation has too many to share one palette and each
// frame brings its own.
std::vector<AnimationFrame> noiseFrames(bool newColours)
{
    QRandomGenerator rng(12345);
    auto random = [&rng](int n) { return int(rng.bounded(n)); };
    auto colour = [](int i, bool second) { return qRgb(i, second ? 255 - i / 2 : i / 2, second ? 77 : 200); };
    QImage image(160, 120, QImage::Format_RGB32);
    std::vector<AnimationFrame> frames;
    for (int step = 0; step <= 2; ++step) {
        const QRect painted = step < 2 ? image.rect() : QRect(40, 30, 80, 60);
        for (int y = painted.top(); y <= painted.bottom(); ++y)
            for (int x = painted.left(); x <= painted.right(); ++x)
                if (step < 2 || random(2))
                    image.setPixel(x, y, colour(random(200), step > 0 && newColours));
        frames.push_back({image, 1, step});
    }
    return frames;
}

TEST(AnimatedGif, FramesPaintedAsNeededMakeTheSameFile)
{
    // The frames are gone through twice, one at a time; the file is byte for
    // byte the one made from all the frames held at once.
    Moves play({20, 120, 60, 200}, {false, true, false, false});
    const struct {
        const char* name;
        std::vector<AnimationFrame> frames;
    } cases[] = {
        {"a play", play.frames()},
        {"noise in one palette", noiseFrames(false)},
        {"noise in palettes of their own", noiseFrames(true)},
    };
    for (const auto& c : cases)
        for (bool transparent : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (transparent ? ", transparent" : ", opaque"));
            GifSettings settings;
            settings.transparent = transparent;
            settings.loops = 3;
            int passes = 0;
            std::size_t handedOut = 0;
            auto feed = [&] {
                ++passes;
                auto next = std::make_shared<std::size_t>(0);
                return FrameFeed([&, next](AnimationFrame& frame) {
                    if (*next == c.frames.size())
                        return false;
                    frame = c.frames[(*next)++];
                    ++handedOut;
                    return true;
                });
            };
            const QByteArray streamed = animatedGif(feed, settings);
            EXPECT_EQ(passes, 2);
            EXPECT_EQ(handedOut, 2 * c.frames.size());
            EXPECT_EQ(streamed, animatedGif(c.frames, settings));
        }
    // Painted by the engine on demand: the same file again.
    EXPECT_EQ(animatedGif(animationFeed(play.data, play.state, play.model), GifSettings{}),
              animatedGif(play.frames(), GifSettings{}));
    // Frames that change size between the passes give no file, and say why.
    QString error;
    int pass = 0;
    auto shrinking = [&] {
        const int size = ++pass == 1 ? 20 : 10;
        auto left = std::make_shared<int>(2);
        return FrameFeed([size, left](AnimationFrame& frame) {
            if ((*left)-- == 0)
                return false;
            frame.image = QImage(size, size, QImage::Format_RGB32);
            frame.image.fill(Qt::white);
            return true;
        });
    };
    EXPECT_TRUE(animatedGif(shrinking, GifSettings{}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(AnimatedGif, TheFileShowsTheEnginesPictures)
{
    Moves play({20, 120, 60}, {false, false, false});
    const struct {
        const char* name;
        std::vector<AnimationFrame> frames;
    } cases[] = {
        {"a play", play.frames()},
        {"noise in one palette", noiseFrames(false)},
        {"noise in palettes of their own", noiseFrames(true)},
    };
    for (const auto& c : cases) {
        for (bool transparent : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (transparent ? ", transparent" : ", opaque"));
            GifSettings settings;
            settings.transparent = transparent;
            const QByteArray gif = animatedGif(c.frames, settings);
            const Decoded d = decode(gif);
            ASSERT_EQ(d.pictures.size(), c.frames.size());
            for (std::size_t i = 0; i < c.frames.size(); ++i)
                ASSERT_EQ(d.pictures[i], c.frames[i].image.convertToFormat(QImage::Format_RGB32)) << "frame " << i;
        }
    }
    GifSettings full;
    full.transparent = false;
    const std::vector<AnimationFrame> frames = play.frames();
    EXPECT_LT(animatedGif(frames, GifSettings{}).size() * 2, animatedGif(frames, full).size());  // moves store only what changed
}

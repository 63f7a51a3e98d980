// Flash movies: the file read back by a reader of its own written from the
// format, frame by frame as a player shows it, with the button bar, the editing
// password and the smoothed frames.

#include "animation/gif_frames.h"
#include "publish/flash_buttons.h"
#include "publish/flash_movie.h"
#include "publish/md5_crypt.h"
#include "publish/movie_frames.h"
#include "publish/swf_writer.h"
#include "render/render_state.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "swf_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>

using namespace tactivo;
using namespace tactivo::test;
using namespace tactivo::test::swf;

namespace {

// A play whose player 1 stands at the given x in each sequence (y 40), on court 3.
struct Moves {
    TData1 data;
    RenderState state;
    SilentFrontEnd front;
    AnimationModel model;

    explicit Moves(const std::vector<int>& xs)
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        state.antiexp = false;
        for (int s = 1; s <= int(xs.size()); ++s) {
            data.AddSequence(s, s, false);
            AddPart(data, s, partValues("Court", 0, 0, 0, 0, 3));
            AddPart(data, s, partValues("Circle", xs[s - 1], 40, 0, 100, 1));
            AddPart(data, s, partValues("Triangle", 200, 200, 0, 100, 2));
        }
        model.build(data, front);
    }
    std::vector<AnimationFrame> frames() { return animationFrames(data, state, model); }
    QByteArray movie(const MovieSettings& settings) { return flashMovie(data, state, model, settings); }
};

MovieSettings plain(bool buttons = false)
{
    MovieSettings s;
    s.antiAlias = false;
    s.buttons = buttons;
    return s;
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(FlashMovie, EachFrameShowsAsLongAsItsDelay)
{
    // Steps 2..4 between two sequences 20 units apart: 3 frames a move.
    struct Case {
        const char* name;
        std::vector<int> xs;
        int first, normal, sketch, last;
        double frameRate;
        std::vector<int> repeats;  // movie frames per animation frame
    };
    const Case cases[] = {
        {"normal 10: 10 a second, a key frame 300 for 30", {20, 40, 60}, 500, 10, 300, 500, 10,
         {50, 1, 1, 1, 30, 1, 1, 1, 50}},
        {"normal 20: 5 a second", {20, 40}, 100, 20, 300, 60, 5, {5, 1, 1, 1, 3}},
        // 100 / 7 = 14.3 a second; 300 / 7 = 42.9; 25 / 7 = 3.6.
        {"rounded", {20, 40, 60}, 25, 7, 300, 3, 14, {4, 1, 1, 1, 43, 1, 1, 1, 1}},
        {"one sequence: the last delay wins", {20}, 500, 10, 300, 200, 10, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Moves play(c.xs);
        MovieSettings settings = plain();
        settings.firstDelay = c.first;
        settings.normalDelay = c.normal;
        settings.sketchDelay = c.sketch;
        settings.lastDelay = c.last;
        const Movie m = readSwf(play.movie(settings));
        ASSERT_TRUE(m.faults.empty()) << faults(m);
        EXPECT_GE(m.version, 6);
        EXPECT_EQ(m.frameRate, c.frameRate);
        const std::vector<AnimationFrame> frames = play.frames();
        ASSERT_EQ(frames.size(), c.repeats.size());
        // The frames as the player shows them: every picture the engine painted,
        // each for its count of movie frames, one picture on the stage at a time.
        std::vector<QImage> expected;
        for (std::size_t i = 0; i < frames.size(); ++i)
            expected.insert(expected.end(), std::size_t(c.repeats[i]), rgb(frames[i].image));
        const std::vector<QImage> shown = m.pictures();
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(rgb(shown[i]), expected[i]) << "movie frame " << i;
        for (const auto& f : m.frames) {
            ASSERT_EQ(f.size(), 1u);
            EXPECT_EQ(f.at(1).second, QPoint(0, 0));
        }
    }
}

TEST(FlashMovie, StageAndButtonBar)
{
    Moves play({20, 40, 60});
    for (bool buttons : {false, true}) {
        SCOPED_TRACE(buttons ? "with buttons" : "without buttons");
        MovieSettings settings = plain(buttons);
        settings.infoAddress = "https://example.org/coach";
        const Movie m = readSwf(play.movie(settings));
        ASSERT_TRUE(m.faults.empty()) << faults(m);
        EXPECT_EQ(m.stage, QRect(0, 0, 5780, buttons ? 7820 : 7220));
        EXPECT_EQ(m.count(34), buttons ? 4 : 0);
        if (!buttons) {
            for (const auto& [id, bitmap] : m.bitmaps)
                EXPECT_EQ(bitmap.size(), QSize(289, 361));
            continue;
        }
        // The bar under the court and the buttons on it, above the frames, all
        // through the movie.
        const std::map<int, QPoint> places = {
            {2, {0, 361}}, {3, {6, 363}}, {4, {36, 363}}, {5, {66, 363}}, {6, {257, 363}}};
        for (const auto& frame : m.frames) {
            ASSERT_EQ(frame.size(), 6u);
            for (const auto& [depth, at] : places)
                EXPECT_EQ(frame.at(depth).second, at * 20) << "depth " << depth;
        }
        const auto& first = m.frames.front();
        EXPECT_EQ(m.bitmaps.at(m.shapeBitmap.at(first.at(2).first)).size(), QSize(289, 30));
        // Play, pause, stop (back to the last frame of the first picture: 50
        // frames, index 49), info.
        const QByteArray url = "https://example.org/coach";
        const QByteArray getUrl = url + '\0' + "_blank" + '\0';
        const QByteArray actions[] = {
            QByteArray("\x06\x00", 2),
            QByteArray("\x07\x00", 2),
            QByteArray("\x81\x02\x00\x31\x00\x07\x00", 7),
            QByteArray("\x83", 1) + char(getUrl.size()) + '\0' + getUrl + '\0',
        };
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE(b);
            const Button& button = m.buttons.at(first.at(3 + b).first);
            EXPECT_EQ(button.condition, 0x0008);  // released over the button
            EXPECT_EQ(button.actions, actions[b]);
            ASSERT_EQ(button.recordFlags.size(), 3u);
            std::vector<int> flags;
            for (const auto& [character, f] : button.recordFlags) {
                flags.push_back(f);
                EXPECT_EQ(m.bitmaps.at(m.shapeBitmap.at(character)).size(), QSize(26, 26));
                EXPECT_EQ(m.shapeBounds.at(character), QRect(0, 0, 520, 520));
            }
            EXPECT_EQ(flags, std::vector<int>({0x09, 0x02, 0x04}));  // up and hit, over, down
        }
    }
    // Without a web address there is no info button: neither a button on the
    // stage nor its picture on the bar; play, pause and stop stay.
    MovieSettings withInfo = plain(true);
    withInfo.infoAddress = "https://example.org/coach";
    const Movie full = readSwf(play.movie(withInfo));
    const QImage fullBar = rgb(full.bitmaps.at(full.shapeBitmap.at(full.frames.front().at(2).first)));
    const QPoint info = FlashButtonPictures::position(FlashButtonPictures::Info);
    for (const char* address : {"", "javascript:alert(1)", "not an address"}) {
        SCOPED_TRACE(address);
        MovieSettings settings = plain(true);
        settings.infoAddress = address;
        const Movie m = readSwf(play.movie(settings));
        ASSERT_TRUE(m.faults.empty()) << faults(m);
        EXPECT_EQ(m.buttons.size(), 3u);
        for (const auto& frame : m.frames) {
            EXPECT_EQ(frame.count(6), 0u);
            EXPECT_EQ(frame.size(), 5u);
        }
        const QImage bar = rgb(m.bitmaps.at(m.shapeBitmap.at(m.frames.front().at(2).first)));
        // The info button's outline reaches half a pixel to the left of its place.
        const QRect left(0, 0, info.x() - 1, 30), right(info.x(), 0, 289 - info.x(), 30);
        EXPECT_EQ(bar.copy(left), fullBar.copy(left));
        EXPECT_NE(bar.copy(right), fullBar.copy(right));
        // Where the info button stood, the plain face: one shade a row.
        for (int y = 4; y < 26; ++y)
            for (int x = info.x(); x < info.x() + 26; ++x)
                ASSERT_EQ(bar.pixel(x, y), bar.pixel(info.x(), y)) << x << "," << y;
    }
}

TEST(FlashMovie, ButtonPictures)
{
    for (int colour : {0x10D8FF, 0}) {
        SCOPED_TRACE(colour);
        const FlashButtonPictures p = MyFlashButtons(colour);
        EXPECT_EQ(p.bar.size(), QSize(289, 30));
        auto lightness = [](const QImage& image) {
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    sum += qGray(image.pixel(x, y));
            return sum;
        };
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE(b);
            const auto& states = p.buttons[b];
            const QPoint at = FlashButtonPictures::position(FlashButtonPictures::Button(b));
            EXPECT_EQ(states[0], p.bar.copy(at.x(), at.y(), 26, 26));
            // Darker under the pointer, darker still pressed.
            EXPECT_GT(lightness(states[0]), lightness(states[1]));
            EXPECT_GT(lightness(states[1]), lightness(states[2]));
            // A black symbol in the middle.
            int darkest = 255;
            for (int y = 7; y < 19; ++y)
                for (int x = 7; x < 19; ++x)
                    darkest = std::min(darkest, qGray(states[0].pixel(x, y)));
            EXPECT_LT(darkest, 48);
        }
        // Without the info button its place on the bar is plain face: the
        // rows all of one shade, nothing dark.
        const FlashButtonPictures three = MyFlashButtons(colour, false);
        EXPECT_TRUE(three.buttons[FlashButtonPictures::Info][0].isNull());
        const QPoint info = FlashButtonPictures::position(FlashButtonPictures::Info);
        for (int y = 4; y < 26; ++y)
            for (int x = info.x(); x < info.x() + 26; ++x)
                ASSERT_EQ(three.bar.pixel(x, y), three.bar.pixel(info.x(), y)) << x << "," << y;
        EXPECT_EQ(three.buttons[FlashButtonPictures::Stop][0], p.buttons[FlashButtonPictures::Stop][0]);
    }
}

TEST(FlashMovie, PasswordProtectsAgainstEditing)
{
    Moves play({20});
    EXPECT_FALSE(readSwf(play.movie(plain())).protection);
    MovieSettings settings = plain();
    settings.password = "coach's secret";
    const Movie m = readSwf(play.movie(settings));
    ASSERT_TRUE(m.protection);
    ASSERT_TRUE(m.faults.empty()) << faults(m);
    // A reserved word, then the password's MD5-crypt hash with its salt.
    Bytes body(*m.protection);
    EXPECT_EQ(body.u16(), 0);
    const QByteArray hash = body.string();
    EXPECT_TRUE(body.atEnd());
    ASSERT_TRUE(hash.startsWith("$1$"));
    const QByteArray salt = hash.mid(3, hash.indexOf('$', 3) - 3);
    EXPECT_EQ(salt.size(), 8);
    EXPECT_EQ(hash, md5Crypt("coach's secret", salt));
    EXPECT_NE(hash, md5Crypt("coach's secret"));  // every movie its own salt
}

TEST(Md5Crypt, KnownHashes)
{
    // Made with `openssl passwd -1 -salt SALT PASSWORD`.
    const struct {
        QByteArray password, salt, hash;
    } cases[] = {
        {"Tactivo!", "saltsalt", "$1$saltsalt$g3ddlD4QqXFGcD15oMCiS."},
        {"password", "ab", "$1$ab$oKsM6dtDD2L1bKowOBX.7."},
        {"", "x", "$1$x$fwjfZtMwarkdetsjiQreU1"},
        {"a coach's long password, forty chars!!", "Zq9./Ab3", "$1$Zq9./Ab3$ETFmbRFul6FCJSOqTxBGk/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md5Crypt(c.password, c.salt), c.hash) << c.password.toStdString();
}

TEST(MovieFrames, SmoothingFallsBackWhenAPictureCannotBeMade)
{
    Moves play({20, 40});
    const std::vector<AnimationFrame> rough = play.frames();
    const qint64 court = 289 * 361;
    const struct {
        const char* name;
        bool smooth;
        qint64 limit;
        int factor;
    } cases[] = {
        {"room for factor 8", true, MovieFrameSource::kPixelLimit, 8},
        {"no room for 8: on at 4", true, court * 16, 4},
        {"room for 2 only", true, court * 15, 2},
        {"no room at all: plain frames", true, court * 3, 0},
        {"not asked", false, MovieFrameSource::kPixelLimit, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MovieFrameSource source(play.data, play.state, play.model, c.smooth, c.limit);
        EXPECT_EQ(source.factor(), c.factor);
        std::size_t i = 0;
        for (AnimationFrame frame; source.next(frame); ++i) {
            ASSERT_LT(i, rough.size());
            EXPECT_EQ(frame.image.size(), QSize(289, 361));
            EXPECT_EQ(frame.key(), rough[i].key());
            // Smoothed frames have the in-between colours of the edges.
            EXPECT_EQ(frame.image == rough[i].image, c.factor == 0);
        }
        EXPECT_EQ(i, rough.size());
    }
}

TEST(MovieFrames, HalvingTakesTheRoundedMean)
{
    QImage image(4, 2, QImage::Format_RGB32);
    // Red sums of 2 and 6: the means 0.5 and 1.5 round to the even 0 and 2.
    const int reds[][4] = {{0, 0, 1, 1}, {1, 1, 2, 2}};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            image.setPixel(x, y, qRgb(reds[x / 2][y * 2 + x % 2], 10 * x, 255));
    const QImage half = halvedPicture(image);
    ASSERT_EQ(half.size(), QSize(2, 1));
    EXPECT_EQ(half.pixel(0, 0), qRgb(0, 5, 255));
    EXPECT_EQ(half.pixel(1, 0), qRgb(2, 25, 255));
}

TEST(SwfWriter, CompressedOnlyWhenThatIsSmaller)
{
    // A flat bitmap shown for many frames packs well; a bitmap of noise does not.
    QImage flat(64, 48, QImage::Format_RGB32);
    flat.fill(qRgb(10, 200, 30));
    QImage noise = flat;
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525 + 1013904223;
            noise.setPixel(x, y, 0xFF000000 | (seed >> 8));
        }
    const struct {
        QImage image;
        int frames;
        QByteArray signature;
    } cases[] = {{flat, 500, "CWS"}, {noise, 1, "FWS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature.toStdString());
        SwfMovie movie(c.image.size(), 12);
        movie.place(movie.addBitmapShape(movie.addBitmap(c.image), c.image.size()), 1, {0, 0});
        for (int i = 0; i < c.frames; ++i)
            movie.showFrame();
        const Movie m = readSwf(movie.bytes());
        ASSERT_TRUE(m.faults.empty()) << faults(m);
        EXPECT_EQ(m.signature, c.signature);
        EXPECT_EQ(m.frameRate, 12);
        EXPECT_EQ(m.stage, QRect(0, 0, 64 * 20, 48 * 20));
        EXPECT_EQ(m.frameCount, c.frames);
        EXPECT_EQ(rgb(m.pictures().front()), c.image);
        const std::vector<QPoint> rectangle = {{0, 0}, {1280, 0}, {1280, 960}, {0, 960}, {0, 0}};
        EXPECT_EQ(m.shapeOutline.at(m.frames.front().at(1).first), rectangle);
    }
    // The format counts frames in 16 bits.
    SwfMovie endless(flat.size(), 12);
    for (int i = 0; i <= SwfMovie::kMaxFrames; ++i)
        endless.showFrame();
    EXPECT_TRUE(endless.overflowed());
    EXPECT_EQ(endless.frameCount(), SwfMovie::kMaxFrames);
}

/*
 * Turns a play's animation frames into an SWF movie. The settings come either from the settings
 * table, or from the export options with the password and info address still taken from the table.
 * FlashMovieWriter holds each added frame back in pending_ until the next one arrives or finish()
 * is called, so that the last frame's delay can be chosen. write() then places the frame's bitmap
 * on one depth and shows it for as many movie frames as its delay lasts; with the first frame it
 * also lays out the button bar. flashMovie feeds a MovieFrameSource through the writer and reports
 * either the source's failure or the writer's.
 */
#include "flash_movie.h"

#include "export_options.h"

#include "../render/canvas.h"
#include "../store/data1.h"
#include "animated_gif.h"
#include "flash_buttons.h"
#include "md5_crypt.h"
#include "movie_frames.h"

#include <QUrl>
#include <algorithm>

namespace tactivo {

namespace {

constexpr int kCourtWidth = 289, kCourtHeight = 361;

int normalDelay(const MovieSettings& settings)
{
    // Clamped to at least 1 so the frame-rate and repeat divisions never divide by zero; a stored
    // 0 or negative delay counts as one hundredth of a second.
    return std::max(1, settings.normalDelay);
}

// The info button's address when it is a web page or a mail address; a movie
// on a web page must not run script from its settings.
QString webAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto"))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

MovieSettings movieSettings(const TData1& data)
{
    // "Swfbutto" supplies both the on/off flag and the colour; antiAlias keeps its default here.
    MovieSettings s;
    s.firstDelay = data.GetParam("Swffirst").number;
    s.normalDelay = data.GetParam("Swfnorma").number;
    s.sketchDelay = data.GetParam("Swfsketc").number;
    s.lastDelay = data.GetParam("Swflast").number;
    const ParamValue buttons = data.GetParam("Swfbutto");
    s.buttons = buttons.flag;
    s.buttonColour = buttons.number;
    s.password = data.GetParam("Swfpassw").text;
    s.infoAddress = data.GetParam("Swfinfou").text;
    return s;
}

MovieSettings movieSettingsOf(const ExportOptions& o, const TData1& data)
{
    // Only the password and the info address survive from the table; every other field is
    // overwritten from the options.
    MovieSettings s = movieSettings(data);
    s.firstDelay = o.swfFirstDelay;
    s.normalDelay = o.swfNormalDelay;
    s.sketchDelay = o.swfSketchDelay;
    s.lastDelay = o.swfLastDelay;
    s.buttons = o.swfButtons;
    s.buttonColour = o.swfButtonColour;
    s.antiAlias = o.swfSmooth;
    return s;
}

int movieFrameRate(const MovieSettings& settings)
{
    // Delays are in hundredths of a second: a normal delay of 10 gives 100/10 = 10 frames per
    // second, and a delay of 300 gives 0.33, which the max raises to 1.
    return std::max(1, rnd(100.0 / normalDelay(settings)));
}

QSize movieStage(const MovieSettings& settings)
{
    // With the bar the stage is 289 x (361 + 30) = 289 x 391; without it, the court alone.
    return {kCourtWidth, kCourtHeight + (settings.buttons ? FlashButtonPictures::kBarHeight : 0)};
}

int movieRepeats(const MovieSettings& settings, const AnimationFrame& frame, std::size_t index, std::size_t count)
{
    GifSettings delays;
    delays.firstDelay = settings.firstDelay;
    delays.normalDelay = normalDelay(settings);
    delays.sketchDelay = settings.sketchDelay;
    delays.lastDelay = settings.lastDelay;
    // The frame's delay is counted in normal delays. A first frame with delay 500 at normal 10 is
    // shown for 50 movie frames, and a delay shorter than the normal one still gets 1.
    return std::max(1, rnd(double(frameDelay(delays, frame, index, count)) / delays.normalDelay));
}

FlashMovieWriter::FlashMovieWriter(const MovieSettings& settings)
    : settings_(settings), movie_(movieStage(settings), movieFrameRate(settings))
{
    // Only a non-empty password protects the movie, using the md5Crypt hash of its UTF-8 bytes.
    if (!settings_.password.isEmpty())
        movie_.protect(md5Crypt(settings_.password.toUtf8()));
}

void FlashMovieWriter::add(AnimationFrame frame)
{
    // The held frame is written now. A count of written_ + 2 tells movieRepeats it is not the
    // last, since the new frame follows it.
    if (pending_)
        write(*pending_, movieRepeats(settings_, *pending_, written_, written_ + 2));
    pending_ = std::move(frame);
}

void FlashMovieWriter::write(const AnimationFrame& frame, int repeats)
{
    const int bitmap = movie_.addBitmap(frame.image);
    const int shape = movie_.addBitmapShape(bitmap, frame.image.size());
    // Each picture replaces the one before on the same depth, so the stage
    // holds one frame picture however long the movie.
    if (written_ > 0)
        movie_.remove(kFrameDepth);
    movie_.place(shape, kFrameDepth, {0, 0});
    // The stop button goes back to the last movie frame of the first picture
    // (frame indexes count from 0) and stays there.
    if (written_ == 0 && settings_.buttons)
        addButtonBar(repeats - 1);
    for (int i = 0; i < repeats; ++i)
        movie_.showFrame();
    ++written_;
}

void FlashMovieWriter::addButtonBar(int stopFrame)
{
    // The info button only stands on the bar when it leads somewhere.
    const QString info = webAddress(settings_.infoAddress);
    // With an empty address the pictures leave the info button off the bar, and the loop below
    // stops at Stop.
    const FlashButtonPictures pictures = MyFlashButtons(settings_.buttonColour, !info.isEmpty());
    const QPoint barAt(0, kCourtHeight);
    const int bar = movie_.addBitmapShape(movie_.addBitmap(pictures.bar), pictures.bar.size());
    movie_.place(bar, kBarDepth, barAt);
    // Indexed by the Button value, so this order must follow the enum: Play plays, Pause only
    // stops, Stop goes back and stops, Info opens the address in a new window.
    const std::vector<SwfAction> actions[] = {
        {SwfAction::play()},
        {SwfAction::stop()},
        {SwfAction::gotoFrame(stopFrame), SwfAction::stop()},
        {SwfAction::getUrl(info, "_blank")},
    };
    const int last = info.isEmpty() ? FlashButtonPictures::Stop : FlashButtonPictures::Info;
    for (int b = FlashButtonPictures::Play; b <= last; ++b) {
        int states[3];
        for (int s = 0; s < 3; ++s) {
            const QImage& picture = pictures.buttons[b][s];
            // One shape per state, in the Up, Over, Down order of the enum.
            states[s] = movie_.addBitmapShape(movie_.addBitmap(picture), picture.size());
        }
        const int button = movie_.addButton({states[0], states[1], states[2]}, actions[b]);
        // The buttons take depths 3 to 6 above the bar, each at its place on the bar shifted down
        // by the court height.
        movie_.place(button, kFirstButtonDepth + b,
                     barAt + FlashButtonPictures::position(FlashButtonPictures::Button(b)));
    }
}

QByteArray FlashMovieWriter::finish(QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    // Calling finish() without any add() fails instead of producing an empty movie.
    if (!pending_)
        return fail("The animation has no frames");
    // A count of written_ + 1 marks the held frame as the last, so it can be given the last
    // frame's delay.
    write(*pending_, movieRepeats(settings_, *pending_, written_, written_ + 1));
    pending_.reset();
    // Overflow is checked only once all frames are in.
    if (movie_.overflowed())
        return fail("The animation is too long for a movie");
    return movie_.bytes();
}

QByteArray flashMovie(TData1& data, RenderState& state, const AnimationModel& model, const MovieSettings& settings,
                      QString* error)
{
    MovieFrameSource frames(data, state, model, settings.antiAlias);
    FlashMovieWriter writer(settings);
    for (AnimationFrame frame; frames.next(frame);)
        writer.add(std::move(frame));
    // When the frame source fails, the writer's partial movie is discarded and finish() is never
    // called.
    if (frames.failed()) {
        if (error)
            *error = MovieFrameSource::failure();
        return {};
    }
    return writer.finish(error);
}

} // namespace tactivo

#pragma once
// Flash movies (SWF) of a play's animation: the frames of the animated GIF, each
// shown as long as its delay asks, and an optional bar of play, pause, stop and
// info buttons under the court.

#include "../animation/gif_frames.h"
#include "swf_writer.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tactivo {

struct MovieSettings {
    int firstDelay = 500;  // delays in 1/100 s, as the animated GIF's
    int normalDelay = 10;
    int sketchDelay = 300;
    int lastDelay = 500;
    bool buttons = true;          // the button bar under the court
    int buttonColour = 0x10D8FF;  // 0x00BBGGRR; 0 for none
    bool antiAlias = true;        // frames painted larger and halved down
    QString password;             // the editing password; empty: none, the movie is left open
    QString infoAddress;          // behind the info button (http, https or mailto); else the bar has no info button
};

// The movie settings the settings table keeps ("Swffirst", "Swfnorma",
// "Swfsketc", "Swflast", "Swfbutto", "Swfpassw", "Swfinfou").
MovieSettings movieSettings(const TData1& data);

struct ExportOptions;
// The movie settings of the export options' FLASH tab; the editing password and
// the info address come from the settings table.
MovieSettings movieSettingsOf(const ExportOptions& options, const TData1& data);

// Frames per second: one movie frame lasts the normal delay.
int movieFrameRate(const MovieSettings& settings);
// The stage in pixels: the court, and the bar under it.
QSize movieStage(const MovieSettings& settings);
// How many movie frames frame `index` of `count` is shown for: its delay (as the
// animated GIF gives it) in normal delays, at least 1.
int movieRepeats(const MovieSettings& settings, const AnimationFrame& frame, std::size_t index, std::size_t count);

// Builds the movie frame by frame, so a window can add each as it is painted.
class FlashMovieWriter {
public:
    // Display-list depths: the frames below the bar and its buttons.
    static constexpr int kFrameDepth = 1, kBarDepth = 2, kFirstButtonDepth = 3;

    explicit FlashMovieWriter(const MovieSettings& settings);

    // Adds the next frame (289 x 361). It is written when the next comes or at
    // finish(), once it is known whether it is the last.
    void add(AnimationFrame frame);
    bool hasFrames() const { return pending_.has_value(); }
    // The file; empty with a reason in `error` when it cannot be made.
    QByteArray finish(QString* error = nullptr);

private:
    void write(const AnimationFrame& frame, int repeats);
    void addButtonBar(int stopFrame);

    MovieSettings settings_;
    SwfMovie movie_;
    std::optional<AnimationFrame> pending_;
    std::size_t written_ = 0;
};

// The whole movie of the loaded play's animation `model`; empty with a reason in
// `error` when it cannot be made.
QByteArray flashMovie(TData1& data, RenderState& state, const AnimationModel& model, const MovieSettings& settings,
                      QString* error = nullptr);

} // namespace tactivo

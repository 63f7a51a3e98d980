#pragma once
// Animated GIF files of a play's animation.

#include "../animation/gif_frames.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

struct GifFileType;

namespace tactivo {

struct GifSettings {
    bool transparent = true;  // later frames store only what changed, the rest see-through
    int loops = 0;            // 0: endless; N: the animation plays N times
    int firstDelay = 500;     // delays in 1/100 s
    int normalDelay = 10;
    int sketchDelay = 300;
    int lastDelay = 500;
};

// The delay of frame `index` of `count`: the first and last delays win over the
// key-frame (sketch) delay, the last over the first.
int frameDelay(const GifSettings& settings, const AnimationFrame& frame, std::size_t index, std::size_t count);

struct ExportOptions;
class TData1;
struct RenderState;

// The GIF settings of the export options' GIF tab.
GifSettings gifSettingsOf(const ExportOptions& options);

// The animated GIF of the loaded play, painted by the animation engine (rotated
// players unsmoothed, as the animation shows them). A play too long to animate
// in full is noted in `notes`; empty with the reason in `error` when no file can be made.
QByteArray playAnimationGif(TData1& data, const RenderState& state, const GifSettings& settings, QString* error,
                            QStringList* notes);

// The GIF89a file of `frames`; empty with a reason in `error` when it cannot be made.
QByteArray animatedGif(const std::vector<AnimationFrame>& frames, const GifSettings& settings,
                       QString* error = nullptr);

// The same from frames painted as they are needed: `frames()` starts them from
// the first each time; they are gone through twice (the GIF's header needs the
// colours of them all) and only two are ever held at once.
QByteArray animatedGif(const std::function<FrameFeed()>& frames, const GifSettings& settings,
                       QString* error = nullptr);

// The first pass over the frames: how many, how large, and whether one palette
// holds all their colours and how many entries of it they use.
class GifSurvey {
public:
    explicit GifSurvey(const GifSettings& settings);
    // False (the reason in error()) when the frame does not match those before.
    bool add(const AnimationFrame& frame);
    std::size_t count() const { return count_; }
    const QString& error() const { return error_; }

private:
    friend class GifWriter;
    GifSettings settings_;
    QSize screen_;
    std::optional<QHash<QRgb, int>> shared_;  // none once the colours outgrow a palette
    int highest_ = 0;                          // the highest palette entry a frame uses
    QImage previous_;
    std::size_t count_ = 0;
    QString error_;
};

// The second pass: the same frames again, in the same order, each written to
// the file as it comes.
class GifWriter {
public:
    GifWriter(const GifSurvey& survey, const GifSettings& settings);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    bool add(const AnimationFrame& frame);
    // The file; empty with the reason in `error` when it could not be made.
    QByteArray finish(QString* error = nullptr);

private:
    GifSettings settings_;
    QSize screen_;
    std::optional<QHash<QRgb, int>> shared_;
    std::size_t count_;
    QString error_;
    QByteArray out_;
    GifFileType* gif_ = nullptr;
    QImage shown_;
    std::size_t written_ = 0;
};

} // namespace tactivo

#pragma once
// "Animation": makes the animated GIF of the loaded play, one frame per tick of
// its timer with the frame on show, then writes the file.

#include "publish/animated_gif.h"
#include "render/render_state.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QTimer;

namespace tactivo {

class FrontEnd;
class TData1;
struct RenderState;

class GifExportWindow : public QDialog {
    Q_OBJECT
public:
    GifExportWindow(TData1& data, RenderState& state, FrontEnd& frontEnd, GifSettings settings, QString output,
                    QWidget* parent = nullptr);
    ~GifExportWindow() override;

    // Whether the file was written.
    bool written() const { return written_; }
    QLabel* status() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void assemble();

    TData1& data_;
    RenderState state_;  // a copy: rotated players are painted unsmoothed here
    FrontEnd& front_;
    GifSettings settings_;
    QString output_;
    AnimationModel model_;
    std::unique_ptr<AnimationFrameProducer> producer_;
    std::vector<AnimationFrame> frames_;
    QLabel* preview_;
    QLabel* status_;
    QProgressBar* progress_;
    QTimer* timer_;
    bool written_ = false;
};

} // namespace tactivo

#pragma once
// "Export video": writes the video of the loaded play a few frames at a time,
// with a progress bar and a Cancel button; a cancelled video leaves no file.

#include "publish/video_export.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tactivo {

class FrontEnd;
class TData1;
struct RenderState;

class VideoExportWindow : public QDialog {
    Q_OBJECT
public:
    VideoExportWindow(TData1& data, const RenderState& state, FrontEnd& frontEnd, VideoSettings settings,
                      QString output, QWidget* parent = nullptr);
    ~VideoExportWindow() override;

    // Whether the file was written.
    bool written() const { return written_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Cancel, Escape or closing the window: the unfinished file goes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void work();
    void fail(const QString& error);

    TData1& data_;
    const RenderState& state_;
    FrontEnd& front_;
    VideoSettings settings_;
    QString output_;
    AnimationModel model_;
    std::unique_ptr<PlayVideoExport> video_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QTimer* timer_;
    bool written_ = false;
};

} // namespace tactivo

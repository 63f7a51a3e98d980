// The main window's export commands: pictures of the drawing, and the play,
// its category or the play list as documents the coach keeps.

#include "main_window.h"
#include "sequence_text_editor.h"

#include "publish/export_category_window.h"
#include "publish/animated_gif.h"
#include "publish/export_file_dialog.h"
#include "publish/export_options.h"
#include "publish/video_export_window.h"
#include "publish/export_quick_list_window.h"
#include "publish/image_export.h"
#include "publish/smooth_render.h"
#include "store/names.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTabWidget>

namespace tactivo {

// Writes the current sequence's picture to a file; the text being edited is taken into the play
// first, and a play with no sequences exports nothing.
void MainWindow::exportImage(double scale)
{
    Updatetext();
    if (data_.SequenceCount() == 0)
        return;
    // inMemory is bound to the member for this size, so 1.0 uses Antiexp2 and 2.0 uses Antiexp3;
    // the export may change factor.factor, and that value is written back so the next export of
    // the same size starts from it.
    int& inMemory = scale < 1.9 ? Antiexp2 : Antiexp3;
    SmoothingFactor factor{smoothingKey(scale), inMemory};
    ImageExport(this, data_, render_, front_, folders_.documents)
        .exportToFile(loadedPlay_, currentSequence_, scale, factor);
    inMemory = factor.factor;
}

void MainWindow::exportVideo()
{
    Updatetext();
    if (data_.SequenceCount() == 0)
        return;
    // The dialog opens in the folder kept as Imginit and offers the play's name passed through
    // removechars.
    const std::optional<ExportFile> file = chooseExportFile(
        this,
        {"Export video", {"MPEG-4 video (*.mp4)", "WebM video (*.webm)"}, {"mp4", "webm"},
         data_.GetParam("Imginit").text, removechars(loadedPlay_)},
        folders_.documents, front_);
    if (!file)
        return;
    QString path = file->path;
    // The filter decides the format of a name without a known suffix.
    if (!videoFormatOf(path))
        path += file->filter == 1 ? ".webm" : ".mp4";
    // The key frames stay as long as in the animated GIF the export window makes.
    const GifSettings gif = gifSettingsOf(loadExportOptions(data_));
    // Only the four delays carry over from the GIF settings; the rest of VideoSettings keeps its
    // defaults.
    VideoSettings settings;
    settings.firstDelay = gif.firstDelay;
    settings.normalDelay = gif.normalDelay;
    settings.sketchDelay = gif.sketchDelay;
    settings.lastDelay = gif.lastDelay;
    VideoExportWindow window(data_, render_, front_, settings, path, this);
    window.exec();
    // The chosen folder, with a trailing slash, is kept as Imginit for the next export dialog;
    // this runs however the export window was closed.
    data_.SetParam("Imginit", QFileInfo(path).absolutePath() + "/", true, 0);
}

void MainWindow::copyImage(bool double_)
{
    // Ctrl+I means italic where texts are edited.
    if (pages_->currentIndex() == EditText) {
        textEditor_->toggleItalic();
        return;
    }
    if (data_.SequenceCount() == 0)
        return;
    const double scale = double_ || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ? 2.0 : 1.0;
    int& inMemory = scale < 1.9 ? Antiexp2 : Antiexp3;
    SmoothingFactor factor{smoothingKey(scale), inMemory};
    ImageExport(this, data_, render_, front_, folders_.documents).copyToClipboard(currentSequence_, scale, factor);
    inMemory = factor.factor;
}

void MainWindow::Html1Click()
{
    Updatetext();
    if (loadedPlay_.isEmpty())
        return;
    // Exports the loaded play rather than what the boxes show; with no play loaded there is
    // nothing to export.
    TExportCategoryForm window(data_, files_, render_, front_, folders_.documents, help_, this);
    window.setPlay(loadedCategory_, loadedPlay_);
    withPlayStored([&] { window.exec(); });
}

void MainWindow::Category2Click()
{
    Updatetext();
    // Unlike the play export, the category comes from the category box rather than from the loaded
    // play.
    const QString category = categoryBox_->currentText();
    if (category.isEmpty())
        return;
    TExportCategoryForm window(data_, files_, render_, front_, folders_.documents, help_, this);
    window.setCategory(category);
    withPlayStored([&] { window.exec(); });
}

void MainWindow::Quicklist2Click()
{
    Updatetext();
    if (playList_.plays.empty())
        return;
    TExportQuickListForm window(data_, files_, render_, front_, folders_.documents, help_, this);
    // The play list's entries are handed over in their list order, together with the list's title.
    QList<ExportedPlay> plays;
    for (const auto& [category, play] : playList_.plays)
        plays.append(ExportedPlay{category, play});
    window.setList(plays, playList_.title);
    withPlayStored([&] { window.exec(); });
}

} // namespace tactivo

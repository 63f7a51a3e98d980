// The main window's picture commands.

#include "main_window.h"
#include "sequence_text_editor.h"

#include "publish/image_export.h"
#include "publish/smooth_render.h"

#include <QGuiApplication>
#include <QTabWidget>

namespace tactivo {

void MainWindow::exportImage(double scale)
{
    Updatetext();
    if (data_.SequenceCount() == 0)
        return;
    int& inMemory = scale < 1.9 ? Antiexp2 : Antiexp3;
    SmoothingFactor factor{smoothingKey(scale), inMemory};
    ImageExport(this, data_, render_, front_, folders_.documents)
        .exportToFile(loadedPlay_, currentSequence_, scale, factor);
    inMemory = factor.factor;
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

} // namespace tactivo

#include "image_export.h"

#include "frontend.h"
#include "publish/image_files.h"
#include "publish/output_file.h"
#include "publish/smooth_render.h"
#include "render/render_state.h"
#include "store/data1.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tactivo {

namespace {

const QStringList kFilters = {"Windows Bitmap (*.bmp)", "Jpeg (*.jpg)", "Portable Network Graphics (*.png)"};
const QStringList kSuffixes = {"bmp", "jpg", "png"};

} // namespace

bool ImageExport::exportToFile(const QString& play, int sequence, double scale, SmoothingFactor& factor)
{
    QFileDialog dialog(parent_, scale >= 2 ? "Export image 200%" : "Export image");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(kFilters);
    dialog.setDefaultSuffix("bmp");
    const QString folder = data_.GetParam("Imginit").text;
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    dialog.selectFile(exportImageName(play, sequence) + ".bmp");
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(kSuffixes.value(kFilters.indexOf(filter), "bmp"));
    });

    QString path;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().first();
        const OutputCheck check = checkOutputFile(path, documents_, front_);
        if (check.result == OutputCheck::Cancel)
            return false;
        if (check.result == OutputCheck::Write)
            break;
        if (!check.suggestion.isEmpty()) {
            dialog.setDirectory(QFileInfo(check.suggestion).absolutePath());
            dialog.selectFile(QFileInfo(check.suggestion).fileName());
        }
    }
    // The filter decides the format of a name without a known suffix.
    std::optional<ImageFormat> format = imageFormatOf(path);
    if (!format) {
        const int index = kFilters.indexOf(dialog.selectedNameFilter());
        format = index == 1 ? ImageFormat::Jpeg : index == 2 ? ImageFormat::Png : ImageFormat::Bmp;
    }

    const QByteArray bytes = drawingPictureFile(data_, state_, sequence, scale, *format, factor);
    QString error;
    const bool written = writeImageFile(path, bytes, &error);
    if (!written)
        front_.message(MessageKind::Error, "Cannot write " + path + ": " + error);
    data_.SetParam("Imginit", QFileInfo(path).absolutePath() + "/", true, 0);
    return written;
}

void ImageExport::copyToClipboard(int sequence, double scale, SmoothingFactor& factor)
{
    QImage image;
    RenderForExport(image, data_, state_, sequence, scale, factor);
    QApplication::clipboard()->setImage(image);
}

} // namespace tactivo

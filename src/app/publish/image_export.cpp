/*
 * Writes the drawing of one sequence either to a picture file chosen in a save dialog or to the
 * clipboard. The dialog's filter picks the format only when the chosen name has no suffix that
 * imageFormatOf recognises. The folder of each chosen file is stored as "Imginit", and the next
 * dialog starts there.
 */
#include "image_export.h"

#include "export_file_dialog.h"

#include "frontend.h"
#include "publish/image_files.h"
#include "publish/smooth_render.h"
#include "render/render_state.h"
#include "store/data1.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>

namespace tactivo {

namespace {

// Entry i of kFilters, kSuffixes and kFormats must name the same format, since the filter index
// returned by the dialog selects from kFormats.
const QStringList kFilters = {"Windows Bitmap (*.bmp)", "Jpeg (*.jpg)", "Portable Network Graphics (*.png)",
                               "Scalable Vector Graphics (*.svg)"};
const QStringList kSuffixes = {"bmp", "jpg", "png", "svg"};
const ImageFormat kFormats[] = {ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::Svg};

} // namespace

bool ImageExport::exportToFile(const QString& play, int sequence, double scale, SmoothingFactor& factor)
{
    const std::optional<ExportFile> file =
        chooseExportFile(parent_,
                         {scale >= 2 ? "Export image 200%" : "Export image", kFilters, kSuffixes,
                          data_.GetParam("Imginit").text, exportImageName(play, sequence)},
                         documents_, front_);
    if (!file)
        return false;
    const QString path = file->path;
    // The filter decides the format of a name without a known suffix.
    std::optional<ImageFormat> format = imageFormatOf(path);
    if (!format)
        format = kFormats[std::clamp(file->filter, 0, int(std::size(kFormats)) - 1)];

    const QByteArray bytes = drawingPictureFile(data_, state_, sequence, scale, *format, factor);
    QString error;
    const bool written = writeImageFile(path, bytes, &error);
    if (!written)
        front_.message(MessageKind::Error, "Cannot write " + path + ": " + error);
    // The folder is remembered even when writing failed.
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

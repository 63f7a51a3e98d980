#include "image_files.h"

#include "../files/safe_save.h"
#include "../render/court.h"
#include "../render/render_state.h"
#include "../store/data1.h"
#include "../store/names.h"
#include "bmp_palette.h"
#include "drawing_colours.h"
#include "smooth_render.h"
#include "svg_drawing.h"

#include <QBuffer>
#include <QFileInfo>

namespace tactivo {

std::optional<ImageFormat> imageFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return ImageFormat::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return ImageFormat::Jpeg;
    if (suffix == QLatin1String("png"))
        return ImageFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ImageFormat::Svg;
    return std::nullopt;
}

QString exportImageName(const QString& play, int sequence)
{
    return removechars(play + QString::number(sequence));
}

bool DrawingHasCourtPicture(const TData1& data, const RenderState& state, int drawing)
{
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            return !p.tekst.isEmpty() && state.cache
                   && !state.cache->courtPictures.find(state.pluginFolders, p.tekst, p.Graphicnr, 1.0).isNull();
    return false;
}

QByteArray imageFileBytes(const QImage& image, ImageFormat format, const std::vector<int>& colours, bool keepDepth)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case ImageFormat::Jpeg:
        image.save(&buffer, "JPEG", 100);
        return bytes;
    case ImageFormat::Png:
    case ImageFormat::Svg:  // a picture has no shapes to draw: its PNG
        image.save(&buffer, "PNG");
        return bytes;
    case ImageFormat::Bmp:
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
        break;
    }
    const std::size_t n = colours.size();
    if (keepDepth || n > 256)
        return bytes;
    const QByteArray reduced = ReduceBmpPalette(bytes, colours, n > 16 ? 8 : 4);
    return reduced.isEmpty() ? bytes : reduced;
}

QByteArray drawingPictureFile(TData1& data, RenderState& state, int sequence, double scale, ImageFormat format,
                              SmoothingFactor& factor)
{
    if (format == ImageFormat::Svg)
        return drawingSvgFile(data, state, sequence, scale);
    QImage image;
    const bool smoothed = RenderForExport(image, data, state, sequence, scale, factor);
    const int drawing = data.GetDrawingnr(sequence);
    const bool keepDepth = smoothed || DrawingHasCourtPicture(data, state, drawing);
    return imageFileBytes(image, format, DrawingColours(data, state, drawing), keepDepth);
}

bool writeImageFile(const QString& path, const QByteArray& bytes, QString* error)
{
    return saveKeepingPrevious(path, bytes, QString(), error);
}

} // namespace tactivo

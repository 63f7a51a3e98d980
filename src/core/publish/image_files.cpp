/*
 * Turns rendered drawings into image-file bytes and writes them. The format follows the file
 * suffix, and JPEG is compressed through libjpeg-turbo. PNG gets an 8-bit palette when the picture
 * has at most 256 colours. BMP is reduced to 4 or 8 bits using the drawing's colour list, unless
 * smoothing or a court picture keeps the full depth. SVG is drawn as shapes instead of rendered,
 * and writeImageFile saves any of these bytes.
 */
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
#include <QHash>

#include <turbojpeg.h>
#include <memory>

namespace tactivo {

std::optional<ImageFormat> imageFormatOf(const QString& path)
{
    // Case does not matter, so "Play.JPEG" is Jpeg; an unknown or missing suffix gives nullopt.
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
    // The sequence number follows the play name directly, as in "Press3", before removechars is
    // applied.
    return removechars(play + QString::number(sequence));
}

bool DrawingHasCourtPicture(const TData1& data, const RenderState& state, int drawing)
{
    // Only the first Court part counts. It needs a name, a cache, and a picture the cache can
    // find.
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            return !p.tekst.isEmpty() && state.cache
                   && !state.cache->courtPictures.find(state.pluginFolders, p.tekst, p.Graphicnr, 1.0).isNull();
    return false;
}

QByteArray jpegBytes(const QImage& image, int quality)
{
    // Gives the compressor one known layout; a null image gives no bytes.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return {};
    // The handle is destroyed on every return.
    std::unique_ptr<void, int (*)(tjhandle)> jpeg(tjInitCompress(), tjDestroy);
    if (!jpeg)
        return {};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Format_RGB32 keeps each pixel as 0xFFRRGGBB, in memory B, G, R, X on
    // little-endian machines and X, R, G, B on big-endian ones.
    const int pixelFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    const int failed = tjCompress2(jpeg.get(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                                   pixelFormat, &out, &size, TJSAMP_444, std::clamp(quality, 1, 100),
                                   TJFLAG_ACCURATEDCT);
    QByteArray bytes;
    if (!failed && out)
        bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    // The buffer the compressor allocated is freed whether or not compression failed.
    tjFree(out);
    return bytes;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> index;
    QList<QRgb> table;
    // Collects the distinct colours; the outer condition stops the scan once a 257th is found.
    for (int y = 0; y < rgb.height() && table.size() <= 256; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (!index.contains(row[x])) {
                // The break leaves only this row; the outer loop's test ends the scan.
                if (table.size() == 256) {
                    table.append(row[x]);  // one too many: full colour
                    break;
                }
                index.insert(row[x], int(table.size()));
                table.append(row[x]);
            }
    }
    // More than 256 colours, or a null image, is saved as a full-colour PNG from the image as
    // given.
    if (table.size() > 256 || rgb.isNull()) {
        image.save(&buffer, "PNG");
        return bytes;
    }
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    // The resolution carries over to the palette image.
    indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
    indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        // Remembering the last colour spares a hash lookup on each pixel of a run of one colour.
        QRgb last = row[0];
        int at = index.value(last);
        for (int x = 0; x < rgb.width(); ++x) {
            if (row[x] != last) {
                last = row[x];
                at = index.value(last);
            }
            out[x] = uchar(at);
        }
    }
    indexed.save(&buffer, "PNG");
    return bytes;
}

QByteArray imageFileBytes(const QImage& image, ImageFormat format, const std::vector<int>& colours, bool keepDepth)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case ImageFormat::Jpeg:
        // JPEG files from here are always written at the highest quality.
        return jpegBytes(image, 100);
    case ImageFormat::Png:
    case ImageFormat::Svg:  // a picture has no shapes to draw: its PNG
        return pngBytes(image);
    case ImageFormat::Bmp:
        // Only BMP goes on to the palette reduction below.
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
        break;
    }
    const std::size_t n = colours.size();
    // A drawing that keeps its depth, or uses more than 256 colours, stays unreduced.
    if (keepDepth || n > 256)
        return bytes;
    // 8 bits for more than 16 colours, else 4, so 12 colours give a 4-bit file. An empty result
    // keeps the unreduced file.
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
    // A smoothed rendering or a court picture can hold colours outside the drawing's colour list,
    // so such a BMP is not reduced.
    const bool keepDepth = smoothed || DrawingHasCourtPicture(data, state, drawing);
    return imageFileBytes(image, format, DrawingColours(data, state, drawing), keepDepth);
}

bool writeImageFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Picture and page bytes alike go through saveKeepingPrevious.
    return saveKeepingPrevious(path, bytes, QString(), error);
}

} // namespace tactivo

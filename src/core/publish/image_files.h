#pragma once
// Picture files of a drawing: BMP (made small with the drawing's palette where
// that keeps every colour), JPEG at quality 100, PNG (with a palette where that
// keeps every colour), and the vector drawing as SVG.

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace tactivo {

class TData1;
struct RenderState;
struct SmoothingFactor;

enum class ImageFormat { Bmp, Jpeg, Png, Svg };

// The format a file name's suffix names (.bmp, .jpg, .jpeg, .png, .svg, any letter case).
std::optional<ImageFormat> imageFormatOf(const QString& path);

// The proposed file name: the play name and the sequence number, without the
// characters file names cannot hold ("a/b:c", 12 -> "abc12").
QString exportImageName(const QString& play, int sequence);

// Whether the drawing's court is a plug-in picture.
bool DrawingHasCourtPicture(const TData1& data, const RenderState& state, int drawing);

// A JPEG of `image` at `quality` (1..100) with the colour at full resolution
// (4:4:4): the usual halving of the colour blurs thin red and blue lines of a
// drawing into their surroundings. Empty when it cannot be made.
QByteArray jpegBytes(const QImage& image, int quality);

// A PNG of `image`: with a palette of exactly its colours when it has 256 or
// fewer, as a flat drawing has (a third of the size, pixel for pixel the same),
// else in full colour.
QByteArray pngBytes(const QImage& image);

// The bytes of the picture file. A BMP gets 4 bits per pixel for at most 16
// colours and 8 bits for at most 256, unless `keepDepth` (a supersampled picture,
// a court picture) or the drawing has more colours.
QByteArray imageFileBytes(const QImage& image, ImageFormat format, const std::vector<int>& colours, bool keepDepth);

// The picture file of the drawing of `sequence` at `scale` as every export makes
// it: supersampled with `factor` where that works, BMPs made small where that
// keeps every colour; an SVG drawn as shapes (`factor` plays no part).
QByteArray drawingPictureFile(TData1& data, RenderState& state, int sequence, double scale, ImageFormat format,
                              SmoothingFactor& factor);

// Writes the picture file atomically; false with a reason in `error` when it cannot be written.
bool writeImageFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace tactivo

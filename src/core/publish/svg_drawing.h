#pragma once
// The drawing of a sequence as an SVG file: courts, symbols, lines, shapes and
// frames as paths, texts as text, court plug-in pictures embedded as pictures.
// It is painted by the same painters as every picture, at the same size.

#include <QByteArray>

namespace tactivo {

class TData1;
struct RenderState;

// The SVG file of the drawing of `sequence` at `scale`: round(289 s) x
// round(361 s) pixels, as the picture at that scale.
QByteArray drawingSvgFile(TData1& data, RenderState& state, int sequence, double scale);

} // namespace tactivo

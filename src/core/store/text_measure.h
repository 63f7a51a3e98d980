#pragma once
// How much room a text part takes on the court. Selection, hit testing and
// flipping need the size of a text, but only the painter knows fonts: it hands
// its measurement to the store once at start (installTextMeasure), and the
// store asks through it.

#include "play_rows.h"

#include <QSize>

namespace tactivo {

// Width of the widest line and height of all lines of `text` at scale 1.
using TextMeasure = QSize (*)(const QString& text, const QString& fontName, int styleBits, int size);

void setTextMeasure(TextMeasure measure);

// The size of a text part (its text, font, style bits in `arrow`, size in
// `thickness`); an empty size while no measurement has been handed over.
QSize measureText(const PartRow& part);

} // namespace tactivo

#pragma once
// Which parts of a drawing are players, the label a coach reads on each, and
// where it stands: the centre of its 21 x 21 symbol box.

#include "store/play_rows.h"

#include <QPointF>

namespace tactivo {

// Player symbols: circles, squares, triangles, crosses with a number, chairs and
// figures; not the coach, the plain cross, balls or equipment.
bool isPlayerSymbol(const QString& type);
// The label the symbol shows: its own text of up to three characters, else the
// text of its label number; empty when the label is hidden ("##") or none.
QString playerLabel(const PartRow& part);
QPointF symbolCentre(const PartRow& part);
// The box corner that puts a symbol's centre at `centre`, rounded to whole units.
QPoint symbolCornerFor(QPointF centre);

} // namespace tactivo

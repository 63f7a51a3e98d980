#pragma once
// The palette pictures of the symbol table: one small picture per symbol code
// and label number, as the symbol pickers show them.

#include "render_state.h"

#include "../store/settings_rows.h"
#include "../store/table.h"

#include <vector>

namespace tactivo {

class TData1;

// Adds the palette picture of (graphicnr, type) to `table` unless it has one.
void make_graphic(Table<GraphRow>& table, const RenderState& state, int graphicnr, const QString& type);

// Fills `table` with every palette picture the program uses.
void checkplayers(Table<GraphRow>& table, const RenderState& state);

// Every palette picture, painted with the colour settings of `data`.
std::vector<GraphRow> makeSymbolPictures(const TData1& data);

} // namespace tactivo

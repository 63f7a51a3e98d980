#pragma once
// The colours the colour grids offer: the default colours, the colour settings,
// red and green, the colours being edited, and the colours the loaded play uses.

#include <QList>

namespace tactivo {

class TData1;

// The list in grid order. `working` (the court window's four colours) come after
// red and green. Negative values are left out, and a colour already among the
// first 256 entries is not added again.
QList<int> colorlist(const TData1& data, const QList<int>& working = {});

} // namespace tactivo

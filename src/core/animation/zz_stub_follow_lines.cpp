// TEMPORARY stand-in until the motion model lands.
#include "follow_lines.h"
#include "../store/sequence_ops.h"
namespace tactivo {
void MovePlayers(TData1& data, UndoLog&, const QString&, const QString&, int, int currentDrawing, int newDrawing)
{
    CopyCourtAndSymbols(data, currentDrawing, newDrawing);
}
} // namespace tactivo

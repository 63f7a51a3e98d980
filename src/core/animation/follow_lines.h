#pragma once
#include "../store/data1.h"
namespace tactivo {
class UndoLog;
void MovePlayers(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                 int currentDrawing, int newDrawing);
} // namespace tactivo

#pragma once
// The printed rotation sheet of a play: its six receive formations on one page
// in a 3 x 2 grid, each under its rotation number, with the faults of the
// rotational order marked on the picture and listed under it.

#include <QString>

namespace tactivo {

class PageFrame;
class TData1;
struct RenderState;

// Prints the sheet of the loaded play (category, play) from the frame's current
// position to the bottom of the page. `scale` is the pictures' scale; a
// `counting` run paints blank pictures. Plays without a rotation sheet get a line
// saying so.
void printRotationSheetPage(PageFrame& frame, TData1& data, RenderState& state, const QString& category,
                            const QString& play, double scale, bool counting);

} // namespace tactivo

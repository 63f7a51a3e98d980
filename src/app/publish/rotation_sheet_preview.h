#pragma once
// The printed rotation sheet of one play (its six receive formations on a page,
// faults marked) in the print preview, from where it goes to the printer or to
// a PDF file. It follows the print form the coach uses: the older form's paper
// and header text when that form is on, else the printer's paper and the
// header of "Prepare Print".

#include <QString>

class QWidget;

namespace tactivo {

class FrontEnd;
class TData1;
class TInterface1;
struct RenderState;

// Shows the sheet of the play as its file holds it; what went wrong is told.
void previewRotationSheet(QWidget* parent, TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                          const QString& documentsFolder, const QString& category, const QString& play);

} // namespace tactivo

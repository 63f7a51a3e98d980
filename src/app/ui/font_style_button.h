#pragma once
// The four toggle buttons of a font's style, each showing its own letter in
// its own style: bold "B", italic "I", underlined "U", struck-out "S"; and the
// sizes a font is offered in.

#include <QList>

class QString;
class QToolButton;
class QWidget;

namespace tactivo {

// Style `index`: 0 bold, 1 italic, 2 underline, 3 strike-out.
QToolButton* makeFontStyleButton(int index, QWidget* parent);

// The point sizes a font offers in the size boxes; the usual ones when it names none.
QList<int> fontSizesOf(const QString& face);

} // namespace tactivo

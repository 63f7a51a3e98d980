#pragma once
// The four toggle buttons of a font's style, each showing its own letter in
// its own style: bold "B", italic "I", underlined "U", struck-out "S".

class QToolButton;
class QWidget;

namespace tactivo {

// Style `index`: 0 bold, 1 italic, 2 underline, 3 strike-out.
QToolButton* makeFontStyleButton(int index, QWidget* parent);

} // namespace tactivo

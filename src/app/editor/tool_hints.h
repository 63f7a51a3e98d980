#pragma once
// What the drawing tools are called and what each expects of the pointer: the
// tool buttons' tooltips and the status bar's texts.

#include <QString>

namespace tactivo {

struct ToolHint {
    QString caption;  // the button's caption
    QString tooltip;  // the tool and its gesture
    QString armed;    // the status bar while the tool waits for its first click
    QString drawing;  // the status bar while a line or shape is being drawn
};

// The hint of a tool type ("loop", "pass", "poly", ...); an empty hint for an unknown type.
const ToolHint& toolHint(const QString& toolType);

// The status bar on "Edit Drawing" while no tool is down.
QString selectionHint();

// The tooltips of the three symbol pickers: offense, defense, other symbols.
QString pickerHint(int picker);

} // namespace tactivo

/*
 * Looks up the texts each drawing tool shows: its button caption, its tooltip, and the status-bar
 * line it shows before and during drawing. The table is a function-local static map, built on the
 * first call, and every hint is returned by reference into it. The line-drawing tools all share
 * one pattern produced by lineTool. For example, lineTool("Pass") gives the tooltip "Pass — click
 * points, right-click to finish".
 */
#include "tool_hints.h"

#include <QStringList>
#include <map>

namespace tactivo {

namespace {

// Builds a hint whose four texts all begin with `caption`, so the tools that draw lines differ
// only in their name.
ToolHint lineTool(const QString& caption)
{
    return {caption, caption + QString::fromUtf8(" \u2014 click points, right-click to finish"),
            caption + ": click where the line starts",
            caption + ": click the next point; right-click to finish the line at the last point clicked"};
}

} // namespace

const ToolHint& toolHint(const QString& toolType)
{
    // The key is the tool type and the value is the hint built from a caption. "loop" is shown as
    // "Run". Text has no drawing line because it is placed with a single click.
    static const std::map<QString, ToolHint> kHints{
        {"ellipse",
         {"Ellipse", QString::fromUtf8("Ellipse \u2014 click one corner, right-click at the opposite corner"),
          "Ellipse: click where one corner of its box goes",
          "Ellipse: move to the opposite corner and right-click there to finish"}},
        {"poly",
         {"Polygon", QString::fromUtf8("Polygon \u2014 click the corners, right-click to close"),
          "Polygon: click its first corner",
          "Polygon: click the next corner; right-click to close it back to the first corner"}},
        {"text",
         {"Text", QString::fromUtf8("Text \u2014 click where the text goes"),
          "Text: click where the text goes; its words and font are chosen in the window that opens", QString()}},
        {"fast", lineTool("Fast")},
        {"shot", lineTool("Shot")},
        {"screen", lineTool("Screen")},
        {"dribbel", lineTool("Dribble")},
        {"pass", lineTool("Pass")},
        {"loop", lineTool("Run")},
        {"back", lineTool("Back")},
    };
    // An empty hint kept in static storage, so the reference returned for an unknown type stays
    // valid for the caller.
    static const ToolHint kNone;
    const auto it = kHints.find(toolType);
    return it == kHints.end() ? kNone : it->second;
}

QString selectionHint()
{
    // Short enough for the status bar of the window at its designed size.
    return "Click a part to select it, Ctrl+click to add; Shift+drag selects an area; right-click: properties";
}

QString pickerHint(int picker)
{
    static const QStringList kHints{
        QString::fromUtf8("Offense players \u2014 drag a player onto the court; the next number comes up"),
        QString::fromUtf8("Defense players \u2014 drag a player onto the court; the next number comes up"),
        QString::fromUtf8("Balls and equipment \u2014 drag one onto the court"),
    };
    // QStringList::value gives an empty string for any index outside 0..2, so an unknown picker
    // gets no tooltip.
    return kHints.value(picker);
}

} // namespace tactivo

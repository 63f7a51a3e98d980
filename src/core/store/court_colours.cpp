/*
 * Finds the court part of each affected sequence's drawing, works out its new values from the
 * window's choice, and keeps only the parts that would change. When none change nothing is logged;
 * otherwise one undo entry is written first, then every collected change is applied.
 */
#include "court_colours.h"

#include "data1.h"
#include "drawing_ops.h"
#include "undo_log.h"

namespace tactivo {

namespace {

// Returns the first part, in ascending part number, whose type is Court in any letter case. A
// drawing without one yields nothing.
std::optional<PartRow> courtOf(const TData1& data, int drawing)
{
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type.compare("Court", Qt::CaseInsensitive) == 0)
            return p;
    return std::nullopt;
}

// A grey choice changes only the layout number and keeps every other value. A coloured choice also
// stores the four colours in the thickness, rotation, arrow and color fields.
kztype chosenValues(const PartRow& part, const CourtColourChoice& choice)
{
    kztype v = valuesOf(part);
    if (choice.grey) {
        v.Graphicnr = greyCourt(part.Graphicnr);
    } else {
        v.Graphicnr = colouredCourt(part.Graphicnr);
        v.thickness = choice.border;
        v.rotation = choice.court;
        v.arrow = choice.threepoi;
        v.color = choice.bucket;
    }
    return v;
}

bool differs(const PartRow& part, const kztype& v)
{
    return part.Graphicnr != v.Graphicnr || part.thickness != v.thickness || part.rotation != v.rotation ||
           part.arrow != v.arrow || part.color != v.color;
}

} // namespace

// Example: court 7 becomes 10 and court 12 becomes 13, while 3 stays 3.
int colouredCourt(int court)
{
    switch (court) {
    case 0: case 1: case 2: case 6: case 7: case 8:
        return court + 3;
    case 12:
        return 13;
    default:
        return court;
    }
}

int greyCourt(int court)
{
    switch (court) {
    case 3: case 4: case 5: case 9: case 10: case 11:
        return court - 3;
    case 13:
        return 12;
    default:
        return court;
    }
}

bool ApplyCourtColours(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                       bool wholePlay, const CourtColourChoice& choice)
{
    std::vector<int> sequences;
    if (wholePlay)
        data.SequenceDataSet1.forEach([&](const SequenceRow& s) { sequences.push_back(s.Sequence); });
    else
        sequences.push_back(sequence);
    struct Change {
        int drawing, partnr;
        kztype values;
    };
    std::vector<Change> changes;
    for (int s : sequences) {
        const int drawing = data.GetDrawingnr(s);
        if (const auto part = courtOf(data, drawing)) {
            const kztype v = chosenValues(*part, choice);
            if (differs(*part, v))
                changes.push_back({drawing, part->Partnr, v});
        }
    }
    if (changes.empty())
        return false;
    // A whole-play change is logged as all courts of the play. A single sequence is logged as one
    // change keyed by its court part, which is then the only entry in changes.
    if (wholePlay)
        undo.LogAllCourts(category, play, sequence);
    else
        undo.LogChange(category, play, sequence, 0, "colors", "Change", "Court", changes.front().partnr,
                       changes.front().drawing);
    for (const Change& c : changes)
        UpdatePart(data, c.drawing, c.partnr, c.values);
    return true;
}

} // namespace tactivo

#pragma once
// Court colours of a play: every black-and-white court layout has a coloured
// twin, and the court colour window writes its choice to the court of one
// sequence or of every sequence, as one undoable step.

#include <QString>

namespace tactivo {

class TData1;
class UndoLog;

// The coloured twin of a court (0 → 3, 6 → 9, 12 → 13); coloured courts stay.
int colouredCourt(int court);
// The black-and-white twin of a court (3 → 0, 9 → 6, 13 → 12); grey courts stay.
int greyCourt(int court);

// What the court colour window chose.
struct CourtColourChoice {
    bool grey = false;  // black-and-white court and players
    int border = 0, court = 0, threepoi = 0, bucket = 0;
    bool operator==(const CourtColourChoice&) const = default;
};

// Writes `choice` to the court part of `sequence`, or of every sequence when
// `wholePlay`, as one undo step: a grey choice switches the court to its
// black-and-white twin and leaves its colours; otherwise the court switches to
// its coloured twin and takes the four colours. Returns false (and records
// nothing) when no court part changes.
bool ApplyCourtColours(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                       bool wholePlay, const CourtColourChoice& choice);

} // namespace tactivo

#pragma once
// Where the net and the lines of each painted court layout lie, in drawing
// units, and which half of the picture belongs to which team: what the
// rotation rules measure against. Only the painted layouts with a net have a
// geometry; the courts without one and the pictures of court plug-ins (whose
// lines are unknown) have none.

#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace tactivo {

class TData1;

// One team's half, seen from that team's own court facing the net.
struct CourtHalf {
    bool netAcross = true;  // the net runs left to right on the picture (else top to bottom)
    double net = 0;         // the net line: y when across, x otherwise
    double endLine = 0;     // the team's own end line on the same axis
    double leftLine = 0;    // the team's left side line, on the other axis
    double rightLine = 0;

    // Distance from the net towards the own end line; negative beyond the net.
    double depthOf(QPointF p) const;
    // Distance from the left side line towards the right side line.
    double fromLeftOf(QPointF p) const;
    bool contains(QPointF p) const { return depthOf(p) > 0; }
    double length() const;  // net to end line
    double width() const;   // side line to side line
    // The point `depth` from the net and `fromLeft` from the left side line.
    QPointF at(double depth, double fromLeft) const;
};

struct CourtGeometry {
    int court = 0;
    // The first half is the one a drawing on this court is made for: the whole
    // half of a half court, the lower half of a full court, the left half when
    // the net runs lengthwise.
    std::array<CourtHalf, 2> halves;
};

// The geometry of painted court `court` (0 to 13); nothing without a net.
std::optional<CourtGeometry> courtGeometry(int court);

// The court of a drawing of the loaded play, or why its rotation cannot be checked.
struct DrawingCourt {
    std::optional<CourtGeometry> geometry;
    QString whyNot;
};
DrawingCourt drawingCourtGeometry(const TData1& data, int drawing);

} // namespace tactivo

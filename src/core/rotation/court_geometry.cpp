#include "court_geometry.h"

#include "store/drawing_ops.h"

#include <cmath>

namespace tactivo {

double CourtHalf::depthOf(QPointF p) const
{
    const double along = netAcross ? p.y() : p.x();
    return endLine > net ? along - net : net - along;
}

double CourtHalf::fromLeftOf(QPointF p) const
{
    const double across = netAcross ? p.x() : p.y();
    return rightLine > leftLine ? across - leftLine : leftLine - across;
}

double CourtHalf::length() const
{
    return std::abs(endLine - net);
}

double CourtHalf::width() const
{
    return std::abs(rightLine - leftLine);
}

QPointF CourtHalf::at(double depth, double fromLeft) const
{
    const double along = net + (endLine > net ? depth : -depth);
    const double across = leftLine + (rightLine > leftLine ? fromLeft : -fromLeft);
    return netAcross ? QPointF(across, along) : QPointF(along, across);
}

namespace {

// The lines as the court painter draws them. Facing the net from the upper half
// means looking down the picture, so that team's left is the picture's right;
// facing it from the lower half, left is left. Across a lengthwise net, the
// left team's left is the top and the right team's left is the bottom.
CourtHalf netAcrossHalf(double net, double endLine, double leftLine, double rightLine)
{
    return {true, net, endLine, leftLine, rightLine};
}

CourtHalf netLengthwiseHalf(double net, double endLine, double leftLine, double rightLine)
{
    return {false, net, endLine, leftLine, rightLine};
}

} // namespace

std::optional<CourtGeometry> courtGeometry(int court)
{
    // The half courts show the other side only as far as the sidelines reach
    // beyond the net; its end line lies off the picture, a half's length away.
    switch (court) {
    case 0:
    case 3:  // net at the bottom (y = 271), end line y = 72, sidelines x = 43 and 243
        return CourtGeometry{court, {netAcrossHalf(271, 72, 243, 43), netAcrossHalf(271, 470, 43, 243)}};
    case 1:
    case 4:  // net at the top (y = 88), end line y = 290
        return CourtGeometry{court, {netAcrossHalf(88, 290, 43, 243), netAcrossHalf(88, -114, 243, 43)}};
    case 2:
    case 5:  // full court, net across at y = 180, end lines y = 35 and 324, sidelines x = 71 and 217
        return CourtGeometry{court, {netAcrossHalf(180, 324, 71, 217), netAcrossHalf(180, 35, 217, 71)}};
    case 6:
    case 9:  // full court with the net lengthwise at x = 144, between x = 71 and 217
        return CourtGeometry{court, {netLengthwiseHalf(144, 71, 35, 324), netLengthwiseHalf(144, 217, 324, 35)}};
    default:
        return std::nullopt;
    }
}

DrawingCourt drawingCourtGeometry(const TData1& data, int drawing)
{
    std::optional<PartRow> court;
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court")) {
            court = p;
            break;
        }
    if (!court)
        return {std::nullopt, "the drawing has no court"};
    if (!court->tekst.isEmpty())
        return {std::nullopt, "the court is a plug-in picture whose lines are not known, so the rotation is not "
                              "checked"};
    auto geometry = courtGeometry(court->Graphicnr);
    if (!geometry)
        return {std::nullopt, QString("court %1 shows no net").arg(court->Graphicnr)};
    return {geometry, {}};
}

} // namespace tactivo

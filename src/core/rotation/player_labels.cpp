/*
 * Tells player symbols from other drawing parts, reads the label each one shows, and converts
 * between a symbol's stored top-left corner and the centre that the rotation code measures.
 */
#include "player_labels.h"

#include "store/part_vocabulary.h"

#include <cmath>

namespace tactivo {

namespace {
constexpr double kSymbolHalf = 10.5;  // half of the 21-unit symbol box
}

bool isPlayerSymbol(const QString& type)
{
    return oneOf(type, {"Circle", "Dcircle", "Circlef", "Otriangl", "Triangle", "Triangf", "Osquare", "Dsquare",
                        "Ocross", "Ncross", "Ochair", "Dchair", "Opop", "Dpop"});
}

QString playerLabel(const PartRow& part)
{
    // Chairs and figures show only the label of their number.
    const bool ownText = !oneOf(part.Type, {"Ochair", "Dchair", "Opop", "Dpop"});
    const QString own = part.tekst.left(3);
    // Only a text of exactly "##" hides the label; a blank text falls back to the label number's
    // text.
    if (ownText && own == QLatin1String("##"))
        return {};
    if (ownText && !own.trimmed().isEmpty())
        return own.trimmed();
    return labeltext(part.Graphicnr);
}

QPointF symbolCentre(const PartRow& part)
{
    return {part.x1 + kSymbolHalf, part.y1 + kSymbolHalf};
}

QPoint symbolCornerFor(QPointF centre)
{
    // A centre of 100.3 gives corner 90, whose centre is 100.5.
    return {int(std::lround(centre.x() - kSymbolHalf)), int(std::lround(centre.y() - kSymbolHalf))};
}

} // namespace tactivo

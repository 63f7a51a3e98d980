#include "rotation_set_builder.h"

#include "player_labels.h"
#include "store/data1.h"
#include "store/drawing_ops.h"
#include "store/part_vocabulary.h"
#include "store/play_management.h"
#include "store/sequence_ops.h"

#include <array>

namespace tactivo {

namespace {

// The label number each lineup slot is drawn with. A label that is the text
// of a label number takes that number, so a lineup "1,2,3,..." looks as a coach
// draws it by hand; any other label is the symbol's own text on a number no
// other player of the lineup uses, since the animation follows a player from
// sequence to sequence by its number. The libero keeps 13, the number of the
// libero's disc.
std::array<int, 6> slotNumbers(const QStringList& lineup)
{
    std::array<int, 6> numbers{};
    QList<int> used{13};
    for (int i = 0; i < 6; ++i)
        for (int n = 1; n <= 17; ++n)
            if (n != 13 && sameLabel(labeltext(n), lineup.value(i)) && !used.contains(n)) {
                numbers[i] = n;
                used << n;
            }
    for (int i = 0; i < 6; ++i) {
        for (int n = 1; numbers[i] == 0 && n <= 18; ++n)
            if (!used.contains(n)) {
                numbers[i] = n;
                used << n;
            }
    }
    return numbers;
}

kztype playerSymbol(const QString& label, int number, int tag, QPointF centre)
{
    kztype v;
    v.Type = "Circle";
    v.level = partlevel(v.Type);
    v.y2 = 100;
    v.color2 = -1;
    v.tagnr = tag;
    v.Graphicnr = number;
    // The symbol's own text only where its number's label differs.
    v.tekst = sameLabel(labeltext(number), label) ? QString() : label;
    const QPoint corner = symbolCornerFor(centre);
    v.x1 = corner.x();
    v.y1 = corner.y();
    return v;
}

void drawFormation(TData1& data, int drawing, const CourtHalf& half, const RotationSheet& sheet,
                   const Formation& formation, int firstTag)
{
    const std::array<int, 6> numbers = slotNumbers(sheet.lineup);
    for (const FormationSpot& spot : formation) {
        const QString label = spot.libero ? sheet.libero : sheet.lineup.value(spot.slot - 1);
        // The libero keeps one tag of its own so the animation follows it from spot to spot.
        const int tag = firstTag + (spot.libero ? 6 : spot.slot - 1);
        const int number = spot.libero ? 13 : numbers[spot.slot - 1];
        AddPart(data, drawing, playerSymbol(label.trimmed(), number, tag,
                                            pointAtMetres(half, spot.at.depth, spot.at.fromLeft)));
    }
}

} // namespace

QString rotationSetProblem(const RotationSetRequest& request)
{
    if (request.sheet.system == RotationSystem::Free)
        return "a rotation set is built for a 5-1, 6-2 or 4-2 system";
    if (QString p = lineupProblem(request.sheet.lineup); !p.isEmpty())
        return p;
    if (QString p = liberoProblem(request.sheet.libero, request.sheet.lineup); !p.isEmpty())
        return p;
    if (!courtGeometry(request.court))
        return QString("court %1 shows no net").arg(request.court);
    if (!withRotationSheet(QString(), request.sheet))
        return "the rotation sheet does not fit the play's reserved field";
    return {};
}

RotationSetResult BuildRotationSet(TData1& data, const RotationSetRequest& request)
{
    RotationSetResult result;
    result.error = rotationSetProblem(request);
    if (!result.error.isEmpty())
        return result;
    const CourtGeometry court = *courtGeometry(request.court);
    const CourtHalf& half = court.halves[0];
    startNewPlay(data, request.court, QString());
    const int firstTag = 1;
    for (int rotation = 1; rotation <= 6; ++rotation) {
        for (ServePhase phase : {ServePhase::Receive, ServePhase::None}) {
            int sequence = data.SequenceCount();
            if (rotation > 1 || phase != ServePhase::Receive) {
                sequence = InsertSequenceAfter(data, request.category, request.play, sequence);
                kztype c;
                c.Type = "Court";
                c.Graphicnr = request.court;
                c.color2 = -1;
                AddPart(data, data.GetDrawingnr(sequence), c);
            }
            const Formation f = phase == ServePhase::Receive
                                    ? receiveFormation(request.sheet, request.reception, rotation)
                                    : afterServeFormation(request.sheet, rotation);
            drawFormation(data, data.GetDrawingnr(sequence), half, request.sheet, f, firstTag);
            auto row = data.SequenceDataSet1.find(sequence);
            row->Focus = QString("Rotation %1: %2").arg(rotation).arg(phase == ServePhase::Receive
                                                                            ? "serve receive"
                                                                            : "after the serve");
            data.SequenceDataSet1.update(sequence, *row);
            SetSequenceRotationMark(data, sequence, SequenceMark{rotation, phase});
        }
    }
    PlayInfo_type info;
    info.Category = request.category;
    info.Drillname = request.play;
    info.Nrplayers = request.sheet.libero.isEmpty() ? 6 : 7;
    info.Intro = QString("Rotation set: %1 system, %2 reception, lineup %3")
                     .arg(systemName(request.sheet.system))
                     .arg(request.reception == Reception::FivePassers ? QString("W")
                                                                       : receptionName(request.reception) + " passer")
                     .arg(request.sheet.lineup.join(", "));
    data.SetPlayInfo(request.category, request.play, info);
    SetPlayRotationSheet(data, request.category, request.play, request.sheet);
    result.ok = true;
    return result;
}

} // namespace tactivo

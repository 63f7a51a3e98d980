// The rotational order: the sheet and marks in the reserved fields, the court
// geometry of every layout with a net, the checker against a table of
// formations, Rotate with its undo step, and the rotation sets, which must be
// legal in every rotation under both rule sets and survive every file form.

#include "files/play_import.h"
#include "publish/play_print.h"
#include "rotation/base_positions.h"
#include "rotation/player_labels.h"
#include "rotation/rotate_players.h"
#include "rotation/rotation_set_builder.h"
#include "rotation/sequence_check.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "store/play_management.h"
#include "store/undo_log.h"
#include "test_support.h"

#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Lineup labels in slot order: slot n is kLineup[n - 1], so the middles M1 and M2 are slots 3 and
// 6.
const QStringList kLineup{"S", "O1", "M1", "OP", "O2", "M2"};

// A 5-1 sheet for kLineup with libero "L" standing in for slots 3 and 6, under the given rule set.
RotationSheet rotSheet(RuleSet rules = RuleSet::Current)
{
    return {RotationSystem::FiveOne, kLineup, "L", {3, 6}, rules};
}

// The six players of `rotation` at their base spots on `half` (metres may be
// overridden per position), as parts of one drawing.
struct RotDrawing {
    // The default member values are overwritten by the constructor's initialiser list.
    // courtGeometry must give a geometry for the court asked for.
    CourtGeometry court = *courtGeometry(1);
    int half = 0;
    // The rotation decides which slot stands at each position through slotAtPosition.
    int rotation = 1;
    std::vector<PartRow> parts;

    // Places all six players: position p gets the player of slot slotAtPosition(p, rotation) at
    // that position's base spot, in order of position 1 to 6.
    RotDrawing(int courtNumber = 1, int halfIndex = 0, int rotationNumber = 1)
        : court(*courtGeometry(courtNumber)), half(halfIndex), rotation(rotationNumber)
    {
        for (int p = 1; p <= 6; ++p)
            place(kLineup.at(slotAtPosition(p, rotation) - 1), baseMetres(p));
    }
    // Adds a Circle part labelled `label` whose centre falls on `at` in this half. Part numbers
    // count up from 2 in order of placing.
    void place(const QString& label, Metres at)
    {
        PartRow part;
        part.Type = "Circle";
        part.Partnr = int(parts.size()) + 2;
        part.tekst = label;
        part.y2 = 100;
        // The point is turned into the symbol's corner because a part stores its top-left corner,
        // not its centre.
        const QPoint corner = symbolCornerFor(pointAtMetres(court.halves[half], at.depth, at.fromLeft));
        part.x1 = qint16(corner.x());
        part.y1 = qint16(corner.y());
        parts.push_back(part);
    }
    // Finds the part of the player whose slot stands at `position` in this rotation. It throws
    // once that player has been removed.
    PartRow& atPosition(int position)
    {
        const QString label = kLineup.at(slotAtPosition(position, rotation) - 1);
        for (PartRow& p : parts)
            if (p.tekst == label)
                return p;
        throw std::runtime_error("no such player");
    }
    // Moves that player so its centre lands on `at`; the label and part number stay.
    void moveTo(int position, Metres at)
    {
        PartRow& p = atPosition(position);
        const QPoint corner = symbolCornerFor(pointAtMetres(court.halves[half], at.depth, at.fromLeft));
        p.x1 = qint16(corner.x());
        p.y1 = qint16(corner.y());
    }
    // Removes every part with this label, so a duplicate placed earlier goes too.
    void remove(const QString& label)
    {
        std::erase_if(parts, [&](const PartRow& p) { return p.tekst == label; });
    }
    // Checks the drawing against the sheet for this rotation and phase, naming the half the
    // players stand on.
    RotationCheck check(const RotationSheet& sheet, ServePhase phase = ServePhase::Receive) const
    {
        return checkRotation(parts, court, sheet, {rotation, phase}, half);
    }
};

// Fault texts let the cases compare whole messages, positions and labels included.
QStringList rotFaults(const RotationCheck& check)
{
    QStringList out;
    for (const RotationFault& f : check.faults)
        out << faultText(f);
    return out;
}

} // namespace

TEST(RotationSheet, SheetAndMarkTravelInTheReservedFieldsBesideOtherText)
{
    const RotationSheet sheet = rotSheet(RuleSet::Classic);
    // The sheet block must fit beside an empty text, a plain note and a braced text that is not a
    // block of ours.
    for (const QString& other : {QString(), QString("kept note"), QString("{not ours}")}) {
        const auto field = withRotationSheet(other, sheet);
        ASSERT_TRUE(field) << other.toStdString();
        // The field holds kReservedFieldWidth characters at most.
        EXPECT_LE(field->size(), kReservedFieldWidth);
        EXPECT_TRUE(field->endsWith(other));
        EXPECT_EQ(readRotationSheet(*field), sheet);
        // Writing again replaces the block, removing it gives the other text back.
        EXPECT_EQ(withRotationSheet(*field, sheet), field);
        EXPECT_EQ(withRotationSheet(*field, std::nullopt), other);
    }
    // A mark is written before the other text too, which stays at the end.
    const SequenceMark mark{4, ServePhase::Serve};
    const auto extra2 = withSequenceMark("coach's note", mark);
    ASSERT_TRUE(extra2);
    EXPECT_EQ(readSequenceMark(*extra2), mark);
    EXPECT_TRUE(extra2->endsWith("coach's note"));

    // No room beside a long text: refused, the text untouched by the caller.
    EXPECT_FALSE(withRotationSheet(QString(45, 'x'), sheet));
    // A later version's block is neither read nor overwritten.
    EXPECT_FALSE(readSequenceMark("{R2|3r|more}"));
    // A block whose version is not 1 is not overwritten, so the caller gets nothing to write.
    EXPECT_FALSE(withSequenceMark("{R2|3r|more}", mark));
}

TEST(RotationSheet, ADamagedBlockIsNoSheetAndNoMark)
{
    // Each of these is refused as a mark: rotation 7 or 0, an unknown or doubled phase letter, a
    // missing phase, a missing brace or separator, an empty field, and a version that is 0, not a
    // number or missing.
    const QStringList damagedMarks{"{R1|7r}", "{R1|0r}", "{R1|3x}", "{R1|3}", "{R1|3rr}", "{R1|3r", "{Rx|3r}",
                                   "{R1 3r}", "R1|3r}", "{R0|3r}", "", "{R1|}", "{R|3r}"};
    for (const QString& field : damagedMarks)
        EXPECT_FALSE(readSequenceMark(field)) << field.toStdString();
    // Each of these is refused as a sheet: five players, a label twice, an unknown system or rule
    // letter, libero slots that do not fit, an overlong label, and a block without its closing
    // separator.
    const QStringList damagedSheets{"{R1|51|i|S,O1,M1,OP,O2}", "{R1|51|i|S,O1,M1,OP,O2,O2|}",
                                    "{R1|99|i|S,O1,M1,OP,O2,M2|}", "{R1|51|z|S,O1,M1,OP,O2,M2|}",
                                    "{R1|51|i|S,O1,M1,OP,O2,M2|L:9}", "{R1|51|i|S,O1,M1,OP,O2,M2|S:3}",
                                    "{R1|51|i|S,O1,M1,OP,O2,LONG|}", "{R1|51|i|S,O1,M1,OP,O2,M2}"};
    for (const QString& field : damagedSheets)
        EXPECT_FALSE(readRotationSheet(field)) << field.toStdString();
    // A damaged block of this version is replaced when a sheet is written; the rest stays.
    const auto repaired = withSequenceMark("{R1|9q}note", SequenceMark{2, ServePhase::Receive});
    ASSERT_TRUE(repaired);
    // Rotation 2 in receive is written as "2r" in place of the damaged block.
    EXPECT_EQ(*repaired, "{R1|2r}note");
}

TEST(RotationCheck, FormationTable)
{
    struct Case {
        const char* name;
        std::function<void(RotDrawing&)> change;
        ServePhase phase;
        RuleSet rules;
        QStringList faults;
    };
    // Spots in metres, as depth from the net and distance from the left line: front4 lies in the
    // front row and back5 behind it on the same line.
    const Metres front4{2.0, 1.5}, back5{6.5, 1.5};
    // Each case changes the base formation and lists the exact faults it must give. Under Current
    // rules a serving team is not checked. Under Classic only the server is exempt. With
    // ServePhase::None nobody is checked.
    const std::vector<Case> cases = {
        {"base spots", [](RotDrawing&) {}, ServePhase::Receive, RuleSet::Current, {}},
        {"4-5 broken", [&](RotDrawing& d) { d.moveTo(4, {back5.depth + 0.5, front4.fromLeft}); },
         ServePhase::Receive, RuleSet::Current, {"OP (position 4) and O2 (position 5): front-back"}},
        {"3-6 broken", [](RotDrawing& d) { d.moveTo(3, {7.5, 4.5}); }, ServePhase::Receive, RuleSet::Current,
         {"M1 (position 3) and M2 (position 6): front-back"}},
        {"2-1 broken", [](RotDrawing& d) { d.moveTo(2, {7.5, 7.5}); }, ServePhase::Receive, RuleSet::Current,
         {"O1 (position 2) and S (position 1): front-back"}},
        {"4-3 broken", [](RotDrawing& d) { d.moveTo(4, {2.0, 5.0}); }, ServePhase::Receive, RuleSet::Current,
         {"OP (position 4) and M1 (position 3): left-right"}},
        {"3-2 broken", [](RotDrawing& d) { d.moveTo(3, {2.0, 8.0}); }, ServePhase::Receive, RuleSet::Current,
         {"M1 (position 3) and O1 (position 2): left-right"}},
        {"5-6 broken", [](RotDrawing& d) { d.moveTo(5, {6.5, 5.0}); }, ServePhase::Receive, RuleSet::Current,
         {"O2 (position 5) and M2 (position 6): left-right"}},
        {"6-1 broken", [](RotDrawing& d) { d.moveTo(6, {6.5, 8.0}); }, ServePhase::Receive, RuleSet::Current,
         {"M2 (position 6) and S (position 1): left-right"}},
        {"front and back level",
         [](RotDrawing& d) {
             d.moveTo(4, {4.0, 1.5});
             d.moveTo(5, {4.0, 1.5});
         },
         ServePhase::Receive, RuleSet::Current, {}},
        {"left and right level", [](RotDrawing& d) { d.moveTo(4, {2.0, 4.5}); }, ServePhase::Receive,
         RuleSet::Current, {}},
        {"server exempt (classic)", [](RotDrawing& d) { d.moveTo(1, {9.6, 0.5}); }, ServePhase::Serve,
         RuleSet::Classic, {}},
        {"server not drawn (classic)", [](RotDrawing& d) { d.remove("S"); }, ServePhase::Serve, RuleSet::Classic,
         {}},
        {"serving team overlaps (classic)", [](RotDrawing& d) { d.moveTo(3, {7.5, 4.5}); }, ServePhase::Serve,
         RuleSet::Classic, {"M1 (position 3) and M2 (position 6): front-back"}},
        {"serving team overlaps (2025)", [](RotDrawing& d) { d.moveTo(3, {7.5, 4.5}); }, ServePhase::Serve,
         RuleSet::Current, {}},
        {"receiving server is held", [](RotDrawing& d) { d.moveTo(1, {6.5, 0.5}); }, ServePhase::Receive,
         RuleSet::Classic,
         {"M2 (position 6) and S (position 1): left-right"}},
        {"libero for the back-row middle",
         [](RotDrawing& d) {
             d.remove("M2");
             d.place("L", {6.5, 4.5});
         },
         ServePhase::Receive, RuleSet::Current, {}},
        {"libero in front of the middle it stands behind",
         [](RotDrawing& d) {
             d.remove("M2");
             d.place("L", {1.0, 4.5});
         },
         ServePhase::Receive, RuleSet::Current, {"M1 (position 3) and L (position 6): front-back"}},
        {"missing player", [](RotDrawing& d) { d.remove("O1"); }, ServePhase::Receive, RuleSet::Current,
         {"O1 (position 2) missing"}},
        {"player twice", [](RotDrawing& d) { d.place("O1", {4.0, 8.0}); }, ServePhase::Receive, RuleSet::Current,
         {"O1 (position 2) stands twice"}},
        {"after the serve nobody is held",
         [](RotDrawing& d) { d.moveTo(3, {7.5, 4.5}); }, ServePhase::None, RuleSet::Classic, {}},
    };
    // Every case starts again from the base spots of rotation 1 on court 1.
    for (const Case& c : cases) {
        RotDrawing d;
        c.change(d);
        const RotationCheck check = d.check(rotSheet(c.rules), c.phase);
        EXPECT_EQ(rotFaults(check), c.faults) << c.name;
    }
    // The tolerance: one unit apart is level, a little more is a fault.
    for (const auto& [apart, faulty] : {std::pair{1.0, false}, std::pair{2.0, true}}) {
        RotDrawing d(2);  // a full court, where a unit is well under a metre's tenth
        PartRow& four = d.atPosition(4);
        const PartRow three = d.atPosition(3);
        // Court 2's lower half faces up: its left is the picture's left, so 4 must have the smaller x.
        four.x1 = qint16(three.x1 + apart);
        EXPECT_EQ(!d.check(rotSheet()).legal(), faulty) << apart;
    }
}

// Every court with a net, from either half and in each rotation: the base spots are legal, the
// half is found from the drawing, and one step out of place gives exactly one fault.
TEST(RotationCheck, EveryCourtWithANetFromBothHalves)
{
    for (int court : {0, 1, 2, 3, 4, 5, 6, 9}) {
        for (int half : {0, 1}) {
            for (int rotation = 1; rotation <= 6; ++rotation) {
                RotDrawing d(court, half, rotation);
                EXPECT_TRUE(d.check(rotSheet()).legal()) << court << "/" << half << "/" << rotation;
                EXPECT_EQ(sideHalf(d.parts, d.court, rotSheet()), half) << court << "/" << half;
                // Position 4 stepping over to the right of 3 is caught however the court is turned.
                d.moveTo(4, {2.0, 5.5});
                EXPECT_EQ(d.check(rotSheet()).faults.size(), 1u) << court << "/" << half << "/" << rotation;
            }
        }
    }
    // These court numbers, a negative one included, have no geometry at all.
    for (int court : {7, 8, 10, 11, 12, 13, 14, -1})
        EXPECT_FALSE(courtGeometry(court)) << court;
}

TEST(RotationCheck, APlugInCourtOrOneWithoutANetIsNotChecked)
{
    // A drawing whose court comes from a plug-in, or whose court has no net, gets no geometry, and
    // the reason says why. Court 5 does have one.
    TData1 data;
    startNewPlay(data, 0, "Beach1");
    EXPECT_FALSE(drawingCourtGeometry(data, data.GetDrawingnr(1)).geometry);
    EXPECT_TRUE(drawingCourtGeometry(data, data.GetDrawingnr(1)).whyNot.contains("plug-in"));
    startNewPlay(data, 12, {});
    EXPECT_TRUE(drawingCourtGeometry(data, data.GetDrawingnr(1)).whyNot.contains("no net"));
    startNewPlay(data, 5, {});
    EXPECT_TRUE(drawingCourtGeometry(data, data.GetDrawingnr(1)).geometry);
}

// Every system, reception and court, with and without a libero, must build twelve sequences. Each
// reception must be legal in its rotation.
TEST(RotationSets, LegalInEveryRotationUnderBothRuleSets)
{
    for (RotationSystem system : {RotationSystem::FiveOne, RotationSystem::SixTwo, RotationSystem::FourTwo}) {
        for (Reception reception : {Reception::FivePassers, Reception::FourPassers, Reception::ThreePassers}) {
            for (const QString& libero : {QString("L"), QString()}) {
                for (int court : {0, 1, 2, 6}) {
                    TData1 data;
                    RotationSetRequest request{"Rotations", "Set", {system, kLineup, libero, {}, RuleSet::Current},
                                               reception, court};
                    if (!libero.isEmpty())
                        request.sheet.liberoReplaces = {3, 6};
                    const QString what = systemName(system) + " " + receptionName(reception) + " " + libero + " " +
                                         QString::number(court);
                    ASSERT_TRUE(BuildRotationSet(data, request).ok) << what.toStdString();
                    // Two sequences per rotation: the odd one is the reception and the even one
                    // the formation after it.
                    ASSERT_EQ(data.SequenceCount(), 12);
                    for (RuleSet rules : {RuleSet::Current, RuleSet::Classic}) {
                        RotationSheet sheet = request.sheet;
                        sheet.rules = rules;
                        for (int s = 1; s <= 12; ++s) {
                            const auto mark = SequenceRotationMark(data, s);
                            ASSERT_TRUE(mark);
                            // Worked: sequence 7 gives (7 + 1) / 2 = rotation 4.
                            EXPECT_EQ(mark->rotation, (s + 1) / 2);
                            // Odd sequences are marked Receive; even ones carry no phase.
                            EXPECT_EQ(mark->phase, s % 2 ? ServePhase::Receive : ServePhase::None);
                            // The reception is held under both rule sets, and so is the
                            // same formation checked as a serve under the earlier rules.
                            for (ServePhase phase : {ServePhase::Receive, ServePhase::Serve}) {
                                // Only reception sequences are checked. Each is checked both as a
                                // reception and as a serve.
                                if (mark->phase != ServePhase::Receive)
                                    continue;
                                const auto court = drawingCourtGeometry(data, data.GetDrawingnr(s));
                                const RotationCheck check =
                                    checkRotation(data.DrawingParts(data.GetDrawingnr(s)), *court.geometry, sheet,
                                                  {mark->rotation, phase});
                                EXPECT_TRUE(check.legal())
                                    << what.toStdString() << " seq " << s << ": "
                                    << rotFaults(check).join("; ").toStdString();
                                // Built sets always stand on the first half.
                                EXPECT_EQ(check.half, 0);
                            }
                        }
                    }
                }
            }
        }
    }
}

// After each reception the setter must be near the net, all six players drawn and the libero on.
TEST(RotationSets, TheSetterReachesTheTargetAndTheLiberoComesIn)
{
    TData1 data;
    RotationSetRequest request{"Rotations", "Set", rotSheet(), Reception::FivePassers, 1};
    ASSERT_TRUE(BuildRotationSet(data, request).ok);
    const CourtHalf half = courtGeometry(1)->halves[0];
    for (int rotation = 1; rotation <= 6; ++rotation) {
        // The even sequence of each rotation holds the formation after the reception.
        const int after = data.GetDrawingnr(2 * rotation);
        bool setterAtNet = false, libero = false;
        int players = 0;
        for (const PartRow& p : data.DrawingParts(after)) {
            if (!isPlayerSymbol(p.Type))
                continue;
            ++players;
            // "Near the net" means depth under 1.5 ninths of the half's length, which is 1.5 m on
            // a 9 m half.
            if (playerLabel(p) == "S" && half.depthOf(symbolCentre(p)) < 1.5 * half.length() / 9)
                setterAtNet = true;
            libero |= playerLabel(p) == "L";
        }
        EXPECT_EQ(players, 6) << rotation;
        EXPECT_TRUE(setterAtNet) << rotation;
        EXPECT_TRUE(libero) << rotation;
    }
    // The animation follows a player by its label number: no two players share one,
    // even where a custom label sits beside a lineup of numbers.
    for (const QStringList& lineup : {QStringList{"3", "X1", "M1", "1", "S", "L2"}, kLineup}) {
        TData1 numbered;
        RotationSetRequest r{"Rotations", "Numbers", {RotationSystem::SixTwo, lineup, "L", {3, 6}, RuleSet::Current},
                             Reception::ThreePassers, 1};
        ASSERT_TRUE(BuildRotationSet(numbered, r).ok);
        for (int s = 1; s <= 12; ++s) {
            QList<int> numbers;
            QStringList labels;
            for (const PartRow& p : numbered.DrawingParts(numbered.GetDrawingnr(s)))
                if (isPlayerSymbol(p.Type)) {
                    // Graphicnr must be unique within each drawing.
                    EXPECT_FALSE(numbers.contains(p.Graphicnr)) << s << " " << p.Graphicnr;
                    numbers << p.Graphicnr;
                    labels << playerLabel(p);
                }
            for (const QString& l : labels)
                EXPECT_TRUE(lineup.contains(l) || l == "L") << l.toStdString();
        }
        EXPECT_TRUE(checkSequenceRotation(numbered, 1, r.sheet).check.legal());
    }
    // Bad requests are refused with a reason.
    for (auto change : std::vector<std::function<void(RotationSetRequest&)>>{
             [](RotationSetRequest& r) { r.sheet.lineup.removeLast(); },
             [](RotationSetRequest& r) { r.sheet.lineup[1] = "s"; },
             [](RotationSetRequest& r) { r.sheet.libero = "M1"; },
             [](RotationSetRequest& r) { r.court = 12; },
             [](RotationSetRequest& r) { r.sheet.system = RotationSystem::Free; },
             [](RotationSetRequest& r) { r.sheet.lineup[0] = "A|B"; }}) {
        RotationSetRequest bad = request;
        change(bad);
        EXPECT_FALSE(rotationSetProblem(bad).isEmpty());
    }
}

TEST(Rotate, MovesTheLineupOnAsOneUndoStep)
{
    TData1 data;
    UndoLog undo(data);
    // The set is built on court 2 so the rotation runs on a full court.
    RotationSetRequest request{"Rotations", "Turn", rotSheet(), Reception::FivePassers, 2};
    ASSERT_TRUE(BuildRotationSet(data, request).ok);
    const int drawing = data.GetDrawingnr(1);
    const std::vector<PartRow> before = data.DrawingParts(drawing);
    // Snapshots every part's label and corner, so undo can be compared exactly.
    const auto positions = [&] {
        QStringList out;
        for (const PartRow& p : data.DrawingParts(drawing))
            out << QString("%1@%2,%3").arg(playerLabel(p)).arg(p.x1).arg(p.y1);
        return out;
    };
    const QStringList start = positions();
    SequenceMark mark = *SequenceRotationMark(data, 1);
    // Six turns run through all rotations. Each turn reports the rotation it came from, moves the
    // mark on, keeps the formation legal and adds one undo step.
    for (int step = 1; step <= 6; ++step) {
        const RotateResult r = RotateSequence(data, undo, "Rotations", "Turn", 1, request.sheet);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.fromRotation, mark.rotation);
        mark.rotation = nextRotation(mark.rotation);
        EXPECT_EQ(SequenceRotationMark(data, 1)->rotation, mark.rotation);
        const SequenceCheck check = checkSequenceRotation(data, 1, request.sheet);
        ASSERT_TRUE(check.ok);
        EXPECT_TRUE(check.check.legal()) << step << ": " << rotFaults(check.check).join("; ").toStdString();
        // The last undo number equals the turns made so far, so each turn is one step.
        EXPECT_EQ(undo.LastUndoNr("Rotations", "Turn", 1), step);
    }
    // Each rotation is one step: six undos bring every player back.
    for (int step = 6; step >= 1; --step)
        undo.UndoRange("Rotations", "Turn", 1, step, step);
    // After six undos every label stands at its starting corner again.
    EXPECT_EQ(positions(), start);
}

TEST(Rotate, TheLiberoGoesOutWhenItsMiddleReachesTheFrontRow)
{
    TData1 data;
    UndoLog undo(data);
    // Court 1 with no plug-in, and an empty first drawing.
    startNewPlay(data, 1, {});
    const CourtHalf half = courtGeometry(1)->halves[0];
    // Rotation 2: M2 (slot 6) would be at 5, where the libero stands in for it.
    for (int p = 1; p <= 6; ++p) {
        // Parts are built by hand, with Graphicnr set to the slot number and slot 6 drawn as the
        // libero.
        const int slot = slotAtPosition(p, 2);
        kztype v;
        v.Type = "Circle";
        v.Graphicnr = slot;
        v.tekst = slot == 6 ? "L" : kLineup.at(slot - 1);
        const QPoint corner = symbolCornerFor(basePosition(half, p));
        v.x1 = corner.x();
        v.y1 = corner.y();
        AddPart(data, data.GetDrawingnr(1), v);
    }
    // The mark tells the checker and the rotate step which rotation and phase the drawing shows.
    SetSequenceRotationMark(data, 1, SequenceMark{2, ServePhase::Receive});
    // The hand-built formation must be legal before the turn, so the check after it tests only the
    // rotation.
    ASSERT_TRUE(checkSequenceRotation(data, 1, rotSheet()).check.legal());
    ASSERT_TRUE(RotateSequence(data, undo, "C", "P", 1, rotSheet()).ok);
    // Rotation 3: M2 comes back on at 4, the libero goes in for M1 at 1.
    const SequenceCheck check = checkSequenceRotation(data, 1, rotSheet());
    EXPECT_TRUE(check.check.legal()) << rotFaults(check.check).join("; ").toStdString();
    // atPosition is zero-based, so index 3 is position 4 and index 0 is position 1.
    EXPECT_EQ(check.check.atPosition[3]->label, "M2");
    EXPECT_TRUE(check.check.atPosition[0]->libero);
}

// A rotation set with a Classic sheet and another program's note must keep its sheet, marks and
// note through saving, export and import of a .tvo file, and a backup and its restore.
TEST(RotationSets, TheSheetAndMarksSurviveSaveExportImportAndBackup)
{
    FixtureBook source;
    AddDefaultParams(source.data);
    source.files.FillPlayDataset();
    RotationSetRequest request{"Rotations", "Five one", rotSheet(RuleSet::Classic), Reception::FourPassers, 1};
    ASSERT_TRUE(BuildRotationSet(source.data, request).ok);
    // Another program's note in the reserved fields stays beside the blocks.
    PlayInfo_type info;
    source.data.GetPlayInfo("Rotations", "Five one", info);
    info.Extra1 += "note";
    source.data.SetPlayInfo("Rotations", "Five one", info);
    ASSERT_TRUE(source.files.DBUpdate("Rotations", "Five one"));

    // Reloads the play from `files` and checks the sheet, the note at the end, all twelve marks
    // and a legal first sequence.
    const auto expectKept = [&](TData1& data, TInterface1& files, const char* how) {
        files.FillPlayDataset();
        ASSERT_EQ(files.FillSequenceDataset("Rotations", "Five one"), LoadResult::Loaded) << how;
        EXPECT_EQ(PlayRotationSheet(data, "Rotations", "Five one"), request.sheet) << how;
        PlayInfo_type got;
        data.GetPlayInfo("Rotations", "Five one", got);
        EXPECT_TRUE(got.Extra1.endsWith("note")) << how;
        ASSERT_EQ(data.SequenceCount(), 12) << how;
        for (int s = 1; s <= 12; ++s)
            EXPECT_EQ(SequenceRotationMark(data, s),
                      (SequenceMark{(s + 1) / 2, s % 2 ? ServePhase::Receive : ServePhase::None}))
                << how << " " << s;
        EXPECT_TRUE(checkSequenceRotation(data, 1, request.sheet).check.legal()) << how;
    };
    expectKept(source.data, source.files, "saved");

    // The export and the backup are written outside the source book, so importing them cannot read
    // the source's files.
    ScratchDir other;
    const QString tvo = other.file("five.tvo");
    ASSERT_TRUE(SaveTvoFile(source.data, tvo, "Rotations", "Five one"));
    const QString bak = other.file("all.bak");
    ASSERT_TRUE(WriteBackup(source.files, source.data, bak, "Rotations", false));

    // Each import starts from an empty store with default parameters and the play list filled.
    for (const bool viaBackup : {false, true}) {
        ScratchDir dir;
        TData1 data;
        RecordingFrontEnd front;
        TInterface1 files(data, front);
        files.setPlayRoot(dir.path());
        AddDefaultParams(data);
        files.FillPlayDataset();
        const ImportResult r =
            viaBackup ? RestoreBackup(files, data, front, bak) : ImportTvoFile(files, data, front, tvo);
        ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
        expectKept(data, files, viaBackup ? "restored" : "imported");
    }
}

TEST(RotationSheet, AMarkTooLongForItsFieldKeepsTheFieldAsItWas)
{
    TData1 data;
    startNewPlay(data, 1, {});
    auto row = *data.SequenceDataSet1.find(1);
    // 48 characters leave no room in Extra2 for a mark block.
    row.Extra2 = QString(48, 'n');
    data.SequenceDataSet1.update(1, row);
    // Writing the mark is refused.
    EXPECT_FALSE(SetSequenceRotationMark(data, 1, SequenceMark{1, ServePhase::Receive}));
    // The field is left exactly as it was, and no half-written block remains.
    EXPECT_EQ(data.GetSequenceExtra(1), QString(48, 'n'));
    EXPECT_FALSE(SequenceRotationMark(data, 1));
}

TEST(RotationSheetPrint, OnePagePerPlayWithTheFaultsMarkedInRed)
{
    FixtureBook book;
    AddDefaultParams(book.data);
    book.files.FillPlayDataset();
    // Two plays in one category: one as built, one with a fault added.
    for (const char* name : {"Legal", "Overlap"}) {
        RotationSetRequest request{"Rotations", name, rotSheet(), Reception::FivePassers, 1};
        ASSERT_TRUE(BuildRotationSet(book.data, request).ok);
        if (QString(name) == "Overlap") {
            // Rotation 4's reception (sequence 7): the front-row middle behind the libero.
            const int drawing = book.data.GetDrawingnr(7);
            PartRow libero, middle;
            for (const PartRow& p : book.data.DrawingParts(drawing)) {
                if (playerLabel(p) == "L")
                    libero = p;
                if (playerLabel(p) == "M2")
                    middle = p;
            }
            // M2 is moved onto the libero's x and 25 units lower in y.
            kztype v = valuesOf(middle);
            v.x1 = libero.x1;
            v.y1 = libero.y1 + 25;
            UpdatePart(book.data, drawing, middle.Partnr, v);
        }
        ASSERT_TRUE(book.files.DBUpdate("Rotations", name));
    }
    // Counts strongly red pixels: red above 170 and green and blue under 80 each.
    const auto redIn = [](const QImage& page) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                n += c.red() > 170 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    PrintOptions options;
    options.layout = PrintOptions::Layout::RotationSheet;
    options.selection = PrintOptions::Selection::Category;
    options.category = "Rotations";
    const QString pdf = book.dir.file("sheets.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // No margins and 150 dpi fix the page layout the pixel checks below rely on.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(150);
        const PrintResult r = PrintPlays(book.data, book.files, book.state, options, writer);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // One page per play in the category.
        EXPECT_EQ(r.pages, 2);
        EXPECT_EQ(r.plays, (QStringList{"Rotations/Legal", "Rotations/Overlap"}));
    }
    ASSERT_EQ(pdfPages(pdf), 2);
    // Pages are numbered from 1. The 50 is passed to pdfPageImage, and the images are scanned
    // pixel by pixel.
    const QImage legal = pdfPageImage(pdf, 1, 50), overlap = pdfPageImage(pdf, 2, 50);
    ASSERT_FALSE(legal.isNull());
    // A legal play's sheet has no red at all.
    EXPECT_EQ(redIn(legal), 0);
    // The marks sit in the first cell of the lower row: rotation 4.
    const int marks = redIn(overlap);
    EXPECT_GT(marks, 20);
    // No red above the middle of the page.
    EXPECT_EQ(redIn(overlap.copy(0, 0, overlap.width(), overlap.height() / 2)), 0);
    // No red in the right half, so every mark lies in the lower-left cell.
    EXPECT_EQ(redIn(overlap.copy(overlap.width() / 2, 0, overlap.width() / 2, overlap.height())), 0);
}

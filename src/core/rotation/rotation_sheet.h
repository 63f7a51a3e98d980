#pragma once
// The rotation sheet of a play (system, lineup, libero, rule set) and the mark of
// each sequence (rotation and phase). Both ride in the reserved text fields of
// the play (`Extra1`) and of the sequence (`Extra2`) as one block in braces with
// a version, "{R1|...}", placed before whatever other text the field holds, so
// every file form carries them and a reader that knows nothing of rotations
// keeps them as plain text. A block that does not read is no sheet and no mark.

#include "store/play_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tactivo {

class TData1;

enum class RotationSystem { Free, FiveOne, SixTwo, FourTwo };

// Which team is held to the rotational order at the serve: the receiving team
// only (international rules 2025-2028), or both teams (the earlier rules).
enum class RuleSet { Current, Classic };

enum class ServePhase { None, Receive, Serve };

struct RotationSheet {
    RotationSystem system = RotationSystem::FiveOne;
    QStringList lineup;         // six labels, position 1 first, for rotation 1
    QString libero;             // empty when the team plays without one
    QList<int> liberoReplaces;  // lineup slots 1..6 the libero comes in for
    RuleSet rules = RuleSet::Current;
    bool operator==(const RotationSheet&) const = default;
};

struct SequenceMark {
    int rotation = 1;  // 1..6
    ServePhase phase = ServePhase::None;
    bool operator==(const SequenceMark&) const = default;
};

QString systemName(RotationSystem system);  // "5-1", "6-2", "4-2", "free"
std::optional<RotationSystem> systemNamed(const QString& name);
QString ruleSetName(RuleSet rules);  // "2025", "classic"
std::optional<RuleSet> ruleSetNamed(const QString& name);
QString phaseName(ServePhase phase);  // "receive", "serve", "none"

// Why a lineup cannot be used (six different labels of one to three characters,
// none holding a character the stored block uses), or an empty text.
QString lineupProblem(const QStringList& lineup);
// Why a libero label cannot be used with `lineup`, or an empty text.
QString liberoProblem(const QString& libero, const QStringList& lineup);
// Labels compare as a coach reads them: without regard to letter case or blanks around.
bool sameLabel(const QString& a, const QString& b);

// The sheet or mark held in a reserved field, when the field holds one that reads.
std::optional<RotationSheet> readRotationSheet(const QString& extra1);
std::optional<SequenceMark> readSequenceMark(const QString& extra2);

// The field with the block written (or removed, for nothing) and the field's
// other text kept. Nothing when the result would not fit the field's width, or
// when the field holds a block of a later version that this program cannot
// read and so must not overwrite.
std::optional<QString> withRotationSheet(const QString& extra1, const std::optional<RotationSheet>& sheet);
std::optional<QString> withSequenceMark(const QString& extra2, const std::optional<SequenceMark>& mark);

// The same on the loaded play and the play table. The setters return false (and
// change nothing) when the block does not fit beside the field's other text.
std::optional<RotationSheet> PlayRotationSheet(const TData1& data, const QString& category, const QString& play);
bool SetPlayRotationSheet(TData1& data, const QString& category, const QString& play,
                          const std::optional<RotationSheet>& sheet);
std::optional<SequenceMark> SequenceRotationMark(const TData1& data, int sequence);
bool SetSequenceRotationMark(TData1& data, int sequence, const std::optional<SequenceMark>& mark);

} // namespace tactivo

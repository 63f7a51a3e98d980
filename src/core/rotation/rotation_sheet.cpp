/*
 * Reads and writes the rotation sheet and the sequence mark as a versioned "{R1|...}" block at the
 * front of a reserved text field, and leaves the field's other text as it is. splitField separates
 * the block from the rest and joinField puts a new one in its place. The read functions check
 * every part and give nothing for any block that does not parse. The write functions check the
 * sheet or mark first. The TData1 wrappers at the end apply the same logic to the play row's
 * Extra1 and the sequence row's Extra2.
 */
#include "rotation_sheet.h"

#include "store/data1.h"

namespace tactivo {

namespace {

// The version written; readers take only this version, and joinField will not overwrite a higher
// one.
constexpr int kBlockVersion = 1;
// Characters the block itself uses; a label holding one would not read back.
const QString kBlockCharacters = QStringLiteral("{}|,:");

// A field split into its rotation block (without the braces) and its other text.
struct FieldParts {
    // False means the whole field is other text, including text that starts like a block.
    bool hasBlock = false;
    int version = 0;
    QString body;   // after "{R<version>|", before "}"
    QString other;  // everything outside the block
};

// For "{R1|62|c|a,b,c,d,e,f|}note" this gives version 1, body "62|c|a,b,c,d,e,f|" and other
// "note". The block ends at the first '}', which works because labels may not hold '}'.
FieldParts splitField(const QString& field)
{
    FieldParts parts;
    parts.other = field;
    if (!field.startsWith(QLatin1String("{R")))
        return parts;
    const int close = field.indexOf('}');
    const int bar = field.indexOf('|');
    if (close < 0 || bar < 0 || bar > close)
        return parts;  // not a block: plain text that happens to start alike
    bool ok = false;
    // The digits between "{R" and the first bar; something like "{Rx|" or "{R0|" is left as plain
    // text.
    const int version = field.mid(2, bar - 2).toInt(&ok);
    if (!ok || version < 1)
        return parts;
    parts.hasBlock = true;
    parts.version = version;
    parts.body = field.mid(bar + 1, close - bar - 1);
    parts.other = field.mid(close + 1);
    return parts;
}

// Any old block of this version or lower is dropped, and the new one goes in front of the
// remaining text; the width check covers block and text together.
std::optional<QString> joinField(const QString& field, const QString& body)
{
    const FieldParts parts = splitField(field);
    if (parts.hasBlock && parts.version > kBlockVersion)
        return std::nullopt;  // a later program's data: leave it alone
    QString result = parts.other;
    // Only a null body removes the block; the write functions pass QString() for "nothing".
    if (!body.isNull())
        result.prepend(QStringLiteral("{R%1|").arg(kBlockVersion) + body + '}');
    if (result.size() > kReservedFieldWidth)
        return std::nullopt;
    return result;
}

// Short codes for the stored block; readRotationSheet matches them back exactly.
QString systemCode(RotationSystem s)
{
    switch (s) {
    case RotationSystem::FiveOne: return "51";
    case RotationSystem::SixTwo: return "62";
    case RotationSystem::FourTwo: return "42";
    case RotationSystem::Free: break;
    }
    return "f";
}

} // namespace

// Display names; systemNamed compares against these after trimming and ignoring case.
QString systemName(RotationSystem system)
{
    switch (system) {
    case RotationSystem::FiveOne: return "5-1";
    case RotationSystem::SixTwo: return "6-2";
    case RotationSystem::FourTwo: return "4-2";
    case RotationSystem::Free: break;
    }
    return "free";
}

std::optional<RotationSystem> systemNamed(const QString& name)
{
    for (RotationSystem s :
         {RotationSystem::FiveOne, RotationSystem::SixTwo, RotationSystem::FourTwo, RotationSystem::Free})
        if (name.trimmed().compare(systemName(s), Qt::CaseInsensitive) == 0)
            return s;
    return std::nullopt;
}

QString ruleSetName(RuleSet rules)
{
    // RuleSet::Current shows as "2025"; ruleSetNamed reads both names back.
    return rules == RuleSet::Classic ? "classic" : "2025";
}

std::optional<RuleSet> ruleSetNamed(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("2025"))
        return RuleSet::Current;
    if (n == QLatin1String("classic"))
        return RuleSet::Classic;
    return std::nullopt;
}

QString phaseName(ServePhase phase)
{
    switch (phase) {
    case ServePhase::Receive: return "receive";
    case ServePhase::Serve: return "serve";
    case ServePhase::None: break;
    }
    return "none";
}

bool sameLabel(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

// Checks the trimmed label, so blanks around it neither count toward the length nor get stored.
QString labelProblem(const QString& label)
{
    const QString l = label.trimmed();
    if (l.isEmpty())
        return "a label is empty";
    // A player shows at most three characters of its label.
    if (l.size() > 3)
        return QString("the label \"%1\" is longer than the three characters a player shows").arg(l);
    // Only printable ASCII from space to '~' is allowed, without the characters that the block
    // splits on.
    for (QChar c : l)
        if (kBlockCharacters.contains(c) || c.unicode() < 32 || c.unicode() > 126)
            return QString("the label \"%1\" holds a character that cannot be stored (use letters and digits)")
                .arg(l);
    return {};
}

} // namespace

// Gives the first problem found, working from slot 1: for "1,2,a,A,5,6" that is the fourth label,
// since "A" is the same label as "a".
QString lineupProblem(const QStringList& lineup)
{
    if (lineup.size() != 6)
        return QString("a lineup names six players, not %1").arg(lineup.size());
    for (int i = 0; i < 6; ++i) {
        if (QString p = labelProblem(lineup.at(i)); !p.isEmpty())
            return p;
        for (int j = 0; j < i; ++j)
            if (sameLabel(lineup.at(i), lineup.at(j)))
                return QString("the label \"%1\" stands twice in the lineup").arg(lineup.at(i).trimmed());
    }
    return {};
}

QString liberoProblem(const QString& libero, const QStringList& lineup)
{
    // A blank libero means the team plays without one, which is valid.
    if (libero.trimmed().isEmpty())
        return {};
    if (QString p = labelProblem(libero); !p.isEmpty())
        return p;
    for (const QString& l : lineup)
        if (sameLabel(l, libero))
            return QString("the libero \"%1\" is also in the lineup").arg(libero.trimmed());
    return {};
}

// The body holds four fields split on '|': system code, rule letter, the six labels split on ',',
// and the libero as "label:slots" or empty, for example "62|c|S,O,M,P,X,Y|L:56".
std::optional<RotationSheet> readRotationSheet(const QString& extra1)
{
    const FieldParts parts = splitField(extra1);
    if (!parts.hasBlock || parts.version != kBlockVersion)
        return std::nullopt;
    const QStringList fields = parts.body.split('|');
    if (fields.size() != 4)
        return std::nullopt;
    RotationSheet sheet;
    bool knownSystem = false;
    for (RotationSystem s :
         {RotationSystem::FiveOne, RotationSystem::SixTwo, RotationSystem::FourTwo, RotationSystem::Free})
        if (fields[0] == systemCode(s)) {
            sheet.system = s;
            knownSystem = true;
        }
    if (!knownSystem)
        return std::nullopt;
    // 'i' stands for the current rules and 'c' for the classic ones; any other letter rejects the
    // block.
    if (fields[1] == QLatin1String("i"))
        sheet.rules = RuleSet::Current;
    else if (fields[1] == QLatin1String("c"))
        sheet.rules = RuleSet::Classic;
    else
        return std::nullopt;
    sheet.lineup = fields[2].split(',');
    if (!lineupProblem(sheet.lineup).isEmpty())
        return std::nullopt;
    if (!fields[3].isEmpty()) {
        const QStringList libero = fields[3].split(':');
        // Because liberoProblem accepts an empty libero, the extra empty test rejects a field such
        // as ":56" that has slots but no label.
        if (libero.size() != 2 || !liberoProblem(libero[0], sheet.lineup).isEmpty() || libero[0].isEmpty())
            return std::nullopt;
        sheet.libero = libero[0];
        // Each character is one slot; non-digits give -1 and are rejected, as are 0, 7 to 9 and
        // repeats. "L:" with no slots is accepted.
        for (QChar c : libero[1]) {
            const int slot = c.digitValue();
            if (slot < 1 || slot > 6 || sheet.liberoReplaces.contains(slot))
                return std::nullopt;
            sheet.liberoReplaces << slot;
        }
    }
    return sheet;
}

std::optional<SequenceMark> readSequenceMark(const QString& extra2)
{
    const FieldParts parts = splitField(extra2);
    // The body is exactly two characters, rotation digit then phase letter: "3r" is rotation 3,
    // receive.
    if (!parts.hasBlock || parts.version != kBlockVersion || parts.body.size() != 2)
        return std::nullopt;
    SequenceMark mark;
    mark.rotation = parts.body[0].digitValue();
    if (mark.rotation < 1 || mark.rotation > 6)
        return std::nullopt;
    switch (parts.body[1].toLatin1()) {
    case 'r': mark.phase = ServePhase::Receive; break;
    case 's': mark.phase = ServePhase::Serve; break;
    case 'n': mark.phase = ServePhase::None; break;
    default: return std::nullopt;
    }
    return mark;
}

// An empty optional removes the block; a sheet that fails the lineup or libero check writes
// nothing at all.
std::optional<QString> withRotationSheet(const QString& extra1, const std::optional<RotationSheet>& sheet)
{
    if (!sheet)
        return joinField(extra1, QString());
    if (!lineupProblem(sheet->lineup).isEmpty() || !liberoProblem(sheet->libero, sheet->lineup).isEmpty())
        return std::nullopt;
    QStringList lineup;
    for (const QString& l : sheet->lineup)
        lineup << l.trimmed();
    QString libero;
    // Labels are stored trimmed. With libero " L " and slots {5, 6, 5, 9} the loop builds "L:5",
    // then "L:56", skips the repeated 5 and drops 9 as out of range.
    if (!sheet->libero.trimmed().isEmpty()) {
        libero = sheet->libero.trimmed() + ':';
        for (int slot : sheet->liberoReplaces)
            if (slot >= 1 && slot <= 6 && !libero.contains(QString::number(slot)))
                libero += QString::number(slot);
    }
    // Same field order as readRotationSheet expects, for example "51|i|1,2,3,4,5,6|" for a 5-1
    // under the current rules with no libero.
    const QString body = systemCode(sheet->system) + '|' + (sheet->rules == RuleSet::Classic ? "c" : "i") + '|' +
                         lineup.join(',') + '|' + libero;
    return joinField(extra1, body);
}

std::optional<QString> withSequenceMark(const QString& extra2, const std::optional<SequenceMark>& mark)
{
    if (!mark)
        return joinField(extra2, QString());
    // Only rotations 1 to 6 are written, matching what readSequenceMark accepts.
    if (mark->rotation < 1 || mark->rotation > 6)
        return std::nullopt;
    // The same letters readSequenceMark decodes: r, s, n.
    const char phase = mark->phase == ServePhase::Receive ? 'r' : mark->phase == ServePhase::Serve ? 's' : 'n';
    return joinField(extra2, QString::number(mark->rotation) + QLatin1Char(phase));
}

std::optional<RotationSheet> PlayRotationSheet(const TData1& data, const QString& category, const QString& play)
{
    const auto row = data.PlayDataset1.find({category, play});
    // A play with no row in the table has no sheet.
    return row ? readRotationSheet(row->Extra1) : std::nullopt;
}

bool SetPlayRotationSheet(TData1& data, const QString& category, const QString& play,
                          const std::optional<RotationSheet>& sheet)
{
    auto row = data.PlayDataset1.find({category, play});
    if (!row)
        return false;
    // The row is written back only when the new field is built; if the block will not fit, or a
    // later-version block is present, the row stays unchanged.
    const auto field = withRotationSheet(row->Extra1, sheet);
    if (!field)
        return false;
    row->Extra1 = *field;
    data.PlayDataset1.upsert(*row);
    return true;
}

std::optional<SequenceMark> SequenceRotationMark(const TData1& data, int sequence)
{
    // Reads the mark from the sequence's reserved text through GetSequenceExtra.
    return readSequenceMark(data.GetSequenceExtra(sequence));
}

bool SetSequenceRotationMark(TData1& data, int sequence, const std::optional<SequenceMark>& mark)
{
    auto row = data.SequenceDataSet1.find(sequence);
    if (!row)
        return false;
    // Same pattern as SetPlayRotationSheet, applied to the sequence row's Extra2.
    const auto field = withSequenceMark(row->Extra2, mark);
    if (!field)
        return false;
    row->Extra2 = *field;
    data.SequenceDataSet1.update(sequence, *row);
    return true;
}

} // namespace tactivo

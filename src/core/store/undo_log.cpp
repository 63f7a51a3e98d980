/*
 * Keeps the undo history of each (category, play, sequence) in UndoDataSet1 as numbered steps,
 * each step one or more rows copying a part's fields. The Log methods run startStep first, which
 * drops pending redo rows and picks the next step number, then copy parts from PartsDataset1 as
 * rows marked Undo. UndoRange and RedoRange replay whole steps through replay, which adds, deletes
 * or swaps part values and flips each row between Undo and Redo. When a replayed add gives a part
 * a new number, repoint moves the log's other rows to it, so later replays still find the part.
 */
#include "undo_log.h"

#include "part_vocabulary.h"
#include "drawing_ops.h"
#include "part_values.h"

namespace tactivo {

namespace {

// Matches a log the way the table's key does, with category and play names compared without regard
// to case.
bool sameLog(const UndoRow& r, const QString& category, const QString& play, int sequence)
{
    return r.Sequence == sequence && textEquals(r.Category, category) && textEquals(r.Drillname, play);
}

UndoRow rowFor(const PartRow& p)
{
    UndoRow r;
    r.Drawingnr = p.Drawingnr;
    r.Partnr = p.Partnr;
    copyPartValues(p, r);
    return r;
}

// A row of step `step` of a log, recording part `p` for `command`, to be undone.
UndoRow recordedRow(const PartRow& p, const QString& category, const QString& play, int sequence, int step, int sub,
                    const QString& command, const QDateTime& now)
{
    UndoRow r = rowFor(p);
    r.Category = category;
    r.Drillname = play;
    r.Sequence = sequence;
    r.Undonr = step;
    r.Undosubnr = sub;
    r.Action = "Undo";
    r.Command = command;
    r.TST = now;
    return r;
}

kztype valuesOfRow(const UndoRow& r)
{
    kztype v;
    copyPartValues(r, v);
    return v;
}

enum class Kind { Deleted, Added, Changed, Unknown };

// "delete" is checked before "add", so a command holding both words counts as a deletion; a
// command matching none is Unknown and replay leaves it alone.
Kind kindOf(const QString& command)
{
    const QString c = command.toLower();
    if (c.contains("delete"))
        return Kind::Deleted;
    if (c.contains("add"))
        return Kind::Added;
    if (c.contains("change") || c.contains("move") || c.contains("flip") || c.contains("mirror"))
        return Kind::Changed;
    return Kind::Unknown;
}

// Group rows are replayed after the single parts of their step, in recorded order; "move line"
// counts as a group only when undoing.
bool isGroupCommand(const QString& command, bool undo)
{
    const QString c = command.toLower();
    return c.contains("delete selection") || c.contains("move selection") || c.contains("flip") || c.contains("mirror")
        || (undo && c.contains("move line"));
}

QString twoDigits(qint64 v)
{
    return QString::number(v).rightJustified(2, '0');
}

} // namespace

// Upsert by key (log, step, sub-row): a row with an existing key replaces it, which is how replay
// and repoint rewrite rows in place.
void UndoLog::store(const UndoRow& row)
{
    data_.UndoDataSet1.upsert(row);
}

std::vector<UndoRow> UndoLog::rowsOf(const QString& category, const QString& play, int sequence) const
{
    // One log's rows lie together in key order.
    constexpr int kLowest = std::numeric_limits<int>::min();
    std::vector<UndoRow> out;
    // Keys compare field by field, so the range from the lowest step and sub-row of this sequence
    // to the lowest of the next sequence covers this log, in step then sub-row order.
    data_.UndoDataSet1.forRange({category, play, sequence, kLowest, kLowest},
                                {category, play, sequence + 1, kLowest, kLowest},
                                [&](const UndoRow& r) { out.push_back(r); });
    return out;
}

std::vector<UndoRow> UndoLog::stepRows(const QString& category, const QString& play, int sequence, int step) const
{
    std::vector<UndoRow> out;
    for (const UndoRow& r : rowsOf(category, play, sequence))
        if (r.Undonr == step)
            out.push_back(r);
    return out;
}

QString UndoLog::StepCommand(const QString& category, const QString& play, int sequence, int step) const
{
    const std::vector<UndoRow> rows = stepRows(category, play, sequence, step);
    // The lowest sub-row holds the command as given; chain segments after it may name their base
    // type instead.
    return rows.empty() ? QString() : rows.front().Command;
}

int UndoLog::startStep(const QString& category, const QString& play, int sequence)
{
    // A new change ends the redo path. Example: steps 1 to 4 with 3 and 4 undone (Redo) leave step
    // 2 as the last row, so the new step is 3; an empty log starts at 1, so 0 can mean no step.
    ClearRedo(category, play, sequence);
    const auto rows = rowsOf(category, play, sequence);
    return rows.empty() ? 1 : rows.back().Undonr + 1;
}

// Writes the part (drawing, partnr) and, for a line or polygon, each directly
// preceding segment of its chain. With firstRowNumber set, the rows carry the
// part numbers the chain will have once it is rebuilt at the end of the drawing.
void UndoLog::writeChain(const QString& category, const QString& play, int sequence, int step,
                         const QString& command, int drawing, int partnr, const QString& type, int firstRowNumber)
{
    // A part that no longer exists writes nothing, so LogDelete must run before the part is
    // deleted.
    const auto first = data_.PartsDataset1.find({drawing, partnr});
    if (!first)
        return;
    const QDateTime now = clock_();
    // A number of 0 keeps the part's own number; otherwise the row and every other Undo and Redo
    // row of this log naming the old number for this part are moved to the new one.
    auto write = [&](const PartRow& p, int sub, const QString& cmd, int number) {
        UndoRow r = recordedRow(p, category, play, sequence, step, sub, cmd, now);
        if (number > 0 && number != p.Partnr) {
            repoint(r, p.Partnr, number, "Undo");
            repoint(r, p.Partnr, number, "Redo");
            r.Partnr = number;
        }
        store(r);
    };
    write(*first, 1, command, firstRowNumber);
    // Only lines, poly and ppoly have chains; any other part is one row.
    const bool chain = isline(type) || type == QLatin1String("poly") || type == QLatin1String("ppoly");
    if (!chain)
        return;
    const QString base = chainBaseCode(type);
    int sub = 2;
    QString baseCommand = command;
    // Segments are recorded under the base type, so their command uses the base type's word in
    // place of the part's.
    const QString word = partword(type), baseWord = partword(base);
    if (word != baseWord)
        baseCommand.replace(word, baseWord);
    // Walks back from partnr - 1 while each part exists with the base type; the first gap or other
    // type ends the chain. Sub-rows go 2, 3, ... and with firstRowNumber 12 the parts are recorded
    // as 12, 11, 10.
    for (int k = partnr - 1;; --k, ++sub) {
        const auto p = data_.PartsDataset1.find({drawing, k});
        if (!p || p->Type != base)
            break;
        write(*p, sub, baseCommand, firstRowNumber > 0 ? firstRowNumber - (sub - 1) : 0);
    }
}

void UndoLog::LogDelete(const QString& category, const QString& play, int sequence, const QString& type, int partnr,
                        int drawing)
{
    const int step = startStep(category, play, sequence);
    writeChain(category, play, sequence, step, "Delete " + partword(type), drawing, partnr, type);
}

void UndoLog::LogAdd(const QString& category, const QString& play, int sequence, int drawing)
{
    // Records the highest-numbered part, so it must run after the part has been added; with no
    // such part it returns before startStep, leaving redo rows in place.
    const int last = MaxPartnr(data_, drawing);
    const auto part = data_.PartsDataset1.find({drawing, last});
    if (!part)
        return;
    const int step = startStep(category, play, sequence);
    writeChain(category, play, sequence, step, "Add " + partword(part->Type), drawing, last, part->Type);
}

void UndoLog::LogChange(const QString& category, const QString& play, int sequence, int renumber,
                        const QString& subject, const QString& verb, const QString& type, int partnr, int drawing)
{
    const int step = startStep(category, play, sequence);
    // trimmed() drops the blank an empty verb or subject would leave.
    const QString command = (verb + " " + partword(type) + " " + subject).trimmed();
    const int m = MaxPartnr(data_, drawing);
    // Renumbering applies only when the part is not already the last: with MaxPartnr 20, renumber
    // 3 and partnr 7 the head row is recorded as part 23; a last part or renumber 0 keeps its
    // numbers.
    const int first = renumber > 0 && partnr != m ? m + renumber : 0;
    writeChain(category, play, sequence, step, command, drawing, partnr, type, first);
}

void UndoLog::LogGroup(const QString& category, const QString& play, int sequence, const QString& command,
                       int drawing)
{
    const int step = startStep(category, play, sequence);
    const QDateTime now = clock_();
    int sub = 1;
    // Only the exact command "Flip" also records each court part, selected or not.
    const bool flip = command == QLatin1String("Flip");
    for (const PartRow& p : data_.DrawingParts(drawing)) {
        if (p.Selected != 1 && !(flip && p.Type == QLatin1String("Court")))
            continue;
        store(recordedRow(p, category, play, sequence, step, sub++, command, now));
    }
}

void UndoLog::LogAllCourts(const QString& category, const QString& play, int sequence)
{
    const int step = startStep(category, play, sequence);
    const QDateTime now = clock_();
    int sub = 1;
    // All sequences share one step, one row each for part 1 of its drawing; a drawing lacking part
    // 1 is skipped.
    for (int k = 1; k <= data_.SequenceCount(); ++k) {
        const auto court = data_.PartsDataset1.find({data_.GetDrawingnr(k), 1});
        if (!court)
            continue;
        store(recordedRow(*court, category, play, sequence, step, sub++, "Change all courts colors", now));
    }
}

bool UndoLog::HasUndo(const QString& category, const QString& play, int sequence) const
{
    return LastUndoNr(category, play, sequence) != 0;
}

bool UndoLog::HasRedo(const QString& category, const QString& play, int sequence) const
{
    return FirstRedoNr(category, play, sequence) != 0;
}

int UndoLog::LastUndoNr(const QString& category, const QString& play, int sequence) const
{
    // Key order runs by step, so the last Undo row seen belongs to the highest step still
    // undoable.
    int n = 0;
    for (const UndoRow& r : rowsOf(category, play, sequence))
        if (r.Action == QLatin1String("Undo"))
            n = r.Undonr;
    return n;
}

int UndoLog::FirstRedoNr(const QString& category, const QString& play, int sequence) const
{
    // The first Redo row in key order belongs to the lowest undone step, the one a redo replays
    // first.
    for (const UndoRow& r : rowsOf(category, play, sequence))
        if (r.Action == QLatin1String("Redo"))
            return r.Undonr;
    return 0;
}

void UndoLog::ClearRedo(const QString& category, const QString& play, int sequence)
{
    data_.UndoDataSet1.removeIf([&](const UndoRow& r) {
        return sameLog(r, category, play, sequence) && r.Action == QLatin1String("Redo");
    });
}

void UndoLog::ClearSequenceLog(const QString& category, const QString& play, int sequence)
{
    data_.UndoDataSet1.removeIf([&](const UndoRow& r) { return sameLog(r, category, play, sequence); });
}

void UndoLog::ClearUndoLog()
{
    data_.UndoDataSet1.clear();
}

void UndoLog::repoint(const UndoRow& row, int oldPartnr, int newPartnr, const QString& action)
{
    // Skips the row it was called for and rows of the other action; a match must also share
    // drawing, graphic number and type, so other parts with the same old number stay put.
    for (UndoRow r : rowsOf(row.Category, row.Drillname, row.Sequence)) {
        if (r.Action != action || r.Drawingnr != row.Drawingnr || r.Partnr != oldPartnr
            || r.Graphicnr != row.Graphicnr || r.Type != row.Type)
            continue;
        if (r.Undonr == row.Undonr && r.Undosubnr == row.Undosubnr)
            continue;
        r.Partnr = newPartnr;
        store(r);
    }
}

void UndoLog::replay(UndoRow row, bool undo)
{
    const Kind kind = kindOf(row.Command);
    // Undoing a delete or redoing an add puts the part back; undoing an add or redoing a delete
    // takes it out again.
    const bool addBack = (kind == Kind::Deleted && undo) || (kind == Kind::Added && !undo);
    const bool remove = (kind == Kind::Deleted && !undo) || (kind == Kind::Added && undo);
    if (addBack) {
        const int old = row.Partnr;
        // AddPart may give a number other than the recorded one; the row takes the new number, and
        // rows still waiting on the same action are repointed to it.
        const int fresh = AddPart(data_, row.Drawingnr, valuesOfRow(row));
        row.Partnr = fresh;
        row.Action = undo ? "Redo" : "Undo";
        store(row);
        if (fresh != old)
            repoint(row, old, fresh, undo ? "Undo" : "Redo");
    } else if (remove) {
        // A part already gone leaves the row as it was, Action included.
        if (!data_.PartsDataset1.contains({row.Drawingnr, row.Partnr}))
            return;
        DeletePart(data_, row.Drawingnr, row.Partnr);
        row.Action = undo ? "Redo" : "Undo";
        store(row);
    } else if (kind == Kind::Changed) {
        auto part = data_.PartsDataset1.find({row.Drawingnr, row.Partnr});
        if (!part)
            return;
        // Swaps values: the part gets the row's stored fields and the row keeps the part's present
        // ones, so replaying the flipped row reverses the change.
        const kztype stored = valuesOfRow(row);
        copyPartValues(*part, row);
        UpdatePart(data_, row.Drawingnr, row.Partnr, stored);
        row.Action = row.Action == QLatin1String("Undo") ? "Redo" : "Undo";
        store(row);
    }
}

// Replays whole steps: rows of single objects and their chains last to first,
// then the rows of groups in their recorded order.
void UndoLog::replaySteps(const QString& category, const QString& play, int sequence, int x, int y, bool undo)
{
    // x and y may come in either order: undoing 3 and 5 runs steps 5, 4, 3; redoing runs 3, 4, 5.
    const int from = undo ? std::max(x, y) : std::min(x, y);
    const int to = undo ? std::min(x, y) : std::max(x, y);
    const int step = undo ? -1 : 1;
    for (int u = from; u != to + step; u += step) {
        const std::vector<UndoRow> rows = stepRows(category, play, sequence, u);
        // Rows are read again before each replay: an earlier replay may have re-pointed them.
        auto current = [&](const UndoRow& r) { return data_.UndoDataSet1.find(r.key()).value_or(r); };
        // Single parts go last sub-row first, so a chain's segments are replayed before its head
        // at sub-row 1.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (!isGroupCommand(it->Command, undo))
                replay(current(*it), undo);
        for (const UndoRow& r : rows)
            if (isGroupCommand(r.Command, undo))
                replay(current(r), undo);
    }
}

void UndoLog::UndoRange(const QString& category, const QString& play, int sequence, int x, int y)
{
    replaySteps(category, play, sequence, x, y, true);
}

void UndoLog::RedoRange(const QString& category, const QString& play, int sequence, int x, int y)
{
    replaySteps(category, play, sequence, x, y, false);
}

QStringList UndoLog::HistoryLines(const QString& category, const QString& play, int sequence,
                                  const QDateTime& now) const
{
    QStringList lines;
    const auto rows = rowsOf(category, play, sequence);
    int previous = -1;
    // Walking newest first, the first row met of each step is its highest sub-row, which alone
    // gives the step's line.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->Undonr == previous)
            continue;
        previous = it->Undonr;
        const QString n = QString::number(it->Undonr);
        QString age;
        // An invalid stamp or one not in the past leaves the age empty.
        const qint64 seconds = it->TST.isValid() ? it->TST.secsTo(now) : 0;
        if (seconds > 0)
            age = twoDigits((seconds / 60) % 60) + ":" + twoDigits(seconds % 60);
        // Step numbers of up to two digits get three tabs, up to five get two, longer ones one, so
        // the columns line up.
        const QString tabs = n.size() <= 2 ? "\t\t\t" : n.size() <= 5 ? "\t\t" : "\t";
        lines << "\t" + n + tabs + age + "\t\t\t" + it->Action + "\t\t" + it->Command;
    }
    return lines;
}

} // namespace tactivo

/*
 * Checks and tidies play and category names, finds an existing play that would share a file with a
 * new one, and starts or duplicates the play held in the store. The name checks test the play name
 * before the category and report only the first problem found. startNewPlay takes its new drawing
 * number before clearing the loaded play; copyLoadedPlay numbers its drawings after the clear.
 */
#include "play_management.h"

#include "drawing_ops.h"
#include "names.h"

namespace tactivo {

// Trims the name, raises the first character, lowers the rest, then drops trailing dots: "  bIG
// play.. " becomes "Big play".
QString cleanPlayName(const QString& name)
{
    QString s = name.trimmed();
    if (!s.isEmpty())
        s = s.left(1).toUpper() + s.mid(1).toLower();
    while (s.endsWith('.'))
        s.chop(1);
    return s;
}

// A backquote, either quote mark or a bar makes the whole name refused rather than trimmed.
bool hasForbiddenNameCharacters(const QString& name)
{
    for (const QChar c : name)
        if (c == u'`' || c == u'"' || c == u'\'' || c == u'|')
            return true;
    return false;
}

// True when removechars leaves nothing, ".", or "..": "/:" and "./" both count.
bool cleansToNothing(const QString& name)
{
    const QString cleaned = removechars(name);
    return cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..");
}

// The order decides which message appears. Play-name problems come before category problems, and
// the last field is false for play names and true for categories. Forbidden characters are tested
// before emptiness, and names that clean to nothing only once the name is known to be non-empty.
std::optional<NameProblem> checkPlayNames(const QString& category, const QString& name,
                                          const QString& missingCategory)
{
    if (hasForbiddenNameCharacters(name))
        return NameProblem{MessageKind::Information, "Play name contains characters which are not allowed", false};
    if (name.isEmpty())
        return NameProblem{MessageKind::Information, "Please fill in the new play name", false};
    if (cleansToNothing(name))
        return NameProblem{MessageKind::Information, "Play name contains characters which are not allowed", false};
    if (hasForbiddenNameCharacters(category))
        return NameProblem{MessageKind::Information, "Category name contains characters which are not allowed", true};
    if (category.isEmpty())
        return NameProblem{MessageKind::Information, missingCategory, true};
    if (cleansToNothing(category))
        return NameProblem{MessageKind::Information, "Category name contains characters which are not allowed", true};
    return std::nullopt;
}

// Two names share a file when their removechars forms are equal after case folding. In one
// category, "A/B" and "ab" both give "ab".
QString playFileKey(const QString& category, const QString& name)
{
    return (removechars(category) + QLatin1Char('/') + removechars(name)).toCaseFolded();
}

std::optional<PlayRow::Key> playWithSameFile(const TData1& data, const QString& category, const QString& name)
{
    const QString key = playFileKey(category, name);
    std::optional<PlayRow::Key> found;
    // `found` is set only once, so the first matching row in forEach order is returned and later
    // matches are ignored.
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (!found && playFileKey(r.Category, r.Drillname) == key)
            found = r.key();
    });
    return found;
}

void startNewPlay(TData1& data, int court, const QString& pluginText)
{
    // The number is taken before ClearLoadedPlay runs.
    const int d = data.MaxDrawingnr() + 1;
    data.ClearLoadedPlay();
    data.AddSequence(1, d, false);
    kztype c;
    c.Graphicnr = court;
    c.Type = "Court";
    c.tekst = pluginText;
    c.color2 = -1;
    AddPart(data, d, c);
}

void copyLoadedPlay(TData1& data)
{
    // Both tables are copied out before the clear, so the loop reads the old rows while it inserts
    // renumbered ones.
    const std::vector<SequenceRow> sequences = data.SequenceDataSet1.rows();
    const std::vector<PartRow> parts = data.PartsDataset1.rows();
    data.ClearLoadedPlay();
    for (SequenceRow s : sequences) {
        const int old = s.Drawingnr;
        // Each sequence takes one past what MaxDrawingnr reports at that point. Two sequences that
        // shared an old drawing each get their own copy of its parts.
        s.Drawingnr = data.MaxDrawingnr() + 1;
        data.SequenceDataSet1.insert(s);
        // Every part is checked against each sequence, so the work grows with sequences times
        // parts.
        for (PartRow p : parts) {
            if (p.Drawingnr != old)
                continue;
            p.Drawingnr = s.Drawingnr;
            data.PartsDataset1.insert(p);
        }
    }
}

} // namespace tactivo

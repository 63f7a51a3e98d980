/*
 * Implements the play and sequence accessors of the table module over its play, sequence and part
 * tables, plus the width fitting of a play row. Lookups by key return an empty or zero value for a
 * missing row rather than failing. Updates read a row, change it and write it back through the
 * table. Part lookups go by drawing number, which the sequence table gives for each sequence.
 */
#include "data1.h"

#include <limits>
#include <set>

namespace tactivo {

// Fits the two key texts and every header text to their column widths.
void PlayRow::fitWidths()
{
    fitKeyText(Category, kCategoryWidth);
    fitKeyText(Drillname, kPlayNameWidth);
    forEachHeaderText(*this, FitToWidth());
}

bool TData1::PlayExists(const QString& category, const QString& name) const
{
    return PlayDataset1.contains({category, name});
}

void TData1::GetPlayInfo(const QString& category, const QString& name, PlayInfo_type& info) const
{
    const auto row = PlayDataset1.find({category, name});
    if (!row)
        return;
    info.Type = row->Type;
    info.Category = row->Category;
    info.Drillname = row->Drillname;
    info.Quality = row->Quality;
    info.Nrplayers = row->Nrplayers;
    info.Nrballs = row->Nrballs;
    info.Agegroup = row->Agegroup;
    info.Hide = row->Hide;
    info.Subcat1 = row->Subcat1;
    info.Subcat2 = row->Subcat2;
    info.Subcat3 = row->Subcat3;
    info.Createdby = row->Createdby;
    info.Intro = row->Intro;
    info.Credate = row->Credate;
    info.Moddate = row->Moddate;
    info.Drilltime = row->Drilltime;
    info.Extra1 = row->Extra1;
}

void TData1::SetPlayInfo(const QString& category, const QString& name, const PlayInfo_type& info)
{
    // A missing play starts as a fresh row with the given category and name. The key fields of
    // info are not copied, so a play cannot be renamed through here.
    PlayRow row = PlayDataset1.find({category, name}).value_or(PlayRow{category, name});
    row.Type = info.Type;
    row.Quality = info.Quality;
    row.Nrplayers = info.Nrplayers;
    row.Nrballs = info.Nrballs;
    row.Agegroup = info.Agegroup;
    row.Hide = info.Hide;
    row.Subcat1 = info.Subcat1;
    row.Subcat2 = info.Subcat2;
    row.Subcat3 = info.Subcat3;
    row.Createdby = info.Createdby;
    row.Intro = info.Intro;
    row.Credate = info.Credate;
    row.Moddate = info.Moddate;
    row.Drilltime = info.Drilltime;
    row.Extra1 = info.Extra1;
    PlayDataset1.upsert(row);
}

QStringList TData1::CategoryList() const
{
    QStringList out;
    PlayDataset1.forEach([&](const PlayRow& r) {
        // A category is added when it differs from the last one added, so repeats are dropped only
        // where they are adjacent in table order.
        if (out.isEmpty() || !textEquals(out.last(), r.Category))
            out << r.Category;
    });
    return out;
}

QStringList TData1::PlayNames(const QString& category) const
{
    QStringList out;
    PlayDataset1.forEach([&](const PlayRow& r) {
        if (textEquals(r.Category, category))
            out << r.Drillname;
    });
    return out;
}

int TData1::SequenceCount() const
{
    return SequenceDataSet1.count();
}

int TData1::DrawingSequenceCount() const
{
    int n = 0;
    SequenceDataSet1.forEach([&](const SequenceRow& s) { n += s.Animationonly ? 0 : 1; });
    return n;
}

int TData1::CountNormalBefore(int k) const
{
    int seen = 0, normal = 0;
    SequenceDataSet1.forEach([&](const SequenceRow& s) {
        // Counts drawing sequences among the first k rows in table order. A k of 0 or less gives
        // 0, and a k beyond the count gives DrawingSequenceCount().
        if (seen++ < k && !s.Animationonly)
            ++normal;
    });
    return normal;
}

int TData1::GetDrawingnr(int sequence) const
{
    const auto s = SequenceDataSet1.find(sequence);
    // An unknown sequence maps to drawing 0.
    return s ? s->Drawingnr : 0;
}

QString TData1::GetSequenceText(int sequence) const
{
    const auto s = SequenceDataSet1.find(sequence);
    return s ? s->Text : QString();
}

QString TData1::GetSequenceFocus(int sequence) const
{
    const auto s = SequenceDataSet1.find(sequence);
    return s ? s->Focus : QString();
}

QString TData1::GetSequenceExtra(int sequence) const
{
    const auto s = SequenceDataSet1.find(sequence);
    return s ? s->Extra2 : QString();
}

bool TData1::IsAnimationOnly(int sequence) const
{
    const auto s = SequenceDataSet1.find(sequence);
    return s && s->Animationonly;
}

void TData1::SetAnimationOnly(int sequence, bool flag)
{
    if (auto s = SequenceDataSet1.find(sequence)) {
        s->Animationonly = flag;
        SequenceDataSet1.update(sequence, *s);
    }
}

void TData1::AddSequence(int sequence, int drawingnr, bool animationOnly)
{
    SequenceRow row;
    row.Sequence = sequence;
    row.Drawingnr = drawingnr;
    row.Animationonly = animationOnly;
    SequenceDataSet1.insert(row);  // an existing sequence number is left alone
}

void TData1::DeleteSequenceRow(int sequence)
{
    SequenceDataSet1.remove(sequence);
}

int TData1::MaxDrawingnr() const
{
    int m = 0;
    SequenceDataSet1.forEach([&](const SequenceRow& s) { m = std::max(m, s.Drawingnr); });
    return m;
}

void TData1::ClearLoadedPlay()
{
    SequenceDataSet1.clear();
    // Only sequences and parts are cleared; plays, settings and undo rows stay.
    PartsDataset1.clear();
}

std::vector<PartRow> TData1::DrawingParts(int drawingnr) const
{
    std::vector<PartRow> out;
    // The range starts at (drawingnr, smallest int) and ends at (drawingnr + 1, smallest int).
    // Every part number of this drawing, negative ones included, falls inside it, and parts come
    // back in ascending order.
    PartsDataset1.forRange({drawingnr, std::numeric_limits<int>::min()},
                           {drawingnr + 1, std::numeric_limits<int>::min()},
                           [&](const PartRow& p) { out.push_back(p); });
    return out;
}

int TData1::MaxTagnr() const
{
    // Starts at 0, so negative tags never raise the result and an empty table gives 0.
    int m = 0;
    PartsDataset1.forEach([&](const PartRow& p) { m = std::max(m, p.tagnr); });
    return m;
}

int TData1::NextTagnr() const
{
    const int m = MaxTagnr();
    if (m < std::numeric_limits<int>::max())
        return m + 1;
    // A file can carry the largest tag there is; the next tag is then the
    // smallest positive one still free.
    std::set<int> used;
    PartsDataset1.forEach([&](const PartRow& p) { used.insert(p.tagnr); });
    // Scans upward from 1, so tags {1, 2, 4, INT_MAX} give 3; zero and negative tags play no part.
    int t = 1;
    while (used.count(t))
        ++t;
    return t;
}

} // namespace tactivo

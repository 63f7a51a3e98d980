// Adding and deleting sequences: numbers stay 1..n, drawings keep their numbers,
// every sequence keeps its own undo steps.

#include "store/drawing_ops.h"
#include "store/sequence_ops.h"
#include "store/undo_log.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tactivo;

namespace {

// A play of `n` sequences; sequence k has drawing 10 + k with a court, a player,
// a ball, a line and a text, and one undo step that names it.
struct Play {
    TData1 data;
    UndoLog undo{data};
    const QString cat = "Attack", name = "Fast";

    explicit Play(int n)
    {
        for (int k = 1; k <= n; ++k) {
            data.AddSequence(k, 10 + k, k == 2);
            for (const char* type : {"Court", "Circle", "Ball", "ppass", "Text"}) {
                kztype v;
                v.Type = type;
                v.x1 = k;
                v.color2 = -1;
                AddPart(data, 10 + k, v);
            }
            undo.LogGroup(cat, name, k, "Flip", 10 + k);
        }
    }
    // "sequence:drawing:animation-only:drawing of its undo rows" for every sequence in order.
    QStringList shape() const
    {
        QStringList out;
        data.SequenceDataSet1.forEach([&](const SequenceRow& s) {
            QSet<int> logged;
            data.UndoDataSet1.forEach([&](const UndoRow& r) {
                if (r.Sequence == s.Sequence)
                    logged.insert(r.Drawingnr);
            });
            const QString log = logged.size() == 1 ? QString::number(*logged.begin()) : QString();
            out << QString("%1:%2:%3:%4").arg(s.Sequence).arg(s.Drawingnr).arg(int(s.Animationonly)).arg(log);
        });
        return out;
    }
};

QStringList typesOf(const TData1& data, int drawing)
{
    QStringList out;
    for (const PartRow& p : data.DrawingParts(drawing))
        out << p.Type;
    return out;
}

} // namespace

TEST(Sequences, InsertingRenumbersTheLaterSequencesWithTheirUndoSteps)
{
    Play p(4);
    const int s = InsertSequenceAfter(p.data, p.cat, p.name, 2);
    ASSERT_EQ(s, 3);
    EXPECT_EQ(p.shape(), QStringList({"1:11:0:11", "2:12:1:12", "3:15:0:", "4:13:0:13",
                                      "5:14:0:14"}));
    CopyCourtAndSymbols(p.data, 12, 15);
    EXPECT_EQ(typesOf(p.data, 15), QStringList({"Court", "Circle", "Ball"}));
    EXPECT_EQ(p.data.DrawingParts(15).at(1).x1, 2);  // at its place in sequence 2

    // Appending after the last sequence moves nothing.
    EXPECT_EQ(InsertSequenceAfter(p.data, p.cat, p.name, 5), 6);
    EXPECT_EQ(p.data.SequenceCount(), 6);
    EXPECT_EQ(p.data.GetDrawingnr(6), 16);
}

TEST(Sequences, DeletingClosesTheGap)
{
    struct Case {
        int deleted;
        QStringList after;
    };
    const Case cases[] = {
        // The sequence that becomes the first is never animation-only.
        {1, {"1:12:0:12", "2:13:0:13"}},
        {2, {"1:11:0:11", "2:13:0:13"}},
        {3, {"1:11:0:11", "2:12:1:12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        Play p(3);
        DeleteSequence(p.data, p.undo, p.cat, p.name, c.deleted);
        EXPECT_EQ(p.shape(), c.after);
        EXPECT_TRUE(p.data.DrawingParts(10 + c.deleted).empty());
    }
    Play one(1);
    DeleteSequence(one.data, one.undo, one.cat, one.name, 1);
    EXPECT_EQ(one.data.SequenceCount(), 1);  // the last sequence goes only with its play
}

// The sample playbook the program offers at its first start: the backup the
// build writes beside the program restores into plays worth opening.

#include "animation/animation_model.h"
#include "files/interface1.h"
#include "files/play_import.h"
#include "store/part_vocabulary.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;

TEST(SamplePlays, RestoreAsAnimatedPlaysWithFormattedTexts)
{
    test::ScratchDir root;
    TData1 data;
    test::RecordingFrontEnd front;
    TInterface1 files(data, front);
    files.setPlayRoot(root.path());
    files.FillPlayDataset();
    const ImportResult restored = RestoreBackup(files, data, front, TACTIVO_SAMPLE_PLAYS);
    ASSERT_EQ(restored.status, ImportResult::Status::Done) << restored.message.toStdString();

    files.FillPlayDataset();
    const std::vector<PlayRow> plays = data.PlayDataset1.rows();
    EXPECT_GE(plays.size(), 8u);
    EXPECT_LE(plays.size(), 12u);
    for (const PlayRow& play : plays) {
        SCOPED_TRACE((play.Category + " / " + play.Drillname).toStdString());
        EXPECT_TRUE(play.Type == "Play" || play.Type == "Drill");
        ASSERT_EQ(files.FillSequenceDataset(play.Category, play.Drillname), LoadResult::Loaded);
        const int sequences = data.SequenceCount();
        EXPECT_GE(sequences, 2);
        for (int s = 1; s <= sequences; ++s)
            EXPECT_TRUE(data.GetSequenceText(s).startsWith("{\\rtf")) << "sequence " << s;

        // The lines move the players: the animation has steps between the
        // sequences, and not only the ball travels.
        AnimationModel model;
        ASSERT_TRUE(model.build(data, front));
        int frames = 0;
        bool playerMoves = false;
        for (int s = 1; s < model.sequenceCount(); ++s) {
            frames += model.framesOf(s);
            const std::vector<AnimationSymbol>& symbols = model.symbols(s);
            for (int k = 0; k < int(symbols.size()); ++k)
                playerMoves = playerMoves || (symbols[k].matchKind > 0 && !isball(symbols[k].part.Type)
                                              && symbols[k].start != model.positionOf(s, k, model.framesOf(s)));
        }
        EXPECT_GT(frames, sequences);
        EXPECT_TRUE(playerMoves);
    }
}

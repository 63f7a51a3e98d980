// The animation window driven as a coach drives it. The timers' ticks are
// called directly, so no test waits for a clock.

#include "animation/animation_controls.h"
#include "animation/animation_window.h"
#include "animation/gif_export_window.h"
#include "gui_support.h"
#include "render/canvas.h"
#include "render/render_state.h"
#include "store/data1.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "store/part_vocabulary.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A symbol at its full size (100 %).
kztype part(const char* type, int x1, int y1, int graphic = 1)
{
    return partValues(type, x1, y1, 0, 100, graphic);
}

// Four sequences; the second is animation-only. A circle runs 12 pixels right
// (3 frames), then 30 down (6 frames), then stands (1 frame); a ball stays.
struct Play {
    // Filled in the constructor before the window is made, since the window is handed this data,
    // render and front.
    TData1 data;
    RenderState render;
    RecordingFrontEnd front;
    // Every topic the window passes to its help callback, in order.
    QStringList help;
    // Held by pointer so the window is created only after all four sequences exist.
    std::unique_ptr<AnimationWindow> window;

    explicit Play(const QString& name = "Quick")
    {
        AddDefaultParams(data);
        loadcolors(render, data);
        const QPoint circle[] = {{100, 100}, {112, 100}, {112, 130}, {112, 130}};
        for (int s = 1; s <= 4; ++s) {
            // Only sequence 2 is animation-only, so sketch mode passes through it and stops at 3.
            data.AddSequence(s, s, s == 2);
            // The row is read, its Text is replaced with an RTF string and written back; the
            // window is later expected to show it as the plain "text of s".
            data.SequenceDataSet1.upsert([&] {
                SequenceRow row = *data.SequenceDataSet1.find(s);
                row.Text = "{\\rtf1\\ansi text of " + QString::number(s) + "\\par\n}";
                return row;
            }());
            kztype court = part("Court", 0, 0, 3);
            AddPart(data, s, court);
            AddPart(data, s, part("Circle", circle[s - 1].x(), circle[s - 1].y()));
            AddPart(data, s, part("Ball", 50, 50));
            // A line part in every sequence, so a sketch still differs from a plain one.
            kztype run = part("ploop", 60, 300, 0);
            run.x2 = 200;
            run.y2 = 250;
            AddPart(data, s, run);
        }
        // The help callback only records the topic, and the name argument is what the name label
        // shows.
        window = std::make_unique<AnimationWindow>(data, render, front, [this](const QString& t) { help << t; },
                                                   name, nullptr);
        window->show();
        // The first picture is painted by calling the redraw tick directly instead of waiting for
        // a timer.
        window->redrawTick();
    }
    AnimationWindow& w() { return *window; }
    const AnimationControls& c() { return w().controls(); }
    QImage still(int s, bool sketch, double scale = 1)
    {
        // Same scaled size as the window's picture, so the two can be compared with ==.
        QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
        w().model().paintStill(image, data, render, s, scale, sketch);
        return image;
    }
    QImage frame(int s, int step)
    {
        QImage image(289, 361, QImage::Format_RGB32);
        w().model().paintFrame(image, data, render, s, step, 1);
        return image;
    }
    // Frame ticks until the animation stands; the number of frames drawn.
    int runUntilItStands()
    {
        int drawn = 0;
        // Bounded to 100 ticks so a window that never stands cannot hang the test; the loop ends
        // once playing stops or the frame timer stops, as it does for a sketch pause.
        for (int i = 0; i < 100 && w().playing() && w().frameTimer().isActive(); ++i) {
            const qint64 before = w().picture().cacheKey();
            w().frameTick();
            // A tick counts as a drawn frame only when it changes the picture's cacheKey.
            drawn += w().picture().cacheKey() != before;
        }
        return drawn;
    }
};

} // namespace

// Each private slot is a test that QTest runs; every slot builds its own Play or Machine, so
// nothing carries over from one test to the next.
class AnimationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void gifExportWritesTheAnimationFrameByFrame()
    {
        Play play;
        ScratchDir dir;
        const QString file = dir.file("quick.gif");
        GifSettings settings;
        // Writes file from play.data with the given settings; written() is checked only after exec
        // returns.
        GifExportWindow gif(play.data, play.render, play.front, settings, file);
        QCOMPARE(gif.windowTitle(), QString("Animation"));
        gif.exec();
        QVERIFY(gif.written());
        QCOMPARE(gif.status()->text(), QString("Creating animation"));
        // Key frames of sequences 1, 3 and 4, the moves between them.
        AnimationModel model;
        // A silent front end, so building this second model adds no messages to the play.
        SilentFrontEnd silent;
        model.build(play.data, silent);
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("gif"));
        QCOMPARE(reader.imageCount(), int(animationFrames(play.data, play.render, model).size()));
        // Written as it was painted a second time, the very file of all the frames at once.
        RenderState state = play.render;
        // The window's file equals frames painted with antiexp off, so the expected file is built
        // from a copy with that setting.
        state.antiexp = false;
        QCOMPARE(readBytes(file), animatedGif(animationFrames(play.data, state, model), settings));
    }

    void movieModeWritesTheFlashMovie()
    {
        Play play;
        ScratchDir dir;
        const QString file = dir.file("quick.swf");
        MovieSettings settings;
        // antiAlias is turned off in the settings handed to the window, and the same settings
        // build the expected movie.
        settings.antiAlias = false;
        GifExportWindow window(play.data, play.render, play.front, GifSettings{}, file);
        // Switches the window from writing a GIF to writing flashMovie output; the GifSettings
        // passed above are not used for this file.
        window.setMovieMode(settings);
        window.exec();
        QVERIFY(window.written());
        // The movie the core makes of the play, frame by frame as the window painted them.
        AnimationModel model;
        SilentFrontEnd silent;
        model.build(play.data, silent);
        RenderState state = play.render;
        state.antiexp = false;
        QCOMPARE(readBytes(file), flashMovie(play.data, state, model, settings));
    }

    void opensOnTheStillOfTheFirstSequence()
    {
        Play play;
        QCOMPARE(play.w().nameLabel()->text(), QString("Quick"));
        QCOMPARE(play.w().positionLabel()->text(), QString("1/4"));
        // The first picture is sequence 1's sketch still, because sketch starts checked.
        QVERIFY(play.w().picture() == play.still(1, true));
        QVERIFY(play.c().sketch->isChecked());
        QVERIFY(!play.c().loop->isChecked());
        // The speed is the frame timer's interval in milliseconds: both read 20.
        QCOMPARE(play.c().speed->value(), 20);
        QCOMPARE(play.w().frameTimer().interval(), 20);
        QCOMPARE(play.w().textBox()->toPlainText().trimmed(), QString("text of 1"));
        QVERIFY(play.w().textBox()->isVisible());
        QVERIFY(!play.w().showTextButton()->isVisible());
        // F1 sends the topic "animation" to the help callback, and that topic needs a page in the
        // help directory.
        QTest::keyClick(&play.w(), Qt::Key_F1);
        QCOMPARE(play.help, QStringList{"animation"});
        QVERIFY(QFile::exists(QStringLiteral(TACTIVO_HELP_DIR) + "/animation.html"));
    }

    void thePlayNameIsShownAsWritten()
    {
        Play play("<b>Quick</b> & <i>low</i>");
        QCOMPARE(play.w().nameLabel()->text(), QString("<b>Quick</b> & <i>low</i>"));
        // Plain text, so the markup in the name is shown as written and not interpreted.
        QCOMPARE(play.w().nameLabel()->textFormat(), Qt::PlainText);
    }

    void playsToTheEndWithoutSketch()
    {
        Play play;
        // Without sketch, normal sequences get no stop and the whole play runs through.
        play.c().sketch->setChecked(false);
        QTest::mouseClick(play.c().play, Qt::LeftButton);
        QVERIFY(play.w().frameTimer().isActive());
        // Steps 2 and 3 of the first move, 2 to 6 of the second, none of the third.
        QCOMPARE(play.runUntilItStands(), 7);
        QVERIFY(!play.w().playing());
        QCOMPARE(play.w().position(), 4);
        // The last picture drawn is step 6 of the move out of sequence 2, which ends where
        // sequences 3 and 4 both place the circle.
        QVERIFY(play.w().picture() == play.frame(2, 6));
        // Play at the end goes back to the start.
        play.w().play();
        QVERIFY(!play.w().playing());
        QCOMPARE(play.w().position(), 1);
        QCOMPARE(play.w().positionLabel()->text(), QString("1/4"));
        QVERIFY(play.w().picture() == play.still(1, false));
    }

    void sketchStopsAtEveryNormalSequence()
    {
        Play play;
        play.w().play();
        // The animation-only second sequence passes; the third stops with its lines and
        // text: seven frames and one still.
        QCOMPARE(play.runUntilItStands(), 8);
        QCOMPARE(play.w().position(), 3);
        QVERIFY(!play.w().frameTimer().isActive());
        QVERIFY(play.w().picture() == play.still(3, true));
        QCOMPARE(play.w().textBox()->toPlainText().trimmed(), QString("text of 3"));
        play.w().play();
        // The one-frame move from 3 arrives at once and stops on sequence 4's sketch still.
        play.w().frameTick();
        QCOMPARE(play.w().position(), 4);
        QVERIFY(play.w().picture() == play.still(4, true));
    }

    void loopWithoutSketchStartsAgainAtOnce()
    {
        Play play;
        play.c().sketch->setChecked(false);
        play.c().loop->setChecked(true);
        play.w().play();
        // Each tick advances one frame; once position 4 is reached, the next tick is the end.
        while (play.w().position() < 4)
            play.w().frameTick();
        // With loop on and sketch off, the end wraps straight to sequence 1, step 1, and keeps
        // playing.
        play.w().frameTick();
        QCOMPARE(play.w().position(), 1);
        QCOMPARE(play.w().step(), 1);
        QVERIFY(play.w().playing());
        QVERIFY(play.w().frameTimer().isActive());
    }

    void loopWithSketchPausesAtEachNormalSequenceAndAtTheStart()
    {
        Play play;
        // Clicked through the panel's controls, then read through the window's own, which shows
        // the two follow each other.
        QTest::mouseClick(play.w().panel()->controls().loop, Qt::LeftButton);
        QVERIFY(play.c().loop->isChecked());
        play.w().play();
        play.runUntilItStands();
        QCOMPARE(play.w().position(), 3);
        QVERIFY(play.w().playing());
        QVERIFY(play.w().pauseTimer().isActive());
        // Each stop at a normal sequence lasts 2500 ms.
        QCOMPARE(play.w().pauseTimer().interval(), 2500);
        // The pause tick is called directly, ending the pause at once.
        play.w().pauseTick();
        QVERIFY(play.w().frameTimer().isActive());
        QVERIFY(!play.w().pauseTimer().isActive());
        play.w().frameTick();  // arrives at the last sequence: its still, then the pause
        QCOMPARE(play.w().position(), 4);
        QVERIFY(play.w().pauseTimer().isActive());
        play.w().pauseTick();
        play.w().frameTick();  // the end: back to the start, after a pause
        QCOMPARE(play.w().position(), 1);
        QVERIFY(!play.w().playing());
        QVERIFY(play.w().pauseTimer().isActive());
        play.w().pauseTick();  // sequence 1 stands for a pause ...
        QVERIFY(play.w().picture() == play.still(1, true));
        QVERIFY(play.w().pauseTimer().isActive());
        QVERIFY(!play.w().frameTimer().isActive());
        play.w().pauseTick();  // ... and then it all starts again
        QVERIFY(play.w().frameTimer().isActive());
        QVERIFY(!play.w().pauseTimer().isActive());
    }

    void previousAndNextStepThroughTheStills()
    {
        Play play;
        // Next from sequence 1 goes straight to the still of sequence 2, animation-only as it is.
        QTest::mouseClick(play.c().next, Qt::LeftButton);
        QCOMPARE(play.w().position(), 2);
        QCOMPARE(play.w().positionLabel()->text(), QString("2/4"));
        play.w().play();
        play.w().frameTick();
        play.w().frameTick();
        // Two frame ticks give steps 2 and 3 of the six-frame move out of sequence 2.
        QCOMPARE(play.w().step(), 3);
        // In the middle of the move the still of the sequence it started from returns.
        QTest::mouseClick(play.c().previous, Qt::LeftButton);
        QVERIFY(!play.w().playing());
        QCOMPARE(play.w().position(), 2);
        QVERIFY(play.w().picture() == play.still(2, true));
        // At a still, previous goes to the sequence before, and at sequence 1 it stays there.
        play.w().previous();
        QCOMPARE(play.w().position(), 1);
        play.w().previous();
        QCOMPARE(play.w().position(), 1);
        // Five nexts from sequence 1 stop at 4, the last.
        for (int i = 0; i < 5; ++i)
            play.w().next();
        QCOMPARE(play.w().position(), 4);
        QVERIFY(play.w().picture() == play.still(4, true));
        // Stop returns to sequence 1 whatever the position.
        QTest::mouseClick(play.c().stop, Qt::LeftButton);
        QCOMPARE(play.w().position(), 1);
    }

    void speedStepsGrowWithTheSpeed()
    {
        Play play;
        struct Case {
            int speed, step;
        };
        // Below 100 the step is 1; from 100 on it is a tenth of the speed, so 200 steps by 20 and
        // 10000 by 1000. The frame timer and the panel's speed box follow each value.
        for (const Case& c : {Case{25, 1}, Case{99, 1}, Case{100, 10}, Case{200, 20}, Case{10000, 1000}}) {
            play.c().speed->setValue(c.speed);
            QCOMPARE(play.w().frameTimer().interval(), c.speed);
            QCOMPARE(play.c().speed->singleStep(), c.step);
            QCOMPARE(play.w().panel()->controls().speed->value(), c.speed);
            QCOMPARE(play.w().panel()->controls().speed->singleStep(), c.step);
        }
        play.c().speed->setValue(200);
        // One step up from 200 adds 20, giving 220.
        play.c().speed->stepUp();
        QCOMPARE(play.c().speed->value(), 220);
    }

    void speedAndPenColourAreKeptInTheSettings()
    {
        Play play;
        play.c().speed->setValue(150);
        play.w().panel()->colorBox()->setCurrentIndex(3);
        // Cancel hides the window and stores the speed as "Speed" and the pen colour index as
        // "Abrush".
        QTest::mouseClick(play.c().cancel, Qt::LeftButton);
        QVERIFY(!play.w().isVisible());
        QCOMPARE(play.data.GetParam("Speed").number, 150);
        QCOMPARE(play.data.GetParam("Abrush").number, 3);
        play.data.SetParam("Speed", "", true, 40);
        play.data.SetParam("Abrush", "", false, 5);
        // Showing the window again reads both settings back, so values changed while it was hidden
        // are picked up.
        play.w().show();
        QCOMPARE(play.c().speed->value(), 40);
        QCOMPARE(play.w().panel()->colorBox()->currentIndex(), 5);
    }

    void textCanBeHiddenAndShown()
    {
        Play play;
        // Hiding the text narrows the window from 610 to 304 and swaps the hide button for the
        // show button.
        QTest::mouseClick(play.w().hideTextButton(), Qt::LeftButton);
        QCOMPARE(play.w().width(), 304);
        QVERIFY(!play.w().textBox()->isVisible());
        QVERIFY(play.w().showTextButton()->isVisible());
        QTest::mouseClick(play.w().showTextButton(), Qt::LeftButton);
        QCOMPARE(play.w().width(), 610);
        QVERIFY(play.w().textBox()->isVisible());
    }

    void maximisedTheAnimationFillsTheHeightAndThePanelTakesOver()
    {
        Play play;
        play.w().resize(1920, 1080);
        // The drawing's 361 pixels fill the height less 32: 1048 / 361, about 2.903.
        const double scale = (1080 - 32) / 361.0;
        QVERIFY(play.w().maximisedLayout());
        QCOMPARE(play.w().scale(), scale);
        QCOMPARE(play.w().pictureBox()->size(), QSize(rnd(289 * scale), rnd(361 * scale)));
        // The picture box is centred across the width.
        QCOMPARE(play.w().pictureBox()->x(), rnd((1920 - rnd(289 * scale)) / 2.0));
        QVERIFY(play.w().panel()->isVisible());
        QVERIFY(!play.c().play->isVisible());
        QVERIFY(!play.w().textBox()->isVisible());
        play.w().redrawTick();
        QVERIFY(play.w().picture() == play.still(1, true, scale));
        QCOMPARE(play.w().windowTitle(), QString("Animation : Quick  -  1/4"));
        // On a portrait screen the width decides: the whole drawing stays in sight, centred.
        play.w().resize(1080, 1600);
        // 1080 / 289 is about 3.737, and 361 times that rounds to 1349, so the box is 1080 by 1349
        // at y (1600 - 32 - 1349) / 2 = 109.
        QCOMPARE(play.w().scale(), 1080 / 289.0);
        QCOMPARE(play.w().pictureBox()->geometry(), QRect(0, (1600 - 32 - 1349) / 2, 1080, 1349));
        play.w().redrawTick();
        QVERIFY(play.w().picture() == play.still(1, true, 1080 / 289.0));
        play.w().resize(1920, 1080);
        // "X" puts the panel away; a right click brings it back where it was given.
        QTest::mouseClick(play.w().panel()->hideButton(), Qt::LeftButton);
        QVERIFY(!play.w().panel()->isVisible());
        // The right click at 30,40 in the picture box puts the panel at the picture box's position
        // plus 30,40.
        QTest::mouseClick(play.w().pictureBox(), Qt::RightButton, {}, QPoint(30, 40));
        QVERIFY(play.w().panel()->isVisible());
        QCOMPARE(play.w().panel()->pos(), play.w().pictureBox()->pos() + QPoint(30, 40));

        // 610 by 444 leaves the maximised layout: scale 1, the play button back, the panel hidden
        // and the title without name or position.
        play.w().resize(610, 444);
        QVERIFY(!play.w().maximisedLayout());
        QCOMPARE(play.w().scale(), 1.0);
        QVERIFY(!play.w().panel()->isVisible());
        QVERIFY(play.c().play->isVisible());
        QCOMPARE(play.w().windowTitle(), QString("Animation"));
    }

    void thePenDrawsOnAStandingPictureUntilTheNextRedraw()
    {
        Play play;
        const QColor blue = penColors().at(12).second;  // the pen of the default setting
        QTest::mousePress(play.w().pictureBox(), Qt::LeftButton, {}, QPoint(150, 40));
        // Sent as a QMouseEvent with the left button among its buttons, so the picture box sees a
        // drag from 150,40 to 200,40.
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 40), QPointF(200, 40), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(play.w().pictureBox(), &move);
        QTest::mouseRelease(play.w().pictureBox(), Qt::LeftButton, {}, QPoint(200, 40));
        for (int y : {38, 41})  // 4 pixels wide
            QCOMPARE(play.w().picture().pixelColor(175, y), blue);
        // Rows 38 and 41 are blue while row 43 is not.
        QVERIFY(play.w().picture().pixelColor(175, 43) != blue);
        // Stop repaints the still, which wipes out the pen's line.
        QTest::mouseClick(play.c().stop, Qt::LeftButton);
        QVERIFY(play.w().picture() == play.still(1, true));

        // While it plays the pen stays up.
        play.w().play();
        QTest::mousePress(play.w().pictureBox(), Qt::LeftButton, {}, QPoint(150, 40));
        // A press during play draws nothing.
        QVERIFY(play.w().picture().pixelColor(150, 40) != blue);
    }

    void theMenuOpensItOnTheLoadedPlayWithoutSmoothing()
    {
        Machine m;
        // m is handed to startOnPlaybook, which opens the play named "Fast break".
        auto main = startOnPlaybook(m, "Fast break");
        // Antiexp is set to 0 and applySettings is called before the menu is used, so the window
        // opens with antiexp off.
        main->data().SetParam("Antiexp", "", true, 0);
        main->applySettings();
        bool checked = false;
        // Registered before the menu is triggered, so its checks run when the window is shown;
        // checked proves they ran.
        whenShown<AnimationWindow>([&](AnimationWindow* w) {
            QVERIFY(!w->renderState().antiexp);
            QCOMPARE(w->nameLabel()->text(), QString("Fast break"));
            QCOMPARE(w->model().sequenceCount(), 2);
            // The loaded play has two sequences, and the move out of the first takes 29 frames.
            QCOMPARE(w->model().framesOf(1), 29);
            checked = true;
        });
        main->action("Special/&Animation")->trigger();
        QVERIFY(checked);
        QCOMPARE(main->action("Special/&Animation")->shortcut(), QKeySequence("Ctrl+N"));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc file is included because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AnimationWindowTest)
#include "animation_window_test.moc"

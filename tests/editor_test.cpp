// The drawing editor driven with the mouse on the real editor image: lines,
// polygons, ellipses, texts, dropped symbols, selection, dragging and undo.

#include "editor/editor_image.h"
#include "editor/properties/text_window.h"
#include "editor/symbol_picker.h"
#include "gui_support.h"
#include "render/drawing.h"
#include "store/drawing_ops.h"

#include <QAction>
#include <QComboBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A fresh play of one empty sequence, on the Edit Drawing page.
struct Editor {
    Machine m;
    std::unique_ptr<MainWindow> w;

    Editor()
    {
        addPlayThroughDialog("Tests", "Gestures");
        w = m.window();
        w->runStartupRoad();
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
    }
    int drawing() const { return w->data().GetDrawingnr(w->currentSequence()); }
    std::vector<PartRow> parts() const { return w->data().DrawingParts(drawing()); }
    QStringList types() const
    {
        QStringList t;
        for (const PartRow& p : parts())
            t << p.Type;
        return t;
    }
    PartRow part(int partnr) const { return *w->data().PartsDataset1.find({drawing(), partnr}); }
    EditorImage* image() const { return w->editorImageWidget(); }

    // Grows the window until the editor image shows the drawing at `scale`.
    void zoomTo(double scale)
    {
        const QSize room(int(std::ceil(289 * scale)) + 4, int(std::ceil(361 * scale)) + 4);
        w->resize(w->size() + room - image()->size());
        QCOMPARE(image()->fit().scale, scale);
    }
    // Where a point of the drawing is on the editor image: the gestures below are given in
    // drawing units and reach the image where its picture shows them.
    QPoint at(QPoint p) const { return image()->toImage(p).toPoint(); }
    void move(QPoint p) { QTest::mouseMove(image(), at(p)); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        move(p);
        QTest::mousePress(image(), b, k, at(p));
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        QTest::mouseRelease(image(), b, k, at(p));
    }
    // A symbol dragged from a picker and let go over the image at `p`.
    void dropOn(QPoint p, const QString& type, int graphicnr)
    {
        QMimeData mime;
        mime.setData(kSymbolMime, type.toUtf8() + '\n' + QByteArray::number(graphicnr));
        QDropEvent drop(QPointF(at(p)), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(image(), &drop);
    }
    // Type, corners and selection state of every part.
    QStringList stored() const
    {
        QStringList rows;
        for (const PartRow& p : parts())
            rows << QString("%1 (%2,%3)-(%4,%5) %6").arg(p.Type).arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2).arg(p.Selected);
        return rows;
    }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        press(p, b, k);
        release(p, b, k);
    }
    // Draws with a tool: left clicks at the points, then a right click to finish.
    void draw(const QString& tool, const QList<QPoint>& points)
    {
        w->clickTool(tool);
        for (QPoint p : points)
            click(p);
        click(points.last(), Qt::RightButton);
    }
    int selected() const { return CountSelectedObjects(w->data(), drawing()); }
    void undo() { w->action("Edit/&Undo")->trigger(); }
};

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void linesAndShapes_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("curved");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("pass of two segments") << "pass" << false << QList<QPoint>{{40, 40}, {100, 60}, {150, 150}}
                                              << QStringList{"Court", "pass", "ppass"};
        QTest::newRow("pass of three segments") << "pass" << false
                                                << QList<QPoint>{{40, 40}, {100, 60}, {150, 150}, {200, 100}}
                                                << QStringList{"Court", "pass", "pass", "ppass"};
        QTest::newRow("curved run") << "loop" << true << QList<QPoint>{{40, 200}, {100, 160}, {160, 220}}
                                    << QStringList{"Court", "loop", "ploop"};
        QTest::newRow("one-segment screen") << "screen" << false << QList<QPoint>{{30, 30}, {90, 90}}
                                            << QStringList{"Court", "pscreen"};
        QTest::newRow("polygon") << "poly" << false << QList<QPoint>{{50, 50}, {150, 50}, {150, 150}, {50, 150}}
                                 << QStringList{"Court", "poly", "poly", "poly", "ppoly"};
        QTest::newRow("ellipse") << "ellipse" << false << QList<QPoint>{{60, 60}, {120, 100}}
                                 << QStringList{"Court", "ellipse"};
        QTest::newRow("ellipse too small") << "ellipse" << false << QList<QPoint>{{60, 60}, {62, 100}}
                                           << QStringList{"Court"};
        QTest::newRow("right click before a segment") << "pass" << false << QList<QPoint>{{60, 60}}
                                                      << QStringList{"Court"};
    }

    void linesAndShapes()
    {
        QFETCH(QString, tool);
        QFETCH(bool, curved);
        QFETCH(QList<QPoint>, points);
        QFETCH(QStringList, types);
        Editor e;
        e.w->setCurvedLines(curved);
        e.w->clickTool(tool);
        if (tool == "ellipse") {
            // One corner is pressed; the other is where the pointer is when the right button finishes it.
            e.click(points.first());
            e.move(points.last());
        } else {
            for (QPoint p : points)
                e.click(p);
        }
        e.click(points.last(), Qt::RightButton);
        QCOMPARE(e.types(), types);
        const auto parts = e.parts();
        for (std::size_t i = 1; i + 1 < parts.size(); ++i)
            QCOMPARE(QPoint(parts[i].x2, parts[i].y2), QPoint(parts[i + 1].x1, parts[i + 1].y1));
        if (types.size() > 1 && tool != "ellipse") {
            QCOMPARE(QPoint(parts[1].x1, parts[1].y1), points.first());
            for (std::size_t i = 1; i < parts.size(); ++i)
                QCOMPARE(parts[i].rotation, curved ? 1 : 0);
        }
        if (tool == "poly")
            QCOMPARE(QPoint(parts.back().x2, parts.back().y2), points.first());  // closed
        if (tool == "ellipse" && types.size() > 1)
            QCOMPARE(QRect(QPoint(parts[1].x1, parts[1].y1), QPoint(parts[1].x2, parts[1].y2)),
                     QRect(points[0], points[1]));
        // Without "Keep line buttons down" the tool is released after a finished shape.
        if (types.size() > 1)
            QVERIFY(!e.w->toolButton(tool)->isChecked());
    }

    // Every gesture stores the same parts whatever the size the drawing is shown at.
    void gesturesAreTheSameAtEveryScale_data()
    {
        QTest::addColumn<QString>("gesture");
        for (const char* g : {"drop a player", "run of several points", "polygon", "ellipse", "drag a player",
                              "click selects the nearest", "ctrl+click adds", "rubber band", "drag a joint",
                              "drag an ellipse corner", "right-click edits"})
            QTest::newRow(g) << QString(g);
    }

    void gesturesAreTheSameAtEveryScale()
    {
        QFETCH(QString, gesture);
        const auto perform = [&gesture](double scale) {
            Editor e;
            QString opened;
            if (scale != 1)
                e.zoomTo(scale);
            const auto player = [&e](QPoint p) { e.dropOn(p, "Circle", 1); };
            if (gesture == "drop a player") {
                player({100, 100});
            } else if (gesture == "run of several points") {
                e.draw("loop", {{40, 40}, {101, 63}, {150, 151}, {203, 99}});
            } else if (gesture == "polygon") {
                e.draw("poly", {{50, 50}, {151, 50}, {150, 153}});
            } else if (gesture == "ellipse") {
                e.w->clickTool("ellipse");
                e.click({61, 60});
                e.move({123, 101});
                e.click({123, 101}, Qt::RightButton);
            } else if (gesture == "drag a player") {
                player({60, 60});
                e.click({61, 61});
                e.press({61, 61});
                e.move({93, 70});
                e.release({93, 70});
            } else if (gesture == "click selects the nearest") {
                player({60, 60});
                e.draw("pass", {{40, 200}, {100, 220}, {160, 200}});
                e.click({71, 211});
            } else if (gesture == "ctrl+click adds") {
                player({60, 60});
                player({200, 60});
                e.click({61, 61});
                e.click({199, 71}, Qt::LeftButton, Qt::ControlModifier);
            } else if (gesture == "rubber band") {
                player({60, 60});
                player({200, 60});
                player({200, 250});
                e.press({251, 101}, Qt::LeftButton, Qt::ShiftModifier);
                e.move({39, 29});
                e.release({39, 29}, Qt::LeftButton, Qt::ShiftModifier);
            } else if (gesture == "drag a joint") {
                e.draw("pass", {{40, 40}, {100, 60}, {150, 150}});
                e.click({70, 50});
                e.move({100, 60});
                e.press({100, 60});
                e.move({111, 93});
                e.release({111, 93});
            } else if (gesture == "drag an ellipse corner") {
                e.w->clickTool("ellipse");
                e.click({60, 60});
                e.move({120, 100});
                e.click({120, 100}, Qt::RightButton);
                e.click({90, 80});
                e.move({120, 100});
                e.press({120, 100});
                e.move({141, 117});
                e.release({141, 117});
            } else if (gesture == "right-click edits") {
                // The property window opens on the object nearest the pointer (here the line's).
                player({60, 60});
                e.draw("pass", {{40, 200}, {100, 220}, {160, 200}});
                e.move({99, 212});
                whenShown<QDialog>([&opened](QDialog* d) { opened = d->metaObject()->className(); });
                QTest::mousePress(e.image(), Qt::RightButton, {}, e.at({99, 212}));
                QTest::mouseRelease(e.image(), Qt::RightButton, {}, e.at({99, 212}));
            }
            return e.stored() << opened;
        };
        const QStringList atOne = perform(1.0);
        QVERIFY(atOne.size() > 1);
        QCOMPARE(perform(1.6), atOne);
    }

    // The picture is painted at the scale it is shown at, not a small one stretched.
    void picturesArePaintedAtTheirScale()
    {
        Editor e;
        e.dropOn({100, 100}, "Circle", 1);
        e.draw("pass", {{40, 200}, {100, 220}, {160, 200}});
        e.zoomTo(1.6);
        RenderState render;
        loadcolors(render, e.w->data());
        const auto painted = [&](double scale) {
            QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
            image.fill(Qt::white);
            paintEditorView(image, e.w->data(), render, e.w->currentSequence(), scale, {});
            return image;
        };
        QCOMPARE(e.w->editorPicture().size(), QSize(462, 578));
        QVERIFY(e.w->editorPicture() == painted(1.6));
        QVERIFY(e.w->editorPicture() != painted(1.0).scaled(462, 578));
        // The Overview picture grows with the window as well.
        e.w->pages()->setCurrentIndex(MainWindow::Overview);
        const double overview = e.w->overviewImageWidget()->fit().scale;
        QVERIFY(overview > 1);
        QVERIFY(e.w->overviewImageWidget()->picture() == painted(overview));
    }

    // The tool buttons name their tool and gesture; the status bar says what the tool waits for.
    void toolsSayWhatTheyExpect_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("run") << "loop" << QString::fromUtf8("Run \u2014 click points, right-click to finish");
        QTest::newRow("pass") << "pass" << QString::fromUtf8("Pass \u2014 click points, right-click to finish");
        QTest::newRow("polygon") << "poly" << QString::fromUtf8("Polygon \u2014 click the corners, right-click to close");
        QTest::newRow("ellipse") << "ellipse"
                                 << QString::fromUtf8("Ellipse \u2014 click one corner, right-click at the opposite corner");
        QTest::newRow("text") << "text" << QString::fromUtf8("Text \u2014 click where the text goes");
    }

    void toolsSayWhatTheyExpect()
    {
        QFETCH(QString, tool);
        QFETCH(QString, tooltip);
        Editor e;
        QCOMPARE(e.w->toolButton(tool)->toolTip(), tooltip);
        const QString idle = e.w->toolHintText();
        QVERIFY(idle.contains("select"));
        e.w->clickTool(tool);
        const QString caption = tooltip.section(' ', 0, 0);
        const QString armed = e.w->toolHintText();
        QVERIFY(armed.startsWith(caption + ": click"));
        if (tool != "text") {
            e.click({50, 50});
            const QString drawing = e.w->toolHintText();
            QVERIFY(drawing.startsWith(caption + ":") && drawing.contains("right-click") && drawing != armed);
        }
        e.w->clickTool(tool);  // up again
        QCOMPARE(e.w->toolHintText(), idle);
        QVERIFY(e.w->statusBar()->isVisible());
        for (int i = 0; i < 3; ++i)
            QVERIFY(e.w->picker(i)->toolTip().contains("drag"));
    }

    void snapLandsOnTheGrid()
    {
        Editor e;
        e.w->setSnap(true, 20);
        e.draw("pass", {{29, 31}, {30, 50}});
        const PartRow line = e.part(2);
        QCOMPARE(QPoint(line.x1, line.y1), QPoint(20, 40));
        QCOMPARE(QPoint(line.x2, line.y2), QPoint(40, 40));  // 30 / 20 = 1.5 rounds to the even 2
        e.w->setSnap(true, 3);                                // a step below 5 snaps with 5
        e.w->dropSymbol("Ball", 1, QPoint(43, 42));
        QCOMPARE(QPoint(e.part(3).x1, e.part(3).y1), QPoint(35, 30));
        QCOMPARE(e.w->data().GetParam("Snap").number, 3);
    }

    void keepLineButtonsDown()
    {
        Editor e;
        e.w->data().SetParam("Keepdown", "", true, 0);
        e.w->applySettings();
        e.draw("pass", {{40, 40}, {100, 60}});
        QVERIFY(e.w->toolButton("pass")->isChecked());
        // The same tool draws the next line at once.
        e.click({40, 200});
        e.click({100, 260});
        e.click({100, 260}, Qt::RightButton);
        QCOMPARE(e.types(), QStringList({"Court", "ppass", "ppass"}));
    }

    void switchingToolsDropsAnUnfinishedLine()
    {
        Editor e;
        e.w->clickTool("pass");
        e.click({40, 40});
        e.click({100, 60});
        e.click({150, 150});
        QCOMPARE(e.types(), QStringList({"Court", "pass", "pass"}));
        e.w->clickTool("loop");
        QCOMPARE(e.types(), QStringList({"Court"}));
    }

    void textToolPlacesATypedText()
    {
        Editor e;
        e.w->clickTool("text");
        // The words are typed into "Edit text", which opens on the release; "|" is refused and
        // trailing blanks are dropped. (The press runs pending events: the window is looked for after it.)
        e.press({70, 80});
        whenShown<TextWindow>([](TextWindow* d) {
            QTest::keyClicks(d->textField(), "Block|  ");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        e.release({70, 80});
        QCOMPARE(e.types(), QStringList({"Court", "Text"}));
        QCOMPARE(e.part(2).tekst, QString("Block"));
        QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), QPoint(70, 80));
        QCOMPARE(e.part(2).fontname, QString("Arial"));
        QCOMPARE(e.part(2).thickness, 10);
        QCOMPARE(e.part(2).level, 2000);
        QVERIFY(!e.w->toolButton("text")->isChecked());
        e.undo();
        QCOMPARE(e.types(), QStringList({"Court"}));
        // Cancelled, or confirmed without words, the tool places nothing.
        for (const bool confirm : {false, true}) {
            e.w->clickTool("text");
            e.press({70, 80});
            whenShown<TextWindow>([confirm](TextWindow* d) {
                QTest::mouseClick(confirm ? d->okButton() : d->cancelButton(), Qt::LeftButton);
            });
            e.release({70, 80});
            QCOMPARE(e.types(), QStringList({"Court"}));
        }
    }

    void droppedSymbolsTakeTagsAndNumbers()
    {
        Editor e;
        SymbolPicker* offense = e.w->picker(0);
        QCOMPARE(offense->current()->Type, QString("Circle"));
        offense->setIndex(2);
        const auto three = offense->current();
        QCOMPARE(three->Graphicnr, 3);
        e.w->dropSymbol(three->Type, three->Graphicnr, {100, 100});
        QCOMPARE(offense->current()->Graphicnr, 4);  // the picker moved on to the next number
        const PartRow player = e.part(2);
        QCOMPARE(QPoint(player.x1, player.y1), QPoint(90, 90));
        QCOMPARE(player.level, 4000);
        QCOMPARE(player.tagnr, e.w->data().MaxTagnr());
        QCOMPARE(player.y2, 100);  // the player zoom setting
        const int defenseIndex = e.w->picker(1)->index();
        e.w->dropSymbol("Ball", 1, {50, 50});
        QCOMPARE(e.w->picker(1)->index(), defenseIndex);
        QCOMPARE(e.part(3).level, 5000);
        e.w->dropSymbol("Court", 3, {50, 50});  // not a symbol: ignored
        QCOMPARE(e.parts().size(), std::size_t(3));
        e.undo();
        QCOMPARE(e.types(), QStringList({"Court", "Circle"}));
    }

    void selectionGestures()
    {
        Editor e;
        e.w->dropSymbol("Circle", 1, {60, 60});    // part 2, centre (61, 61)
        e.w->dropSymbol("Dcircle", 2, {200, 60});  // part 3
        e.draw("pass", {{40, 200}, {100, 220}, {160, 200}});  // parts 4, 5
        // A click picks the nearest object, even far from it.
        e.click({70, 70});
        QCOMPARE(e.selected(), 1);
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 2));
        // Clicking a segment of the line selects the whole line.
        e.click({70, 210});
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 4));
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 5));
        QVERIFY(!IsSelected(e.w->data(), e.drawing(), 2));
        // Ctrl+click adds, and removes again.
        e.click({200, 70}, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(e.selected(), 2);
        e.click({200, 70}, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(e.selected(), 1);
        // Shift+drag from right to left selects what the band encloses.
        e.press({250, 100}, Qt::LeftButton, Qt::ShiftModifier);
        e.move({30, 30});
        e.release({30, 30}, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(e.selected(), 2);
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 2) && IsSelected(e.w->data(), e.drawing(), 3));
        // Select All takes everything but the court.
        e.w->action("Edit/Select &All")->trigger();
        QCOMPARE(e.selected(), 3);
        QVERIFY(!IsSelected(e.w->data(), e.drawing(), 1));
    }

    // Ctrl pressed in the window (Ctrl+P) and let go in a dialog that then
    // closed: the window never sees the release, and the next plain drag must
    // still move, a plain click still replace the selection.
    void aModifierLetGoElsewhereDoesNotStick()
    {
        Editor e;
        e.w->dropSymbol("Circle", 1, {60, 60});    // part 2, corner (50, 50)
        e.w->dropSymbol("Dcircle", 2, {200, 60});  // part 3
        QTest::keyPress(e.w.get(), Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(e.w.get(), Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
        e.press({61, 61});
        e.move({91, 71});
        e.release({91, 71});
        QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), QPoint(80, 60));
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 2));
        e.click({201, 71});
        QCOMPARE(e.selected(), 1);
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 3));
    }

    void dragArrowKeysAndDelete()
    {
        Editor e;
        e.w->dropSymbol("Circle", 1, {60, 60});  // corner (50, 50)
        e.click({61, 61});
        // A drag that ends within 3 pixels changes nothing; a longer one moves.
        e.press({61, 61});
        e.release({63, 62});
        QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), QPoint(50, 50));
        e.press({61, 61});
        e.move({91, 71});
        e.release({91, 71});
        QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), QPoint(80, 60));
        QVERIFY(IsSelected(e.w->data(), e.drawing(), 2));
        // Arrow keys move the selection a pixel at a time.
        QTest::keyClick(e.w.get(), Qt::Key_Right);
        QTest::keyClick(e.w.get(), Qt::Key_Down);
        QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), QPoint(81, 61));
        e.undo();
        QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), QPoint(81, 60));
        // Delete removes it; undo brings it back.
        e.click({92, 71});
        QTest::keyClick(e.w.get(), Qt::Key_Delete);
        QCOMPARE(e.types(), QStringList({"Court"}));
        e.undo();
        QCOMPARE(e.types(), QStringList({"Court", "Circle"}));
    }

    // The window sees the arrows before its controls: a focused tab bar or
    // list box does not switch pages or plays, while a number field keeps them.
    void arrowsMoveTheSelectionWhicheverControlHasTheFocus()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(e.w.get()));
        e.w->dropSymbol("Circle", 1, {60, 60});  // corner (50, 50)
        e.click({61, 61});
        QTabWidget* inner = nullptr;
        for (QTabWidget* t : e.w->findChildren<QTabWidget*>())
            if (t != e.w->pages())
                inner = t;
        QSpinBox* snapStep = e.w->pages()->widget(MainWindow::EditDrawing)->findChild<QSpinBox*>();
        QPushButton* deleteButton = nullptr;
        for (QPushButton* b : e.w->pages()->widget(MainWindow::EditDrawing)->findChildren<QPushButton*>())
            if (b->text() == "Delete")
                deleteButton = b;
        QVERIFY(inner && snapStep && deleteButton);
        // The grid step field, as it is while Snap is on, but without snapping the moves.
        snapStep->setEnabled(true);
        const int step = snapStep->value();
        const struct {
            QWidget* focus;
            int key;
            QPoint corner;  // after the key
        } cases[] = {
            {e.w->pages()->tabBar(), Qt::Key_Right, {51, 50}},
            {e.w->pages()->tabBar(), Qt::Key_Left, {50, 50}},
            {inner->tabBar(), Qt::Key_Right, {51, 50}},
            {e.w->nameBoxWidget(), Qt::Key_Down, {51, 51}},
            {e.w->categoryBoxWidget(), Qt::Key_Up, {51, 50}},
            {deleteButton, Qt::Key_Left, {50, 50}},
            {snapStep, Qt::Key_Up, {50, 50}},
        };
        for (const auto& c : cases) {
            c.focus->setFocus();
            QTest::keyClick(c.focus, Qt::Key(c.key));
            QCOMPARE(QPoint(e.part(2).x1, e.part(2).y1), c.corner);
            QCOMPARE(e.w->pages()->currentIndex(), int(MainWindow::EditDrawing));
            QCOMPARE(inner->currentIndex(), 0);
            QCOMPARE(e.w->nameBoxWidget()->currentText(), QString("Gestures"));
            QVERIFY(IsSelected(e.w->data(), e.drawing(), 2));
        }
        QCOMPARE(snapStep->value(), step + snapStep->singleStep());
    }

    void deletingASelectionIsOneStep()
    {
        Editor e;
        e.w->dropSymbol("Circle", 1, {60, 60});
        e.w->dropSymbol("Ball", 1, {100, 100});
        e.draw("pass", {{40, 200}, {100, 220}, {160, 200}});
        e.w->action("Edit/Select &All")->trigger();
        e.w->deleteSelection();
        QCOMPARE(e.types(), QStringList({"Court"}));
        e.undo();
        QCOMPARE(e.types(), QStringList({"Court", "Circle", "Ball", "pass", "ppass"}));
    }

    void vertexDragMovesOneJoint()
    {
        Editor e;
        e.draw("pass", {{40, 40}, {100, 60}, {150, 150}});  // parts 2 ("pass") and 3 ("ppass")
        e.click({70, 50});
        QCOMPARE(e.selected(), 1);
        // Resting on the middle joint shows the four-way pointer; dragging it moves the joint.
        e.move({100, 60});
        QVERIFY(e.w->handleCursor());
        e.press({100, 60});
        e.move({110, 90});
        e.release({110, 90});
        QCOMPARE(e.types(), QStringList({"Court", "pass", "ppass"}));
        const auto parts = e.parts();
        QCOMPARE(QPoint(parts[1].x1, parts[1].y1), QPoint(40, 40));
        QCOMPARE(QPoint(parts[1].x2, parts[1].y2), QPoint(110, 90));
        QCOMPARE(QPoint(parts[2].x1, parts[2].y1), QPoint(110, 90));
        QCOMPARE(QPoint(parts[2].x2, parts[2].y2), QPoint(150, 150));
        e.undo();
        const auto restored = e.parts();
        QCOMPARE(QPoint(restored[1].x2, restored[1].y2), QPoint(100, 60));
    }

    void flipMirrorAndTheCourt()
    {
        Editor e;
        e.w->dropSymbol("Circle", 1, {20, 60});  // corner (10, 50)
        e.w->action("Options/&Mirror")->trigger();
        QCOMPARE(e.part(2).x1, 259);
        e.w->action("Options/F&lip")->trigger();
        QCOMPARE(e.part(2).y1, 291);
        e.undo();
        QCOMPARE(e.part(2).y1, 50);
        // The court chooser sets the court; undo takes it back.
        e.w->chooseCourt(3);
        e.w->courtOK();
        QCOMPARE(GetCourtGraphicnr(e.w->data(), e.drawing()), 3);
        QCOMPARE(e.part(1).rotation, 0x10D8FF);  // the court colour settings come along
        e.undo();
        QCOMPARE(GetCourtGraphicnr(e.w->data(), e.drawing()), 0);
    }

    void aDrawnPlayComesBackAfterARestart()
    {
        Editor e;
        e.w->dropSymbol("Circle", 1, {60, 60});
        e.draw("poly", {{50, 250}, {150, 250}, {100, 320}});
        e.w->close();
        auto again = e.m.window();
        again->runStartupRoad();
        const int d = again->data().GetDrawingnr(1);
        QStringList types;
        for (const PartRow& p : again->data().DrawingParts(d))
            types << p.Type;
        QCOMPARE(types, QStringList({"Court", "Circle", "poly", "poly", "ppoly"}));
    }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"

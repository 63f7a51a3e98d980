// The property windows of the drawing editor, opened with a right click on the
// real editor image: what each shows, its live preview, and what "OK",
// "Cancel" and the other buttons write back, with undo.

#include "editor/editor_image.h"
#include "editor/properties/line_window.h"
#include "editor/properties/player_window.h"
#include "editor/properties/shape_window.h"
#include "editor/properties/text_window.h"
#include "gui_support.h"
#include "render/canvas.h"
#include "store/drawing_ops.h"
#include "ui/colour_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {


// A fresh play holding one of every kind of part, on the Edit Drawing page.
struct Sketch {
    Machine m;
    std::unique_ptr<MainWindow> w;
    // Where a right click finds each part, and the final part it finds.
    struct Target {
        QPoint at;
        int partnr;
    };
    Target player, text, line, polygon, ellipse;

    Sketch()
    {
        addPlayThroughDialog("Tests", "Properties");
        w = m.window();
        w->runStartupRoad();
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        w->chooseCourt(3);  // a court in colour: shapes are previewed on it
        w->courtOK();
        w->dropSymbol("Circle", 3, {40, 40});  // part 2, box from (30, 30)
        player = {{41, 41}, 2};
        kztype t;
        t.Type = "Text";
        t.x1 = 200;
        t.y1 = 30;
        t.tekst = "Serve";
        t.fontname = "Arial";
        t.thickness = 10;
        t.level = 2000;
        t.color2 = -1;
        t.transparent = 1;
        t.extra3 = "1";
        AddPart(w->data(), drawing(), t);  // part 3
        text = {{215, 37}, 3};  // near the middle of the words
        draw("pass", {{30, 150}, {100, 170}, {170, 150}, {240, 170}});  // parts 4 to 6
        line = {{135, 160}, 6};  // on the middle segment
        draw("poly", {{40, 250}, {120, 250}, {80, 320}});  // parts 7 to 9
        polygon = {{80, 273}, 9};
        w->clickTool("ellipse");
        click({180, 260});
        QTest::mouseMove(image(), at({260, 330}));
        click({260, 330}, Qt::RightButton);  // part 10
        ellipse = {{220, 295}, 10};
        w->showplay();
    }
    int drawing() const { return w->data().GetDrawingnr(w->currentSequence()); }
    PartRow part(int partnr) const { return *w->data().PartsDataset1.find({drawing(), partnr}); }
    QStringList types() const
    {
        QStringList t;
        for (const PartRow& p : w->data().DrawingParts(drawing()))
            t << p.Type;
        return t;
    }
    QWidget* image() const { return w->editorImageWidget(); }
    // The image point that shows a point of the drawing.
    QPoint at(QPoint p) const { return w->editorImageWidget()->toImage(p).toPoint(); }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(image(), at(p));
        QTest::mousePress(image(), b, {}, at(p));
        QTest::mouseRelease(image(), b, {}, at(p));
    }
    void draw(const QString& tool, const QList<QPoint>& points)
    {
        w->clickTool(tool);
        for (QPoint p : points)
            click(p);
        click(points.last(), Qt::RightButton);
    }
    // Right-clicks `target`, acting on the window of type D that opens.
    template <class D>
    void edit(const Target& target, const std::function<void(D*)>& act)
    {
        // Moving the pointer runs pending events: the window must not be looked for before the press.
        QTest::mouseMove(image(), at(target.at));
        whenShown<D>(act);
        QTest::mousePress(image(), Qt::RightButton, {}, at(target.at));
        QTest::mouseRelease(image(), Qt::RightButton, {}, at(target.at));
    }
    int undoSteps() const
    {
        return w->undoLog().HistoryLines(w->loadedCategory(), w->loadedPlay(), w->currentSequence()).size();
    }
    void undo() { w->action("Edit/&Undo")->trigger(); }
};

// Presses the swatch of `colour` in the window's colour grid.
void pressSwatch(PropertyWindow* d, int colour)
{
    ColourGrid* grid = d->colourGrid();
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            if (grid->swatch(column, row) == colour) {
                QTest::mouseClick(grid, Qt::LeftButton, {}, ColourGrid::centreOf(column, row));
                return;
            }
    QFAIL("the colour is not in the grid");
}

bool pictureHas(const QImage& picture, int colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (toRgb(colour) & 0xFFFFFF))
                return true;
    return false;
}

// Every value a window could write, in one line.
QString describe(const PartRow& p)
{
    return QStringList{p.Type, p.tekst, p.fontname, p.extra3, p.extra4}.join('|')
         + QString::asprintf("|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d", p.Graphicnr, p.y2, p.thickness, p.rotation, p.arrow,
                             p.color, p.color2, p.tagnr, p.level, p.transparent);
}

void ok(QDialog* d)
{
    QTest::mouseClick(static_cast<PropertyWindow*>(d)->okButton(), Qt::LeftButton);
}

} // namespace

class PropertyWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void eachKindOpensItsWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("topic");
        QTest::newRow("player") << "player" << "Edit player" << "editplayer";
        QTest::newRow("text") << "text" << "Edit text" << "editsketchtext";
        QTest::newRow("line") << "line" << "Edit line" << "editline";
        QTest::newRow("polygon") << "polygon" << "Edit polygon" << "editpolygon";
        QTest::newRow("ellipse") << "ellipse" << "Edit ellipse" << "editellipse";
    }

    // Each window opens on its kind of part, and opening and closing it with
    // "OK" or "Cancel" without a change writes nothing and records no undo entry.
    void eachKindOpensItsWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, topic);
        Sketch s;
        const std::map<QString, Sketch::Target> targets{{"player", s.player}, {"text", s.text}, {"line", s.line},
                                                        {"polygon", s.polygon}, {"ellipse", s.ellipse}};
        const auto before = s.w->data().DrawingParts(s.drawing());
        const int steps = s.undoSteps();
        for (const bool confirm : {true, false}) {
            QString shown;
            s.edit<PropertyWindow>(targets.at(kind), [&](PropertyWindow* d) {
                shown = d->windowTitle();
                QTest::keyClick(d, Qt::Key_F1);
                QTest::mouseClick(confirm ? d->okButton() : d->cancelButton(), Qt::LeftButton);
            });
            QCOMPARE(shown, caption);
        }
        QCOMPARE(s.m.helpTopics, QStringList({topic, topic}));
        QVERIFY(QFile::exists(QStringLiteral(TACTIVO_HELP_DIR) + "/" + topic + ".html"));
        const auto after = s.w->data().DrawingParts(s.drawing());
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            QCOMPARE(describe(after[i]), describe(before[i]));
        QCOMPARE(s.undoSteps(), steps);
    }

    void playerColourShowsInThePreviewAndIsWritten()
    {
        Sketch s;
        s.edit<PlayerWindow>(s.player, [](PlayerWindow* d) {
            pressSwatch(d, kRed);
            // The disc of the symbol, right of its label, in the preview.
            QCOMPARE(d->preview()->picture().pixel(67, 81) & 0xFFFFFF, toRgb(kRed) & 0xFFFFFF);
            ok(d);
        });
        QCOMPARE(s.part(s.player.partnr).color, kRed);
        s.undo();
        QCOMPARE(s.part(s.player.partnr).color, 0);  // back to the side colour
        // "Cancel" gives back the values the window opened with.
        s.edit<PlayerWindow>(s.player, [](PlayerWindow* d) {
            pressSwatch(d, kRed);
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        QCOMPARE(s.part(s.player.partnr).color, 0);
    }

    // "Reset" brings back the values of the opening, "Default" those of a new player.
    void playerResetAndDefault()
    {
        Sketch s;
        kztype v = valuesOf(s.part(s.player.partnr));
        v.tekst = "Z";
        v.arrow = 2;
        v.rotation = 45;
        v.color2 = 0x00FF00;
        UpdatePart(s.w->data(), s.drawing(), s.player.partnr, v);
        s.edit<PlayerWindow>(s.player, [](PlayerWindow* d) {
            const playertype opened = d->record();
            pressSwatch(d, kRed);
            d->facingBox()->click();
            QVERIFY(!d->rotationBox()->isEnabled());
            QTest::mouseClick(d->resetButton(), Qt::LeftButton);
            QVERIFY(d->record() == opened);
            QVERIFY(d->facingBox()->isChecked() && d->rotationBox()->isEnabled());
            QTest::mouseClick(d->defaultButton(), Qt::LeftButton);
            QCOMPARE(d->numberField()->text(), QString("3"));
            QVERIFY(!d->facingBox()->isChecked());
            ok(d);
        });
        const PartRow p = s.part(s.player.partnr);
        QCOMPARE(p.tekst, QString());
        QCOMPARE(p.arrow, 0);
        QCOMPARE(p.rotation, 0);
        QCOMPARE(p.color2, -1);
        QCOMPARE(p.color, 0);  // the side's colour, which the part follows when it has none of its own
    }

    void previewClickSetsTheRotation_data()
    {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("rotation");
        QTest::newRow("right") << QPoint(140, 80) << 90;
        QTest::newRow("below") << QPoint(80, 150) << 180;
        QTest::newRow("left") << QPoint(10, 80) << 270;
        QTest::newRow("above") << QPoint(80, 5) << 0;
        QTest::newRow("centre") << QPoint(80, 80) << 90;
    }

    void previewClickSetsTheRotation()
    {
        QFETCH(QPoint, click);
        QFETCH(int, rotation);
        Sketch s;
        s.edit<PlayerWindow>(s.player, [click](PlayerWindow* d) {
            // Without a facing arrow the player faces nowhere: the click does nothing.
            QTest::mouseClick(d->preview(), Qt::LeftButton, {}, {20, 20});
            QCOMPARE(d->rotationBox()->value(), 0);
            d->facingBox()->click();
            QVERIFY(d->arrowBox()->isChecked());  // the arrow comes with a first facing arrow
            QTest::mouseClick(d->preview(), Qt::LeftButton, {}, click);
            ok(d);
        });
        QCOMPARE(s.part(s.player.partnr).rotation, rotation);
        QCOMPARE(s.part(s.player.partnr).arrow, 2);
    }

    void numberField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("cleared: no number") << "" << "##";
        QTest::newRow("the default label") << "3" << "";
        QTest::newRow("a text of its own") << "A/" << "A/";
        QTest::newRow("refused characters") << "1|*2" << "12";
    }

    void numberField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Sketch s;
        // Start from a text of its own, so that typing the default label is a change.
        kztype v = valuesOf(s.part(s.player.partnr));
        v.tekst = "Z";
        UpdatePart(s.w->data(), s.drawing(), s.player.partnr, v);
        s.edit<PlayerWindow>(s.player, [typed](PlayerWindow* d) {
            QCOMPARE(d->numberField()->text(), QString("Z"));
            d->numberField()->selectAll();
            QTest::keyClick(d->numberField(), Qt::Key_Delete);
            QTest::keyClicks(d->numberField(), typed);
            ok(d);
        });
        QCOMPARE(s.part(s.player.partnr).tekst, stored);
    }

    // A colour and type change of a three-segment line reaches every segment, with one undo entry.
    void lineChangesTheWholeChain()
    {
        Sketch s;
        const int steps = s.undoSteps();
        s.edit<LineWindow>(s.line, [](LineWindow* d) {
            QCOMPARE(d->typeBox()->value(), 2);
            QVERIFY(!pictureHas(d->preview()->picture(), kRed));
            pressSwatch(d, kRed);
            d->typeBox()->setValue(5);
            d->thicknessBox()->setValue(3);
            QVERIFY(pictureHas(d->preview()->picture(), kRed));
            ok(d);
        });
        QCOMPARE(s.undoSteps(), steps + 1);
        for (int n = 4; n <= 6; ++n) {
            QCOMPARE(s.part(n).color, kRed);
            QCOMPARE(s.part(n).thickness, 3);
        }
        QCOMPARE(s.types().mid(3, 3), QStringList({"shot", "shot", "pshot"}));
        QCOMPARE(QPoint(s.part(5).x2, s.part(5).y2), QPoint(170, 150));  // the line keeps its course
        s.undo();
        QCOMPARE(s.types().mid(3, 3), QStringList({"pass", "pass", "ppass"}));
        for (int n = 4; n <= 6; ++n)
            QCOMPARE(s.part(n).color, 0);
    }

    // "Border" off keeps the colour as a negative number, so that on brings it back.
    void polygonBorderKeepsItsColour()
    {
        Sketch s;
        kztype v = valuesOf(s.part(s.polygon.partnr));
        v.color2 = 0x00FF00;
        UpdatePart(s.w->data(), s.drawing(), s.polygon.partnr, v);
        s.edit<ShapeWindow>(s.polygon, [](ShapeWindow* d) {
            QVERIFY(d->borderBox()->isChecked());
            QVERIFY(pictureHas(d->preview()->picture(), 0x00FF00));
            d->borderBox()->click();
            QVERIFY(!pictureHas(d->preview()->picture(), 0x00FF00));
            ok(d);
        });
        QCOMPARE(s.part(s.polygon.partnr).color2, -0x00FF00);
        s.edit<ShapeWindow>(s.polygon, [](ShapeWindow* d) {
            d->borderBox()->click();
            ok(d);
        });
        QCOMPARE(s.part(s.polygon.partnr).color2, 0x00FF00);
    }

    void shapeFillAndTint()
    {
        Sketch s;
        s.edit<ShapeWindow>(s.ellipse, [](ShapeWindow* d) {
            QVERIFY(!d->colourGrid()->isEnabled());  // a tint is not chosen from the grid
            d->lockBox()->setChecked(false);
            d->slider(0)->setValue(50);
            d->channelBox(2)->click();
            ok(d);
        });
        const PartRow tinted = s.part(s.ellipse.partnr);
        QCOMPARE(tinted.color & 0xFF, 178);
        QCOMPARE(tinted.arrow, 1);
        s.edit<ShapeWindow>(s.ellipse, [](ShapeWindow* d) {
            d->solidBox()->click();
            pressSwatch(d, kRed);
            QVERIFY(pictureHas(d->preview()->picture(), kRed));
            ok(d);
        });
        QCOMPARE(s.part(s.ellipse.partnr).transparent, 0);
        QCOMPARE(s.part(s.ellipse.partnr).extra4, QString::number(kRed));
        s.edit<ShapeWindow>(s.ellipse, [](ShapeWindow* d) {
            QTest::mouseClick(d->defaultButton(), Qt::LeftButton);
            ok(d);
        });
        QCOMPARE(s.part(s.ellipse.partnr).transparent, 1);
        QCOMPARE(s.part(s.ellipse.partnr).color, ShapeWindow::kDefaultTint);
    }

    void textWordsStyleAndColour()
    {
        Sketch s;
        s.edit<TextWindow>(s.text, [](TextWindow* d) {
            QCOMPARE(d->textField()->toPlainText(), QString("Serve"));
            QVERIFY(!pictureHas(d->sample()->picture(), kRed));
            pressSwatch(d, kRed);
            QVERIFY(pictureHas(d->sample()->picture(), kRed));
            d->styleButton(0)->click();
            d->textField()->moveCursor(QTextCursor::End);
            QTest::keyClick(d->textField(), Qt::Key_Return);
            QTest::keyClicks(d->textField(), "deep");
            ok(d);
        });
        const PartRow t = s.part(s.text.partnr);
        QCOMPARE(t.tekst, QString("Serve\r\ndeep"));
        QCOMPARE(t.color, kRed);
        QCOMPARE(t.arrow, 1);
    }

    void courtMarkingBoxes_data()
    {
        QTest::addColumn<int>("court");
        QTest::addColumn<bool>("pluginBefore");  // the court chosen with the plug-in active
        QTest::addColumn<bool>("pluginAfter");   // the plug-in active when the box is ticked
        QTest::addColumn<bool>("marks");
        QTest::newRow("half court") << 0 << false << false << true;
        QTest::newRow("half court in colour") << 3 << false << false << true;
        QTest::newRow("full court, net lengthwise, in colour") << 9 << false << false << true;
        QTest::newRow("blank court") << 12 << false << false << false;
        QTest::newRow("plain coloured court") << 13 << false << false << false;
        QTest::newRow("plug-in picture") << 3 << true << true << false;
        // A court drawn before the plug-in was switched on stays painted, and marked.
        QTest::newRow("painted court, plug-in on since") << 0 << false << true << true;
    }

    // "X" and "Y" say what they do, and only the courts that show their lines take them.
    void courtMarkingBoxes()
    {
        QFETCH(int, court);
        QFETCH(bool, pluginBefore);
        QFETCH(bool, pluginAfter);
        QFETCH(bool, marks);
        Machine m;
        const QString beach = m.dir.path() + "program/Beach2/";
        QImage sand(289, 361, QImage::Format_RGB32);
        sand.fill(QColor(230, 200, 140));
        QVERIFY(QDir().mkpath(beach));
        QVERIFY(sand.save(beach + "Beach2-03-1.bmp", "BMP"));
        writeBytes(m.dir.path() + "program/Beach2.plg", crlf({"Tactivo court plug-in", "Beach2", "Sand"}));
        addPlayThroughDialog("Tests", "Court");
        auto w = m.window();
        w->runStartupRoad();
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        // The boxes by the captions the coach sees.
        QCheckBox *x = nullptr, *y = nullptr;
        for (QCheckBox* box : w->findChildren<QCheckBox*>())
            (box->text() == "X" ? x : box->text() == "Y" ? y : box) = box;
        QVERIFY(x && y);
        const auto usePlugin = [&](bool on) { w->data().SetParam("Plugin", "Beach", on, 2); };
        usePlugin(pluginBefore);
        w->chooseCourt(court);
        w->courtOK();
        usePlugin(pluginAfter);
        w->showplay();

        QVERIFY(x->toolTip().contains("across the court"));
        QVERIFY(y->toolTip().contains("along the court"));
        QVERIFY(!x->accessibleName().isEmpty() && !y->accessibleName().isEmpty());
        QCOMPARE(x->isEnabled(), marks);
        QCOMPARE(y->isEnabled(), marks);
        // A disabled box says why.
        QCOMPARE(x->toolTip().contains("Not on the court of this sequence"), !marks);
        // The help of the Edit Drawing page tells of both.
        QFile help(QStringLiteral(TACTIVO_HELP_DIR) + "/edit.html");
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(help.readAll());
        for (const char* words : {"Court tab", "<b>X</b>", "<b>Y</b>", "plug-in"})
            QVERIFY2(page.contains(words), words);
        if (!marks)
            return;
        const int drawing = w->data().GetDrawingnr(w->currentSequence());
        const QString plugin = w->data().DrawingParts(drawing).front().tekst;
        for (QCheckBox* box : {x, y}) {
            const QImage before = w->editorPicture();
            box->click();
            QVERIFY2(w->editorPicture() != before, qPrintable(box->objectName()));
            QVERIFY(box->isEnabled());
        }
        const PartRow part = w->data().DrawingParts(drawing).front();
        QCOMPARE(part.x2, 1);
        QCOMPARE(part.y2, 1);
        QCOMPARE(part.tekst, plugin);  // the markings change, not the court
    }

    void textWithoutWordsIsDeleted()
    {
        Sketch s;
        s.edit<TextWindow>(s.text, [](TextWindow* d) {
            d->textField()->selectAll();
            QTest::keyClick(d->textField(), Qt::Key_Delete);
            QTest::keyClicks(d->textField(), "  ");
            ok(d);
        });
        QVERIFY(!s.types().contains("Text"));
        s.undo();
        QStringList texts;
        for (const PartRow& p : s.w->data().DrawingParts(s.drawing()))
            if (p.Type == "Text")
                texts << p.tekst;
        QCOMPARE(texts, QStringList({"Serve"}));
    }
};

QTEST_MAIN(PropertyWindowsTest)
#include "property_windows_test.moc"

// The panels of the "Edit Drawing" page: the tool buttons and symbol pickers,
// and the court tab that chooses and previews the court of the drawing.

#include "main_window.h"

#include "editor_image.h"
#include "render/canvas.h"
#include "render/court.h"
#include "store/drawing_ops.h"
#include "store/side_symbols.h"
#include "symbol_picker.h"
#include "tool_hints.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// Where the court part of a drawing sits and what it holds.
std::optional<PartRow> courtPartOf(const TData1& data, int drawing)
{
    // Returns the first court part found, or nullopt when the drawing has none.
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            return p;
    return std::nullopt;
}

} // namespace

void MainWindow::buildDrawingTab(QWidget* players)
{
    auto* grid = new QGridLayout(players);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    auto* tools = new QGridLayout;
    tools->setSpacing(1);
    int shown = 0;
    // Only the visible buttons take grid places, four to a row. With buttons 4 and 10 hidden, the
    // eight shown fill two rows; for example, the fifth button (i = 4) gets place 3, row 0, column
    // 3.
    for (int i = 0; i < 10; ++i) {
        auto* b = new QToolButton(players);
        const ToolHint& hint = toolHint(toolTypes()[i]);
        b->setText(hint.caption);
        b->setToolTip(hint.tooltip);
        b->setCheckable(true);
        b->setFixedSize(54, 22);
        // Hidden buttons are still stored and connected, so indices into toolButtons_ stay aligned
        // with toolTypes().
        toolButtons_[i] = b;
        // Buttons 4 and 10 ("fast", "back") are hidden.
        if (i == 3 || i == 9) {
            b->setVisible(false);
        } else {
            tools->addWidget(b, shown / 4, shown % 4);
            ++shown;
        }
        // A checkable button has already toggled when clicked fires, so clicking a pressed button
        // leaves every button up.
        connect(b, &QToolButton::clicked, this, [this, i] {
            // One group: pressing a button releases the others; all may be up.
            for (int j = 0; j < 10; ++j)
                if (j != i)
                    toolButtons_[j]->setChecked(false);
            SpeedButtonDrawClick();
        });
    }
    grid->addLayout(tools, 0, 0, 1, 3);

    curvedLines_ = new QCheckBox("Curved lines", players);
    snapBox_ = new QCheckBox("Snap", players);
    stepBox_ = new QSpinBox(players);
    stepBox_->setRange(5, 100);
    stepBox_->setSingleStep(5);
    stepBox_->setValue(20);
    stepBox_->setEnabled(false);
    curvedLines_->setToolTip("Lines drawn from now on curve through their points");
    snapBox_->setToolTip("Points of what is drawn or moved land on a grid of this step");
    stepBox_->setToolTip("The grid step, in points of the drawing");
    auto* deleteButton = new QPushButton("Delete", players);
    deleteButton->setToolTip("Delete the selected parts (Delete key)");
    grid->addWidget(curvedLines_, 1, 0);
    grid->addWidget(snapBox_, 1, 1);
    grid->addWidget(stepBox_, 1, 2);
    grid->addWidget(deleteButton, 2, 2);
    connect(deleteButton, &QPushButton::clicked, this, &MainWindow::deleteSelection);
    // Any active selection is released before snapping changes.
    connect(snapBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (selectionActive_)
            Freeselected();
        setSnap(on, stepBox_->value());
    });
    // A new step is applied with the box's current on or off state.
    connect(stepBox_, &QSpinBox::valueChanged, this, [this](int step) { setSnap(snapBox_->isChecked(), step); });

    // Picker 0 holds the offense symbols, 1 the defense symbols, and 2 the other symbols, as
    // filled by fillPickers.
    for (int i = 0; i < 3; ++i) {
        pickers_[i] = new SymbolPicker(players);
        pickers_[i]->setToolTip(pickerHint(i));
        grid->addWidget(pickers_[i], 3, i);
        pickers_[i]->onPicked = [this] {
            if (selectionActive_)
                Freeselected();
            resetTool();
        };
    }

    animationOnlyDrawing_ = new QCheckBox("Animation only", players);
    previousPositions_ = new QCheckBox("Previous positions", players);
    previousLines_ = new QCheckBox("Previous lines", players);
    grid->addWidget(animationOnlyDrawing_, 4, 0, 1, 3);
    grid->addWidget(previousPositions_, 5, 0, 1, 3);
    grid->addWidget(previousLines_, 6, 0, 1, 3);
    auto* addSequence = new QPushButton("Add Sequence", players);
    auto* deleteSequence = new QPushButton("Delete Sequence", players);
    connect(addSequence, &QPushButton::clicked, this, &MainWindow::addSequence);
    connect(deleteSequence, &QPushButton::clicked, this, &MainWindow::deleteSequence);
    grid->addWidget(addSequence, 7, 0, 1, 2);
    grid->addWidget(deleteSequence, 7, 2);
    // The empty last row takes the extra height, keeping the controls packed at the top.
    grid->setRowStretch(8, 1);
}

void MainWindow::buildCourtTab(QWidget* court)
{
    auto* layout = new QVBoxLayout(court);
    layout->setContentsMargins(2, 2, 2, 2);
    courtPreview_ = new QLabel(court);
    // Same size as the image showCourtPreview paints, at 0.8 of 289 by 361.
    courtPreview_->setFixedSize(rnd(289 * 0.8), rnd(361 * 0.8));
    layout->addWidget(courtPreview_);
    auto* nav = new QHBoxLayout;
    // Steps of -1000 and 1000 reach the first and last court because the row is clamped to the
    // list.
    const std::pair<const char*, int> steps[] = {{"|<", -1000}, {"<", -1}, {">", 1}, {">|", 1000}};
    for (const auto& [caption, step] : steps) {
        auto* b = new QToolButton(court);
        b->setText(caption);
        const int s = step;
        connect(b, &QToolButton::clicked, this, [this, s] {
            const int count = int(courtNumbers().size());
            courtRow_ = std::clamp(courtRow_ + s, 0, count - 1);
            showCourtPreview();
        });
        nav->addWidget(b);
    }
    auto* ok = new QPushButton("OK", court);
    nav->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &MainWindow::courtOK);
    layout->addLayout(nav);
    auto* options = new QHBoxLayout;
    courtX_ = new QCheckBox("X", court);
    courtY_ = new QCheckBox("Y", court);
    courtX_->setObjectName("courtX");
    courtY_->setObjectName("courtY");
    courtX_->setAccessibleName("X: dashed lines across the court");
    courtY_->setAccessibleName("Y: dashed lines along the court");
    options->addWidget(courtX_);
    options->addWidget(courtY_);
    layout->addLayout(options);
    layout->addStretch();
    connect(courtX_, &QCheckBox::toggled, this, &MainWindow::courtOptionsChanged);
    connect(courtY_, &QCheckBox::toggled, this, &MainWindow::courtOptionsChanged);
}

void MainWindow::fillPickers()
{
    // The symbol sets of the settings choose what the two player pickers hold.
    const QString offenseType = offenseSymbol(data_.GetParam("Offense").text);
    const QString defenseType = defenseSymbol(data_.GetParam("Defense").text);
    // Rows of these types never go into the third picker; that picker also skips rows whose
    // Graphicnr is 0 or less.
    static const QStringList kPlayerSets{"Court",  "Circle", "Triangle", "Ncross", "Ocross",  "Otriangl", "Dcircle",
                                         "Ochair", "Dchair", "Osquare",  "Dsquare", "Opop",   "Dpop"};
    std::vector<GraphRow> rows[3];
    data_.GraphDataSet1.forEach([&](const GraphRow& r) {
        if (textEquals(r.Type, offenseType))
            rows[0].push_back(r);
        if (textEquals(r.Type, defenseType))
            rows[1].push_back(r);
        bool playerSet = false;
        for (const QString& t : kPlayerSets)
            playerSet = playerSet || textEquals(r.Type, t);
        if (!playerSet && r.Graphicnr > 0)
            rows[2].push_back(r);
    });
    for (int i = 0; i < 3; ++i)
        pickers_[i]->setRows(rows[i]);
    // The blocker keeps the toggled handler from releasing the selection while the box is only
    // being synced to snap_.
    const QSignalBlocker block(snapBox_);
    snapBox_->setChecked(snap_);
    // Setting the step still emits valueChanged, which calls setSnap with the synced box state.
    // The max keeps it in the box's range; a snapStep_ of 0 shows 5.
    stepBox_->setValue(std::max(5, snapStep_));
    stepBox_->setEnabled(snap_);
    showCourtPreview();
}

void MainWindow::showCourtPreview()
{
    const std::vector<int> courts = courtNumbers();
    // The row is clamped because the court list may have changed since the row was chosen.
    courtRow_ = std::clamp(courtRow_, 0, int(courts.size()) - 1);
    QImage img(rnd(289 * 0.8), rnd(361 * 0.8), QImage::Format_RGB32);
    img.fill(Qt::white);
    Canvas c(img);
    // The court is drawn with a copy, so drawcourt cannot change the main window's render state.
    RenderState preview = render_;
    drawcourt(c, preview, data_, courts[courtRow_], -1, 0.8);
    courtPreview_->setPixmap(QPixmap::fromImage(img));
}

void MainWindow::chooseCourt(int court)
{
    const std::vector<int> courts = courtNumbers();
    // A court missing from the list leaves the current row as it was.
    const auto it = std::find(courts.begin(), courts.end(), court);
    if (it != courts.end())
        courtRow_ = int(it - courts.begin());
    showCourtPreview();
}

void MainWindow::courtOK()
{
    const int d = currentDrawing();
    auto part = courtPartOf(data_, d);
    // With no court part, nothing changes and the play is not marked modified.
    if (!part)
        return;
    playModified_ = true;
    const int c = courtNumbers()[courtRow_];
    kztype v = valuesOf(*part);
    // Grey courts keep their own values; other courts take their thickness, rotation, arrow and
    // colour from the settings.
    if (!isGreyCourt(c)) {
        v.thickness = data_.GetParam("Border").number;
        v.rotation = data_.GetParam("Court").number;
        v.arrow = data_.GetParam("Threepoi").number;
        v.color = data_.GetParam("Bucket").number;
    }
    v.x2 = courtX_->isChecked() ? 1 : 0;
    v.y2 = courtY_->isChecked() ? 1 : 0;
    v.tekst = data_.ActivePluginText();
    // Undo is logged only when the court number changes; marking-only edits are not logged.
    if (c != part->Graphicnr)
        undo_.LogChange(loadedCategory_, loadedPlay_, currentSequence_, 0, QString(), "Change", "Court", part->Partnr, d);
    v.Graphicnr = c;
    v.Type = "Court";
    UpdatePart(data_, d, part->Partnr, v);
    showplay();
}

void MainWindow::courtOptionsChanged()
{
    const int d = currentDrawing();
    auto part = courtPartOf(data_, d);
    // Unlike courtOK, this also does nothing when no play is loaded.
    if (!part || loadedPlay_.isEmpty())
        return;
    playModified_ = true;
    kztype v = valuesOf(*part);
    v.x2 = courtX_->isChecked() ? 1 : 0;
    v.y2 = courtY_->isChecked() ? 1 : 0;
    // The markings only: the court keeps its own picture or layout (OK chooses courts).
    UpdatePart(data_, d, part->Partnr, v);
    showplay();
}

void MainWindow::showCourtOptions(const PartRow& court)
{
    // The blockers keep courtOptionsChanged from firing, which would mark the play modified and
    // rewrite the part.
    const QSignalBlocker bx(courtX_), by(courtY_);
    courtX_->setChecked(court.x2 == 1);
    courtY_->setChecked(court.y2 == 1);
    // Where the court has no lines to mark the boxes would change nothing to see.
    const bool marks = courtShowsMarkings(render_, data_, court.Drawingnr);
    const QString why =
        marks ? QString()
              : QStringLiteral("\n(Not on the court of this sequence: only painted courts with lines show them.)");
    courtX_->setEnabled(marks);
    courtY_->setEnabled(marks);
    courtX_->setToolTip("Extra dashed lines across the court, to mark zones" + why);
    courtY_->setToolTip("Extra dashed lines along the court, to mark lanes" + why);
    // Screen readers get the same text as the tooltip, including why the box is disabled.
    courtX_->setAccessibleDescription(courtX_->toolTip());
    courtY_->setAccessibleDescription(courtY_->toolTip());
}

} // namespace tactivo

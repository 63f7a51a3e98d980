/*
 * Builds the main window's four tab pages (Overview, Edit Drawing, Edit Text, Play List) with the
 * category, name and sequence navigation below them, and keeps them in step with the loaded play.
 * Choosing in the boxes runs categorybox, namebox and sequencebox in that chain: the play table
 * fills the category box, the category's plays fill the name box, and sequencebox writes a changed
 * play before loading the next one into data_. showplay then sets the sequence's check boxes and
 * repaints only the visible large picture plus the Edit Text thumbnail. Closing stores the play,
 * the parameters and the play list, and an application-wide event filter sends arrow keys on Edit
 * Drawing to the selection.
 */
#include "main_window.h"
#include "playbook_watcher.h"

#include "files/command_line.h"
#include "files/court_plugins.h"
#include "files/program_data.h"
#include "files/rtf_text.h"
#include "files/system_names.h"
#include "render/drawing.h"
#include "render/palette.h"
#include "render/texts.h"
#include "store/colour_list.h"
#include "store/drawing_ops.h"
#include "editor_image.h"
#include "sequence_text_editor.h"
#include "play_list_grid.h"
#include "play_list_page.h"
#include "render/canvas.h"
#include "store/selection.h"
#include "symbol_picker.h"
#include "ui/add_play_dialog.h"
#include "ui/drawing_surface.h"
#include "ui/splash.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>

namespace tactivo {

namespace {

// The Overview text keeps at least this size, and the Edit Text editor this height.
constexpr int kImageWidth = 289;
constexpr int kImageHeight = 361;

QLabel* pictureLabel(QWidget* parent, int w, int h)
{
    // The pictures are painted at the label's own size: shown pixel for pixel.
    auto* label = new QLabel(parent);
    label->setFixedSize(w, h);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Members are initialised in declaration order, so messageBoxes_ and data_ must come before
// front_, files_ and undo_, which bind to them; front_ takes the front end in options_ when there
// is one.
MainWindow::MainWindow(QStringList arguments, Options options, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)), options_(std::move(options)), messageBoxes_(this),
      front_(options_.frontEnd ? *options_.frontEnd : messageBoxes_), files_(data_, front_), undo_(data_)
{
    installTextMeasure();
    // Other coaches' synchronisers may be writing into the playbook.
    files_.setWaitForArrivals(true);
    setWindowTitle("Tactivo");
    // buildMenus uses pages_, so it comes after buildPages; the menus are set for the Overview
    // directly, since setCurrentIndex signals nothing when that page is already current.
    buildPages();
    buildMenus();
    pages_->setCurrentIndex(Overview);
    updateMenusForPage(Overview);
    // The designed size is the smallest; a larger or maximised window gives the
    // drawing the room (the status bar comes on top of the designed client area).
    // The rotation check's verdict comes first and keeps its room; the tool
    // hint takes what is left and is the one cut on a narrow window.
    rotationStatus_ = new QLabel(this);
    rotationStatus_->setObjectName("rotationStatus");
    rotationStatus_->setVisible(false);
    statusBar()->addWidget(rotationStatus_);
    toolHint_ = new QLabel(this);
    toolHint_->setObjectName("toolHint");
    toolHint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(toolHint_, 1);
    statusBar()->setSizeGripEnabled(true);
    // Example: with a 22-pixel menu bar and a 20-pixel status bar, the designed client area of 630
    // by 426 gives a 630 by 468 window.
    const QSize designed(630, 426 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    setMinimumSize(designed);
    resize(designed);
    // Centred on the primary screen's usable area; with no screen the window stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The window sees the arrows before its controls do (eventFilter).
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

// The tabs are added in the order of the page numbers that pages_->currentIndex() is compared
// against, so reordering them shifts every page check and every table indexed by page.
void MainWindow::buildPages()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    pages_ = new QTabWidget(central);
    layout->addWidget(pages_, 1);

    // Overview: the drawing and its text.
    auto* overview = new QWidget(pages_);
    auto* ov = new QHBoxLayout(overview);
    ov->setContentsMargins(2, 2, 2, 2);
    overviewImage_ = new DrawingSurface(overview);
    // A refit repaints only a visible surface; showplay paints just the current page, and the
    // other one catches up when its page is shown.
    overviewImage_->onRefit = [this] {
        if (overviewImage_->isVisible())
            paintOverviewSurface();
    };
    overviewText_ = new QTextEdit(overview);
    overviewText_->setReadOnly(true);
    overviewText_->setMinimumSize(kImageWidth, kImageHeight);
    overviewText_->setPlainText("Loading");
    ov->addWidget(overviewImage_, 1);
    ov->addWidget(overviewText_, 1);
    pages_->addTab(overview, "Overview");

    // Edit Drawing: the editor image and the pickers.
    auto* drawing = new QWidget(pages_);
    auto* dl = new QHBoxLayout(drawing);
    dl->setContentsMargins(2, 2, 2, 2);
    editorImage_ = new EditorImage(drawing);
    editorImage_->onRefit = [this] {
        if (editorImage_->isVisible())
            paintEditorSurface();
    };
    editorImage_->onPress = [this](Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers k) { editorPress(b, p, k); };
    editorImage_->onMove = [this](QPoint p) { editorMove(p); };
    editorImage_->onRelease = [this](Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers k) {
        editorRelease(b, p, k);
    };
    editorImage_->onDropSymbol = [this](const QString& t, int g, QPoint p) { dropSymbol(t, g, p); };
    // On entering, the cursor shows the move shape only while handleCursor_ is set.
    editorImage_->onEnter = [this] {
        if (handleCursor_)
            editorImage_->setCursor(Qt::SizeAllCursor);
        else
            editorImage_->unsetCursor();
    };
    innerPages_ = new QTabWidget(drawing);
    auto* players = new QWidget(innerPages_);
    buildDrawingTab(players);
    innerPages_->addTab(players, "Players");
    auto* court = new QWidget(innerPages_);
    buildCourtTab(court);
    innerPages_->addTab(court, "Court");
    dl->addWidget(editorImage_, 1);
    dl->addWidget(innerPages_);
    pages_->addTab(drawing, "Edit Drawing");
    // toggled also fires when readWindowSettings sets the boxes, and it only redraws; clicked
    // fires only on the coach's click, so only that writes Prevpos or Prevline.
    connect(previousPositions_, &QCheckBox::toggled, this, [this] { showplay(); });
    connect(previousLines_, &QCheckBox::toggled, this, [this] { showplay(); });
    // The coach's choice is kept for the next start.
    connect(previousPositions_, &QCheckBox::clicked, this,
            [this](bool on) { data_.SetParam("Prevpos", "", on, 0); });
    connect(previousLines_, &QCheckBox::clicked, this, [this](bool on) { data_.SetParam("Prevline", "", on, 0); });
    // Switching the inner tabs drops the current drawing tool; index 1, the Court tab, also frees
    // the selection and repaints.
    connect(innerPages_, &QTabWidget::currentChanged, this, [this](int index) {
        resetTool();
        if (index == 1)
            Freeselected();
    });

    // Edit Text: a small copy of the drawing and the sequence text.
    auto* text = new QWidget(pages_);
    auto* tl = new QGridLayout(text);
    tl->setContentsMargins(2, 2, 2, 2);
    textImage_ = pictureLabel(text, 217, 270);
    textEditor_ = new SequenceTextEditor(text);
    textEditor_->setMinimumSize(290, kImageHeight);
    textEdit_ = textEditor_->edit();
    textEditor_->setColourList([this] { return colorlist(data_); });
    // loadingText_ keeps the editor's modified signal from marking the play changed while a
    // sequence's text is being put in.
    connect(textEditor_, &SequenceTextEditor::modified, this, [this] {
        if (!loadingText_)
            playModified_ = true;
    });
    animationOnlyText_ = new QCheckBox("Animation only", text);
    auto* addSequence = new QPushButton("Add Sequence", text);
    auto* deleteSequence = new QPushButton("Delete Sequence", text);
    connect(addSequence, &QPushButton::clicked, this, &MainWindow::addSequence);
    connect(deleteSequence, &QPushButton::clicked, this, &MainWindow::deleteSequence);
    tl->addWidget(textImage_, 0, 0);
    tl->addWidget(addSequence, 1, 0);
    tl->addWidget(deleteSequence, 2, 0);
    tl->addWidget(animationOnlyText_, 3, 0);
    tl->addWidget(textEditor_, 0, 1, 5, 1);
    tl->setColumnStretch(1, 1);
    tl->setRowStretch(4, 1);
    pages_->addTab(text, "Edit Text");
    // Both animation-only boxes start disabled; showplay enables them from sequence 2 on, and they
    // share one handler.
    for (QCheckBox* box : {animationOnlyDrawing_, animationOnlyText_}) {
        box->setEnabled(false);
        connect(box, &QCheckBox::clicked, this, &MainWindow::setAnimationOnly);
    }

    // Play List.
    listPage_ = new tactivo::PlayListPage(*this, pages_);
    listGrid_ = listPage_->grid();
    pages_->addTab(listPage_, "Play List");

    // The navigation under every page.
    auto* nav = new QHBoxLayout;
    nav->setContentsMargins(4, 0, 4, 2);
    QFont bold("Arial");
    bold.setPixelSize(13);
    bold.setBold(true);
    categoryBox_ = new QComboBox(central);
    nameBox_ = new QComboBox(central);
    sequenceField_ = new QLineEdit(central);
    sequenceField_->setReadOnly(true);
    sequenceField_->setFixedWidth(70);
    upButton_ = new QToolButton(central);
    upButton_->setArrowType(Qt::UpArrow);
    downButton_ = new QToolButton(central);
    downButton_->setArrowType(Qt::DownArrow);
    auto* updown = new QVBoxLayout;
    updown->setSpacing(0);
    upButton_->setFixedHeight(12);
    downButton_->setFixedHeight(12);
    updown->addWidget(upButton_);
    updown->addWidget(downButton_);
    for (auto [caption, box] : {std::pair<const char*, QWidget*>{"Category", categoryBox_}, {"Name", nameBox_},
                                {"Sequence", sequenceField_}}) {
        auto* label = new QLabel(caption, central);
        label->setFont(bold);
        nav->addWidget(label);
        // The sequence field keeps its fixed width; the two combo boxes share the extra room.
        nav->addWidget(box, box == sequenceField_ ? 0 : 1);
    }
    nav->addLayout(updown);
    layout->addLayout(nav);
    setCentralWidget(central);

    // activated comes only from the coach's choice, not from fillBox's setCurrentIndex, so
    // refilling the boxes does not re-enter chooseCategory or choosePlay.
    connect(categoryBox_, &QComboBox::activated, this, &MainWindow::chooseCategory);
    connect(nameBox_, &QComboBox::activated, this, &MainWindow::choosePlay);
    connect(upButton_, &QToolButton::clicked, this, [this] { stepSequence(false); });
    connect(downButton_, &QToolButton::clicked, this, [this] { stepSequence(true); });
    connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
}

// Returns null for an unknown key, and callers here use the result at once, so keys must match
// "menu/caption" exactly, ampersands and trailing dots included.
QAction* MainWindow::action(const QString& caption) const
{
    const auto it = actions_.find(caption);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const QString& caption) const
{
    const auto it = menus_.find(caption);
    return it == menus_.end() ? nullptr : it->second;
}

void MainWindow::unavailable()
{
    // The command's window arrives with later work; until then it leaves everything as it is.
}

// Only the first show starts the start-up road, and the zero-delay timer runs it after the window
// has appeared.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (startupPending_) {
        startupPending_ = false;
        QTimer::singleShot(0, this, &MainWindow::runStartupRoad);
    }
}

// Copies the stored parameters into the window's flags; Snap gives both the on/off flag and the
// step size.
void MainWindow::readWindowSettings()
{
    previousPositions_->setChecked(data_.GetParam("Prevpos").flag);
    previousLines_->setChecked(data_.GetParam("Prevline").flag);
    Showall = data_.GetParam("Showall").flag;
    Automove = data_.GetParam("Automove").flag;
    Keepdown = data_.GetParam("Keepdown").flag;
    Antiexp = data_.GetParam("Antiexp").flag;
    Showhis = data_.GetParam("Showhis").flag;
    Antiexp2 = data_.GetParam("Antiexp2").number;
    Antiexp3 = data_.GetParam("Antiexp3").number;
    const ParamValue snap = data_.GetParam("Snap");
    snap_ = snap.flag;
    snapStep_ = snap.number;
    Zfactor = data_.GetParam("Zfactor").number;
}

void MainWindow::applySettings()
{
    readWindowSettings();
    // Turning the history option off throws the undo log away; seqtext then recounts, as Showall
    // may have changed.
    if (!Showhis)
        undo_.ClearUndoLog();
    seqtext();
}

// The court graphic numbers found in the graphics table; with none, a fixed default list is
// returned.
std::vector<int> MainWindow::courtNumbers() const
{
    std::vector<int> courts;
    data_.GraphDataSet1.forEach([&](const GraphRow& r) {
        if (r.Type.compare("Court", Qt::CaseInsensitive) == 0)
            courts.push_back(r.Graphicnr);
    });
    if (courts.empty())
        courts = {0, 1, 2, 3, 4, 5, 6, 9, 12, 13};
    return courts;
}

// Fills a navigation box, sorted, and selects the wanted entry when asked to
// (the last entry when it is missing), else the first.
void MainWindow::fillBox(QComboBox* box, QStringList entries, const QString& wanted)
{
    box->clear();
    entries.sort(Qt::CaseInsensitive);
    box->addItems(entries);
    int index = 0;
    if (selectWanted_) {
        // With selectWanted_ set, a missing wanted entry falls back to the last one; example:
        // entries "b", "A" sort to "A", "b", and wanted "B" matches index 1 case-insensitively. An
        // empty box gets index -1.
        index = box->count() - 1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    box->setCurrentIndex(box->count() ? std::max(0, index) : -1);
}

void MainWindow::categorybox()
{
    // keepPlayTable_ skips rereading the play table when the caller has just rebuilt it.
    if (!keepPlayTable_)
        files_.FillPlayDataset();
    fillBox(categoryBox_, data_.CategoryList(), wantedCategory_);
    namebox();
}

void MainWindow::namebox()
{
    // Each name box refill clears the undo log; selectWanted_ is reset here, so the wanted names
    // apply to one category-and-name fill only.
    undo_.ClearUndoLog();
    fillBox(nameBox_, data_.PlayNames(categoryBox_->currentText()), wantedPlay_);
    selectWanted_ = false;
    sequencebox(1);
}

// Returns true when nothing is loaded or the write succeeds; a failed write or a FolderError shows
// a message and returns false.
bool MainWindow::storeLoadedPlay()
{
    if (loadedCategory_.isEmpty() && loadedPlay_.isEmpty())
        return true;
    try {
        if (files_.DBUpdate(loadedCategory_, loadedPlay_)) {
            // A stored name other than loadedPlay_ means the play was written under a new name.
            if (files_.storedAsName() != loadedPlay_) {
                // Another coach's version had arrived: ours went to a play of its
                // own, which is the loaded play from now on (its undo steps with it).
                const QString left = loadedPlay_;
                loadedPlay_ = files_.storedAsName();
                // Staying on the play (a save, an export), the boxes show ours now;
                // leaving it, they already show where the coach is going.
                if (categoryBox_->currentText() == loadedCategory_ && nameBox_->currentText() == left)
                    refillBoxesOn(loadedCategory_, loadedPlay_);
                // The playbook change is handled from the event loop, after this store and its
                // caller have finished.
                QTimer::singleShot(0, this, &MainWindow::playbookChangedOnDisk);
            }
            return true;
        }
        front_.message(MessageKind::Error,
                       "Cannot write " + files_.playPath(loadedCategory_, loadedPlay_) + ": " + files_.lastError());
    } catch (const FolderError& e) {
        front_.message(MessageKind::Error, e.message);
    }
    return false;
}

// n is the sequence wanted; it falls back to the first one when the play has no sequence n.
void MainWindow::sequencebox(int n)
{
    const QString category = categoryBox_->currentText(), name = nameBox_->currentText();
    // The same play means only the sequence changes, and nothing is written or read.
    const bool same = category == loadedCategory_ && name == loadedPlay_ && !category.isEmpty();
    if (!same) {
        // The text being edited belongs to the play that is left.
        Updatetext();
        // Only a changed play is written before the boxes' play is loaded over it.
        if (playModified_ && !loadedPlay_.isEmpty())
            storeLoadedPlay();
        loadedCategory_ = category;
        loadedPlay_ = name;
        playModified_ = false;
        if (name.isEmpty()) {
            data_.ClearLoadedPlay();
        } else if (const LoadResult loaded = files_.FillSequenceDataset(category, name); loaded != LoadResult::Loaded) {
            loadedCategory_.clear();
            loadedPlay_.clear();
            // An arriving play is shown as such and left unloaded, with the loaded names empty.
            if (loaded == LoadResult::Arriving) {
                showArriving(category, name);
                return;
            }
            // The play was missing or damaged: the play table was rebuilt; show what is left.
            selectWanted_ = false;
            keepPlayTable_ = true;
            categorybox();
            keepPlayTable_ = false;
            return;
        }
    }
    if (data_.SequenceCount() > 0) {
        cursor_ = data_.SequenceDataSet1.contains(n) ? n : data_.SequenceDataSet1.first()->Sequence;
        seqtext();
        showplay();
    } else {
        showNothing();  // a play without sequences
    }
}

void MainWindow::showNothing()
{
    // With no sequences, the cursor rests on 1 and every picture and text is cleared.
    cursor_ = currentSequence_ = 1;
    seqtext();
    overviewText_->clear();
    textEdit_->clear();
    overviewImage_->clearPicture();
    editorImage_->clearPicture();
    baseImage_ = shownImage_ = QImage();
    textImage_->clear();
}

void MainWindow::chooseCategory(int)
{
    resetTool();
    namebox();
}

void MainWindow::choosePlay(int)
{
    // A newly chosen play starts with an empty undo log.
    undo_.ClearUndoLog();
    resetTool();
    sequencebox(1);
}

void MainWindow::seqtext()
{
    int k = cursor_, total = data_.SequenceCount();
    // On the Overview without Showall, animation-only sequences are left out of both numbers, so
    // the field counts drawing sequences only.
    if (pages_->currentIndex() == Overview && !Showall) {
        k = data_.CountNormalBefore(cursor_);
        total = data_.DrawingSequenceCount();
    }
    sequenceField_->setText(QString::number(k) + " of " + QString::number(total));
}

void MainWindow::stepSequence(bool forward)
{
    Updatetext();
    const int count = data_.SequenceCount();
    if (count == 0)
        return;
    int s = cursor_;
    if (pages_->currentIndex() != Overview || Showall) {
        resetTool();
        // Off the Overview, or with Showall, each step moves one sequence within 1 to count;
        // example: count 4, cursor 4 and forward stays 4.
        s = std::clamp(s + (forward ? 1 : -1), 1, count);
    } else {
        const int m = data_.DrawingSequenceCount();
        const int k = data_.CountNormalBefore(s);
        // On the Overview, steps skip animation-only sequences, and the while loops stop at count
        // or at 1.
        if (forward && k < m) {
            ++s;
            while (s < count && data_.IsAnimationOnly(s))
                ++s;
        } else if (!forward && k > 1) {
            --s;
            while (s > 1 && data_.IsAnimationOnly(s))
                --s;
        }
    }
    cursor_ = s;
    const QString before = sequenceField_->text();
    seqtext();
    // Nothing repaints unless the field's text changed, as Freeselected ends in showplay; a step
    // blocked at either end leaves the picture as it was.
    if (sequenceField_->text() != before)
        Freeselected();
}

void MainWindow::showplay()
{
    if (data_.SequenceCount() == 0)
        return;
    const int page = pages_->currentIndex();
    // The Overview never rests on an animation-only sequence: the cursor backs off to the nearest
    // earlier one, stopping at 1.
    if (page == Overview && !Showall)
        while (cursor_ > 1 && data_.IsAnimationOnly(cursor_))
            --cursor_;
    currentSequence_ = cursor_;
    // Sequence 1 has nothing before it, so the previous-sequence and animation-only boxes are
    // enabled only from 2 on.
    const bool later = currentSequence_ > 1;
    for (QCheckBox* box : {animationOnlyDrawing_, animationOnlyText_, previousPositions_, previousLines_})
        box->setEnabled(later);

    loadSequenceText();
    for (QCheckBox* box : {animationOnlyDrawing_, animationOnlyText_}) {
        // The blocker keeps setAnimationOnly from running while the boxes only mirror the stored
        // state.
        const QSignalBlocker block(box);
        box->setChecked(data_.IsAnimationOnly(currentSequence_));
    }

    const int drawing = data_.GetDrawingnr(currentSequence_);
    for (const PartRow& p : data_.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            showCourtOptions(p);
    render_.antiexp = Antiexp;
    // Only the page showing paints its large picture; the other one follows when its page is shown.
    if (page == EditDrawing)
        paintEditorSurface();
    else if (page == Overview)
        paintOverviewSurface();
    // The Edit Text thumbnail is painted every time, at 0.75 into 217 by 270, the size of
    // textImage_.
    QImage small(217, 270, QImage::Format_RGB32);
    small.fill(Qt::white);
    paintEditorView(small, data_, render_, currentSequence_, 0.75, {});
    textImage_->setPixmap(QPixmap::fromImage(small));
    // Undo and redo follow the log, so their shortcuts work without opening the menu.
    editMenuOpening();
}

void MainWindow::paintEditorSurface()
{
    if (data_.SequenceCount() == 0)
        return;
    const double s = editorImage_->fit().paintScale();
    const QSize size = editorImage_->fit().pictureSize();
    baseImage_ = QImage(size, QImage::Format_RGB32);
    baseImage_.fill(Qt::white);
    EditorViewOptions previous;
    // Previous positions and lines are drawn only when there is a previous sequence.
    if (currentSequence_ > 1) {
        previous.previousPositions = previousPositions_->isChecked();
        previous.previousLines = previousLines_->isChecked();
    }
    paintEditorView(baseImage_, data_, render_, currentSequence_, s, previous);
    paintRotationCheck(baseImage_, s);
    // The marks of the selection lie over the drawing, inverted.
    std::vector<QRect> marks;
    for (const PartRow& p : data_.DrawingParts(currentDrawing()))
        if (p.Selected == 1)
            for (const QRect& r : selectionMarks(p))
                marks.push_back(scaledRect(r, s));
    {
        Canvas c(baseImage_);
        invertRects(c, marks);
    }
    shownImage_ = baseImage_;
    editorImage_->setPicture(shownImage_);
}

void MainWindow::paintOverviewSurface()
{
    if (data_.SequenceCount() == 0)
        return;
    QImage picture(overviewImage_->fit().pictureSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    paintEditorView(picture, data_, render_, currentSequence_, overviewImage_->fit().paintScale(), {});
    overviewImage_->setPicture(picture);
}

void MainWindow::resetTool()
{
    buttonsup();
    SpeedButtonDrawClick();
}

void MainWindow::Freeselected()
{
    // Works on the current sequence's drawing and ends with a full showplay repaint.
    const int d = currentDrawing();
    ClearSelection(data_, d);
    // Marks are drawn afresh with every redraw: committing the states erases them.
    for (const PartRow& p : data_.DrawingParts(d))
        if (p.Selected == 3 || p.Selected == 2)
            SetSelected(data_, d, p.Partnr, 0);
    selectionActive_ = false;
    handleCursor_ = false;
    Freedrag();
    showplay();
}

void MainWindow::leavePage(int index)
{
    // Leaving Edit Drawing drops the tool and the selection; leaving Edit Text takes the edited
    // text into the play.
    if (index == EditDrawing) {
        resetTool();
        ClearSelection(data_, data_.GetDrawingnr(currentSequence_));
    } else if (index == EditText) {
        Updatetext();
    }
}

void MainWindow::pageChanged(int index)
{
    // The page left is cleaned up before the new one is shown.
    if (previousPage_ != index)
        leavePage(previousPage_);
    previousPage_ = index;
    updateMenusForPage(index);
    if (index == Overview || index == EditDrawing)
        showplay();
    if (index == EditText)
        textEditor_->SetStyleButtons();
    seqtext();
    showToolHint();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The tool is reset, the text taken in and the watcher stopped before the play is written.
    resetTool();
    Updatetext();
    if (watcher_)
        watcher_->stop();
    // An unchanged play is not written back over another coach's newer version.
    if (startupComplete_ && (playModified_ || !files_.loadedFileChanged()))
        storeLoadedPlay();
    // Parameters are saved only once a data folder is known.
    if (!folders_.data.isEmpty()) {
        SaveParamDataset(data_, folders_);
        SaveControlDataset(data_, folders_);
    }
    if (!playRoot_.isEmpty()) {
        const QString lastList = playRoot_ + "lastlst.lst";
        // An empty play list removes lastlst.lst, so no old list file stays in the play root.
        if (!playList_.plays.empty())
            SaveLstFile(lastList, playList_);
        else
            QFile::remove(lastList);
    }
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // On Edit Drawing, Delete removes the selection and the key goes no further.
    if (pages_->currentIndex() == EditDrawing && event->key() == Qt::Key_Delete) {
        deleteSelection();
        event->accept();
        return;
    }
    if (moveSelectionByArrow(event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::moveSelectionByArrow(const QKeyEvent* event)
{
    if (pages_->currentIndex() != EditDrawing)
        return false;
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    // With nothing selected the arrow is left to the controls.
    if (CountSelectedObjects(data_, data_.GetDrawingnr(currentSequence_)) == 0)
        return false;
    // Focus moves to the window so a later arrow does not go to the control that had it.
    setFocus();
    // One step per key, dx or dy of 1 or -1, with snap_ and snapStep_ passed along; playModified_
    // is set only when MoveSelection reports a move.
    if (MoveSelection(data_, undo_, front_, loadedCategory_, loadedPlay_, snap_, dx, dy, currentSequence_, snapStep_))
        playModified_ = true;
    showplay();
    return true;
}

namespace {

// Controls where the coach types keep their arrows for the caret.
bool keepsArrows(const QWidget* w)
{
    // Text fields, spin boxes and editable combo boxes keep their arrows; a plain combo box does
    // not.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo && combo->isEditable();
}

} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows of "Edit Drawing" belong to the selection, whichever control
    // of the window has the focus: a tab bar or a list would otherwise take
    // them, switch pages and drop the selection.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // A key a text field passes on to its parents is still the field's.
        const auto* w = static_cast<QWidget*>(watched);
        // Both the watched widget and the focus widget are checked; only this window's widgets are
        // affected, so a dialog's arrows pass through. Returning true swallows the key.
        if (w->window() == this && !keepsArrows(w) && !keepsArrows(QApplication::focusWidget())
            && moveSelectionByArrow(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::refreshPlayList()
{
    listPage_->refresh();
}

} // namespace tactivo

// The main window's menus: the menu table, the state per page, and the commands
// of play management, undo and the play list.

#include "main_window.h"
#include "play_list_page.h"
#include "sequence_text_editor.h"

#include "animation/animation_window.h"
#include "store/drawing_ops.h"
#include "store/selection.h"
#include "ui/about_dialog.h"
#include "ui/add_play_dialog.h"
#include "ui/copy_play_dialog.h"
#include "ui/history_dialog.h"
#include "ui/play_info_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>

namespace tactivo {

// Builds every menu from two tables, first the menus and then their items, and records each menu
// in menus_ and each item in actions_ under "menu key/caption", which is how the rest of the
// window reaches them, ampersands included.
void MainWindow::buildMenus()
{
    // One menu entry; an entry without run is added but left unconnected, and a caption starting
    // with "-" makes a separator instead of an action.
    struct Item {
        const char* menu;     // the key of the menu it belongs to
        const char* caption;  // "-" for a separator
        QKeySequence shortcut;
        std::function<void()> run;
    };
    // Stands in for commands that have no window yet, so their items stay in the menus without
    // doing anything.
    auto nothing = [this] { unavailable(); };
    // A key with a slash names a sub-menu of the menu before the slash; that parent must come
    // earlier in this list, because it is looked up among the menus already made.
    const std::vector<std::pair<const char*, const char*>> menus = {
        {"File", "&File"},   {"File/Export", "&Export"}, {"File/Backup", "&Backup"}, {"Edit", "&Edit"},
        {"Options", "&Options"}, {"List", "&List"},     {"Special", "&Special"},     {"Rotation", "&Rotation"},
        {"Help", "&Help"},
    };
    const std::vector<Item> items = {
        {"File", "&New Play...", {}, [this] { newPlay(); }},
        {"File", "&Open...", QKeySequence("Ctrl+O"),
         [this] { pages_->currentIndex() == PlayListPage ? listPage_->openCommand() : openFile(); }},
        {"File", "&Save...", QKeySequence("Ctrl+S"),
         [this] { pages_->currentIndex() == PlayListPage ? void(listPage_->saveCommand()) : savePlayFile(); }},
        {"File", "-", {}, {}},
        {"File/Export", "&Image...", {}, [this] { exportImage(1.0); }},
        {"File/Export", "I&mage 200%...", {}, [this] { exportImage(2.0); }},
        {"File/Export", "&Video...", {}, [this] { exportVideo(); }},
        {"File/Export", "&Play...", {}, [this] { Html1Click(); }},
        {"File/Export", "&Category ...", {}, [this] { Category2Click(); }},
        {"File", "&Export ...", {}, [this] { Quicklist2Click(); }},
        {"File", "Play &Info...", {}, [this] { editPlayInfo(); }},
        {"File", "E&xport html", {}, [this] { exportHtmlCommand(); }},
        {"File", "-", {}, {}},
        {"File", "&Copy Play...", {}, [this] { copyOrRenamePlay(false); }},
        {"File", "&Delete Play", {}, [this] { deletePlay(); }},
        {"File", "&Rename Play...", {}, [this] { copyOrRenamePlay(true); }},
        {"File", "Conflict P&lays...", {}, [this] { settleConflictsCommand(); }},
        {"File", "-", {}, {}},
        {"File", "&Print...", QKeySequence("Ctrl+P"), [this] { printCommand(); }},
        {"File", "P&rinter Setup...", {}, nothing},
        {"File", "Sen&d Play ...", {}, [this] { Sendplay1Click(); }},
        {"File/Backup", "&Playbook ...", {}, [this] { backupCommand(false); }},
        {"File/Backup", "&Category ...", {}, [this] { backupCommand(true); }},
        {"File", "&Restore", {}, nothing},
        {"File", "-", {}, {}},
        {"File", "E&xit", {}, [this] { close(); }},
        {"Edit", "&Undo", QKeySequence("Ctrl+Z"), [this] { undoCommand(); }},
        {"Edit", "&Redo", QKeySequence("Ctrl+Y"), [this] { redoCommand(); }},
        {"Edit", "Undo &History", QKeySequence("Ctrl+Alt+Z"), [this] { historyCommand(); }},
        {"Edit", "-", {}, {}},
        {"Edit", "Cu&t", QKeySequence("Ctrl+X"), [this] { textEdit_->cut(); }},
        {"Edit", "Copy &Image", QKeySequence("Ctrl+I"), [this] { copyImage(false); }},
        {"Edit", "Copy Image 2", {}, [this] { copyImage(true); }},
        {"Edit", "&Copy All Text", QKeySequence("Ctrl+C"), [this] { copyText(); }},
        {"Edit", "&Paste", QKeySequence("Ctrl+V"), [this] { textEdit_->paste(); }},
        {"Edit", "Select &All", QKeySequence("Ctrl+A"), [this] { selectAll(); }},
        {"Options", "F&lip", {}, [this] { flipOrMirror("Flip"); }},
        {"Options", "&Mirror", {}, [this] { flipOrMirror("Mirror"); }},
        {"Options", "-flip", {}, {}},
        {"Options", "&Font...", {}, [this] { textEditor_->chooseFont(); }},
        {"Options", "Change Symbols...", {}, [this] { changePlayerSymbols(); }},
        {"Options", "Court Color...", {}, [this] { changeCourtColours(); }},
        {"Options", "-preferences", {}, {}},
        {"Options", "&Preferences...", {}, [this] { preferencesCommand(); }},
        {"Options", "Default &Colors...", {}, [this] { editDefaultColours(); }},
        {"List", "Add Play to Play &List", QKeySequence("Ctrl+L"), [this] { addPlayToList(); }},
        {"List", "Add Category to Play List", {}, [this] { addCategoryToList(); }},
        {"List", "&Clear Play List", {}, [this] { clearPlayList(); }},
        {"Special", "&Animation", QKeySequence("Ctrl+N"), [this] { animate(); }},
        {"Special", "-plugin", {}, {}},
        {"Special", "&Plugin...", {}, [this] { pluginCommand(); }},
        {"Rotation", "Rotation sheet…", {}, [this] { rotationSheetCommand(); }},
        {"Rotation", "Check rotation", {}, [this] { setRotationCheck(action("Rotation/Check rotation")->isChecked()); }},
        {"Rotation", "Rotate", {}, [this] { rotateCommand(); }},
        {"Rotation", "-", {}, {}},
        {"Rotation", "New rotation set…", {}, [this] { newRotationSetCommand(); }},
        {"Help", "&Help Topics", {}, [this] { if (help_) help_("index"); }},
        {"Help", "Overview Help", QKeySequence(Qt::Key_F1), [this] { showHelpForPage(); }},
        {"Help", "&About...", {}, [this] { AboutDialog(this).exec(); }},
    };

    // Each menu is stored under its key and under its caption, so menu("&Edit") and menu("Edit")
    // give the same menu.
    for (const auto& [key, caption] : menus) {
        const QString k = key;
        QMenu* m = nullptr;
        if (k.contains('/'))
            m = menus_.at(k.section('/', 0, 0))->addMenu(caption);
        else
            m = menuBar()->addMenu(caption);
        menus_[k] = m;
        menus_[caption] = m;
        // The export and backup sub-menus sit at their place in the File menu.
        if (k == "File/Export")
            menus_.at("File")->removeAction(m->menuAction());
        if (k == "File/Backup")
            menus_.at("File")->removeAction(m->menuAction());
    }
    QMenu* file = menus_.at("File");
    for (const Item& item : items) {
        QMenu* m = menus_.at(item.menu);
        const QString caption = item.caption;
        // Only separators with a name longer than "-", such as "-flip" or "-plugin", get a key,
        // because those are the ones shown or hidden by page; a bare "-" is never looked up.
        if (caption.startsWith('-')) {
            QAction* sep = m->addSeparator();
            if (caption.size() > 1)
                actions_[QString(item.menu) + "/" + caption] = sep;
            continue;
        }
        // The Export sub-menu goes in just before the play-list export item, so both sit at one
        // place in File; fileMenuOpening shows only one of them at a time.
        if (QString(item.menu) == "File" && caption == "&Export ...") {
            file->addMenu(menus_.at("File/Export"));
        }
        // When Exit is reached, File's last action is the separator added just before it, so
        // Backup lands after Restore and above that separator.
        if (QString(item.menu) == "File" && caption == "E&xit") {
            file->insertMenu(file->actions().last(), menus_.at("File/Backup"));
        }
        QAction* a = m->addAction(caption);
        if (!item.shortcut.isEmpty())
            a->setShortcut(item.shortcut);
        if (item.run)
            connect(a, &QAction::triggered, this, item.run);
        // Captions repeated in two menus stay apart here, as in "File/Export/&Category ..." and
        // "File/Backup/&Category ...".
        actions_[QString(item.menu) + "/" + caption] = a;
    }
    // The Check rotation handler reads isChecked itself, which already shows the state after the
    // click has toggled it.
    action("Rotation/Check rotation")->setCheckable(true);
    action("Edit/Copy Image 2")->setVisible(false);
    // The hidden item keeps its key: a hidden action answers no shortcut itself.
    auto* copyDouble = new QShortcut(QKeySequence("Ctrl+Shift+I"), this);
    connect(copyDouble, &QShortcut::activated, this, [this] { copyImage(true); });
    // Printer Setup and Restore only run the placeholder, so they are kept out of sight.
    action("File/P&rinter Setup...")->setVisible(false);
    action("File/P&rinter Setup...")->setEnabled(false);
    action("File/&Restore")->setVisible(false);
    // Shown only where a program folder holds "playinfo.db".
    action("File/E&xport html")->setVisible(false);
    // No mail server or mail program is set up until sending mail lands.
    action("File/Sen&d Play ...")->setVisible(false);
    // Shown once the start-up road has found a court plug-in.
    action("Special/&Plugin...")->setVisible(false);
    action("Special/-plugin")->setVisible(false);
    // The Overview's right-click offers the List menu's own commands, so both
    // places stay one command with one shortcut.
    pagePopup_ = new QMenu(this);
    pagePopup_->addAction(action("List/Add Play to Play &List"));
    pagePopup_->addAction(action("List/Add Category to Play List"));
    // The tab widget asks the window for its menu; pagePopupMenu gives none off the Overview, and
    // then nothing pops up.
    pages_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pages_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (QMenu* popup = pagePopupMenu())
            popup->popup(pages_->mapToGlobal(at));
    });
    // These two menus are set again each time they open, since their items depend on the page and
    // on the play list or undo log at that moment.
    connect(menus_.at("File"), &QMenu::aboutToShow, this, &MainWindow::fileMenuOpening);
    connect(menus_.at("Edit"), &QMenu::aboutToShow, this, &MainWindow::editMenuOpening);
}

// Shows, hides and enables items for the page just shown; pageChanged calls it, and the File and
// Edit menus are refined further when they open.
void MainWindow::updateMenusForPage(int page)
{
    // Without enabled, only visibility changes and the item keeps whatever enabled state it had.
    auto set = [this](const char* key, bool visible, std::optional<bool> enabled = std::nullopt) {
        QAction* a = action(key);
        a->setVisible(visible);
        if (enabled)
            a->setEnabled(*enabled);
    };
    const bool overview = page == Overview, drawing = page == EditDrawing, text = page == EditText,
               list = page == PlayListPage;
    // On the play list page New runs clearPlayList (see newPlay), so its caption says so.
    action("File/&New Play...")->setText(list ? "&New List..." : "&New Play...");
    menus_.at("Edit")->menuAction()->setVisible(!list);
    // The rotation tools work on the drawing; their check shows on the editor image only.
    menus_.at("Rotation")->menuAction()->setVisible(drawing);
    showRotationStatus(drawing);
    set("Edit/Cu&t", text, true);
    set("Edit/&Paste", text, true);
    set("Edit/&Copy All Text", overview || text);
    // On Edit Text copyText copies the selection, elsewhere the whole Overview text, and the
    // caption follows.
    action("Edit/&Copy All Text")->setText(text ? "&Copy Selected Text" : "&Copy All Text");
    set("Edit/Copy &Image", overview || drawing, !list);
    set("Edit/&Undo", drawing || text, text);
    set("Edit/&Redo", drawing, false);
    set("Edit/Undo &History", drawing, false);
    set("Edit/Select &All", drawing || text, !list);
    set("Options/&Font...", text, true);
    set("Options/F&lip", drawing);
    set("Options/&Mirror", drawing);
    set("Options/-flip", drawing);
    set("Options/Change Symbols...", drawing, true);
    set("Options/Court Color...", drawing, true);
    set("Options/-preferences", drawing || text);
    set("Options/Default &Colors...", !list);
    set("List/&Clear Play List", list);
    // Indexed by page number, so the captions follow the order in which buildPages adds the four
    // tabs; page must lie from 0 to 3.
    static const char* const kHelpCaptions[] = {"Overview Help", "Edit Drawing Help", "Edit Text Help",
                                                "Play List Help"};
    action("Help/Overview Help")->setText(kHelpCaptions[page]);
}

// Runs when the File menu opens: on the play list page the play items give way to the list's own
// export, and the list commands are greyed while the list is empty.
void MainWindow::fileMenuOpening()
{
    const bool list = pages_->currentIndex() == PlayListPage;
    const bool listed = !playList_.plays.empty();
    for (const char* key : {"File/&Export ...", "File/&Save...", "File/&Print...", "File/&Open..."})
        action(key)->setVisible(true);
    menus_.at("File/Export")->menuAction()->setVisible(!list);
    action("File/&Export ...")->setVisible(list);
    // Example: on the play list page with no plays, Export, Save, Print and New List are greyed;
    // on any other page they stay enabled.
    for (const char* key : {"File/&Export ...", "File/&Save...", "File/&Print...", "File/&New Play..."})
        action(key)->setEnabled(!list || listed);
    for (const char* key : {"File/Play &Info...", "File/&Copy Play...", "File/&Delete Play", "File/&Rename Play..."})
        action(key)->setVisible(!list);
    menus_.at("File/Backup")->menuAction()->setVisible(!list);
    menus_.at("File/Export")->menuAction()->setEnabled(!list || listed);
    // Send Play appears only off the list page and only when mail can go out through a server or a
    // registered mail program.
    action("File/Sen&d Play ...")->setVisible(!list && canSendMail());
}

// Called when Edit opens and from showplay, so the Undo shortcut follows the log even while the
// menu is closed.
void MainWindow::editMenuOpening()
{
    action("Edit/&Redo")->setVisible(false);
    action("Edit/&Redo")->setEnabled(false);
    action("Edit/Undo &History")->setVisible(false);
    action("Edit/Undo &History")->setEnabled(false);
    if (pages_->currentIndex() != EditDrawing)
        return;
    for (const char* key : {"Options/F&lip", "Options/&Mirror", "Options/-flip", "Edit/&Undo"})
        action(key)->setVisible(true);
    // u and r ask the log about the current sequence of the loaded play only.
    const bool u = undo_.HasUndo(loadedCategory_, loadedPlay_, currentSequence_);
    const bool r = undo_.HasRedo(loadedCategory_, loadedPlay_, currentSequence_);
    // With history on, Undo, Redo and History are separate items; without it one Undo item serves
    // both ways (see undoCommand), so it is enabled when either kind of step exists.
    if (Showhis) {
        action("Edit/&Redo")->setVisible(true);
        action("Edit/Undo &History")->setVisible(true);
        action("Edit/&Undo")->setEnabled(u);
        action("Edit/&Redo")->setEnabled(r);
        action("Edit/Undo &History")->setEnabled(u || r);
    } else {
        action("Edit/&Undo")->setEnabled(u || r);
    }
}

// Only the Overview has a right-click menu; every other page gets null.
QMenu* MainWindow::pagePopupMenu() const
{
    return pages_->currentIndex() == Overview ? pagePopup_ : nullptr;
}

void MainWindow::showExportHtml(bool shown)
{
    action("File/E&xport html")->setVisible(shown);
    action("File/E&xport html")->setEnabled(shown);
}

void MainWindow::exportHtmlCommand()
{
    // The site builder that reads "playinfo.db" looks for it in the working folder.
    Updatetext();
    // The text is taken in and the drawing tool reset before the working folder changes.
    resetTool();
    QDir::setCurrent(folders_.program);
}

void MainWindow::showHelpForPage()
{
    // Help topics by page number, in tab order; nothing happens when no help handler was given.
    static const char* const kTopics[] = {"overview", "edit", "text", "playlist"};
    if (help_)
        help_(kTopics[pages_->currentIndex()]);
}

void MainWindow::newPlay()
{
    if (pages_->currentIndex() == PlayListPage) {
        clearPlayList();
        return;
    }
    if (pages_->currentIndex() == EditText)
        Updatetext();
    // The loaded play is written before the add-play dialog runs.
    storeLoadedPlay();
    runAddPlay();
}

void MainWindow::editPlayInfo()
{
    // The play is marked changed whether the dialog is accepted or not.
    playModified_ = true;
    PlayInfoDialog(data_, help_, loadedCategory_, loadedPlay_, this).exec();
}

void MainWindow::copyOrRenamePlay(bool rename)
{
    Updatetext();
    // Before a copy the loaded play is written out; a rename goes straight to the dialog.
    if (!rename)
        storeLoadedPlay();
    CopyPlayDialog dialog(rename ? CopyPlayDialog::Mode::Rename : CopyPlayDialog::Mode::Copy, data_, files_, front_,
                          help_, loadedCategory_, loadedPlay_, this);
    dialog.exec();
    if (!dialog.succeeded())
        return;
    if (rename)
        listPage_->RenameQuickList(loadedCategory_, loadedPlay_, dialog.newName(), dialog.newCategory());
    // Setting both the loaded and the wanted names to the new play makes categorybox select it,
    // and sequencebox then finds it already loaded, so it neither stores nor reloads it.
    wantedCategory_ = loadedCategory_ = dialog.newCategory();
    wantedPlay_ = loadedPlay_ = dialog.newName();
    selectWanted_ = true;
    ClearSelection(data_, data_.GetDrawingnr(currentSequence_));
    categorybox();
}

void MainWindow::deletePlay()
{
    Updatetext();
    // The play is stored before the question, and the selection is cleared whether the coach goes
    // on or not.
    storeLoadedPlay();
    if (!front_.ask(MessageKind::Warning, "Delete Play\r\rNo restore possible, continue ?")) {
        ClearSelection(data_, data_.GetDrawingnr(currentSequence_));
        return;
    }
    ClearSelection(data_, data_.GetDrawingnr(currentSequence_));
    const QString category = loadedCategory_, name = loadedPlay_;
    wantedCategory_.clear();
    wantedPlay_.clear();
    loadedCategory_.clear();
    loadedPlay_.clear();

    // The play after it in the play table is shown next; after the last, the first.
    const std::vector<PlayRow> rows = data_.PlayDataset1.rows();
    // Example: with three rows and the deleted play at index 2, (2+1)%3 gives rows[0]; the loop
    // has no break, so the last matching row decides.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (textEquals(rows[i].Category, category) && textEquals(rows[i].Drillname, name)) {
            const PlayRow& next = rows[(i + 1) % rows.size()];
            wantedCategory_ = next.Category;
            wantedPlay_ = next.Drillname;
        }
    listPage_->RemoveFromQuickList(category, name);
    files_.DeletePlay(category, name);

    // With no play left the window offers to add one; declining closes the window with
    // startupComplete_ false, so closeEvent writes no play.
    if (files_.nodrill()) {
        data_.ClearLoadedPlay();
        if (runAddPlay()) {
            startupComplete_ = true;
        } else {
            startupComplete_ = false;
            close();
        }
        return;
    }
    playModified_ = false;
    selectWanted_ = true;
    // The play table was just read again by the emptiness test.
    keepPlayTable_ = true;
    categorybox();
    keepPlayTable_ = false;
}

// Text page: the text field's own undo. Drawing page: steps come from the undo log of the current
// sequence and are replayed by replayStep, true for undo and false for redo.
void MainWindow::undoCommand()
{
    if (pages_->currentIndex() == EditText) {
        textEdit_->undo();
        return;
    }
    if (pages_->currentIndex() != EditDrawing)
        return;
    const QString& c = loadedCategory_;
    const QString& p = loadedPlay_;
    const int s = currentSequence_;
    if (Showhis) {
        if (undo_.HasUndo(c, p, s)) {
            const int u = undo_.LastUndoNr(c, p, s);
            replayStep(u, true);
            playModified_ = true;
        }
    } else if (undo_.HasRedo(c, p, s)) {
        const int r = undo_.FirstRedoNr(c, p, s);
        replayStep(r, false);
        playModified_ = true;
    } else if (undo_.HasUndo(c, p, s)) {
        const int u = undo_.LastUndoNr(c, p, s);
        replayStep(u, true);
        playModified_ = true;
    }
    // Freeselected also repaints, through showplay, after any replay.
    Freeselected();
}

void MainWindow::redoCommand()
{
    // Redo exists only with history shown; FirstRedoNr gives 0 when there is nothing to redo.
    if (pages_->currentIndex() != EditDrawing || !Showhis)
        return;
    const int r = undo_.FirstRedoNr(loadedCategory_, loadedPlay_, currentSequence_);
    if (r != 0) {
        replayStep(r, false);
        playModified_ = true;
    }
    Freeselected();
}

void MainWindow::historyCommand()
{
    if (pages_->currentIndex() != EditDrawing)
        return;
    HistoryDialog dialog(undo_, help_, loadedCategory_, loadedPlay_, currentSequence_, this);
    // Accepting the history dialog counts as a change to the play.
    if (dialog.exec() == QDialog::Accepted)
        playModified_ = true;
    Freeselected();
}

void MainWindow::flipOrMirror(const QString& mode)
{
    if (pages_->currentIndex() != EditDrawing || data_.SequenceCount() == 0)
        return;
    resetTool();
    // The whole drawing turns: every part is recorded, the court too.
    const int d = data_.GetDrawingnr(currentSequence_);
    SelectAllObjects(data_, d);
    DrawSelectObjects();
    undo_.LogGroup(loadedCategory_, loadedPlay_, currentSequence_, mode, d);
    FlipDrawing(data_, mode, currentSequence_);
    playModified_ = true;
    Freeselected();
}

void MainWindow::copyText()
{
    // The Overview copies all of its text, the Edit Text page what is selected.
    if (pages_->currentIndex() == Overview) {
        overviewText_->selectAll();
        overviewText_->copy();
        // The selection is dropped after copying so the Overview text does not stay highlighted.
        QTextCursor cursor = overviewText_->textCursor();
        cursor.clearSelection();
        overviewText_->setTextCursor(cursor);
    } else if (pages_->currentIndex() == EditText) {
        textEdit_->copy();
    }
}

void MainWindow::animate()
{
    Updatetext();
    // Rotated players are painted unsmoothed while the animation plays: smoothing
    // every one of them on every frame would hold the frames back.
    const bool smooth = Antiexp;
    Antiexp = render_.antiexp = false;
    AnimationWindow window(data_, render_, front_, help_, nameBox_->currentText(), this);
    window.exec();
    // Smoothing goes back to the coach's setting after the window closes, and Freeselected
    // repaints with it.
    Antiexp = render_.antiexp = smooth;
    Freeselected();
}

// The play list commands are carried out by the play list page.
void MainWindow::addPlayToList()
{
    listPage_->addPlay();
}

void MainWindow::addCategoryToList()
{
    listPage_->addCategory();
}

void MainWindow::clearPlayList()
{
    listPage_->clearList();
}

} // namespace tactivo

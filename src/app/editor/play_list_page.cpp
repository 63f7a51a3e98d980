/*
 * Keeps the page's grid, title field and buttons in step with the main window's `playList_`. Every
 * action changes `list()` first and then calls `refresh`, which rebuilds the grid from the list.
 * `refreshing_` stops selection changes made by the code itself from loading plays. A selection
 * change by the coach, and any add, delete or move, runs `ShowPlayinfo`. That only loads a play
 * while this page is the current page and `listFollowsSelection_` is set, which `openAtStart`
 * sets. `listNonEmpty_` decides whether a replacement asks to save, and `listFileName_` decides
 * whether saving asks for a name.
 */
#include "play_list_page.h"

#include "main_window.h"
#include "play_list_grid.h"

#include "files/play_list_file.h"
#include "publish/export_file_dialog.h"
#include "store/names.h"
#include "store/text_key.h"
#include "ui/info_window.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tactivo {

namespace {

const QString kAddedToList = QStringLiteral("Added to play list");
// The title a cleared list takes. The constructor instead gives an empty title "Play list".
const QString kClearedTitle = QStringLiteral("Play List");

} // namespace

ListTitleEdit::ListTitleEdit(QWidget* parent) : QLineEdit(parent)
{
    // At most `kLongest` (128) characters.
    setMaxLength(kLongest);
    // Pasted text is held to the same characters as typed text.
    setValidator(new QRegularExpressionValidator(QRegularExpression(R"([A-Za-z0-9 #./\\]*)"), this));
}

// ASCII letters and digits, blank, '#', '.', '/' and '\': the same set the validator allows.
bool ListTitleEdit::allowedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '#'
        || u == '.' || u == '/' || u == '\\';
}

// A refused key is consumed and emits `refused`, which the page turns into a beep. A key with
// Control held always passes, so Ctrl+V can paste, and the validator then holds pasted text to the
// allowed set.
void ListTitleEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keys without a character (arrows, Home) and control characters (backspace,
    // shortcuts) edit as usual; Enter and every other character are refused.
    const bool control = text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F
        || (event->modifiers() & Qt::ControlModifier);
    // Text of more than one character, as an input method may send, is refused.
    const bool allowed = !enter && (control || (text.size() == 1 && allowedCharacter(text.at(0))));
    if (!allowed) {
        event->accept();
        emit refused();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

PlayListPage::PlayListPage(MainWindow& window, QWidget* parent) : QWidget(parent), window_(window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = new QLabel("Title", this);
    title_ = new ListTitleEdit(this);
    titleLabel->setBuddy(title_);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(title_, 1);
    layout->addLayout(titleRow);
    grid_ = new PlayListGrid(this);
    grid_->setColumnWidth(0, 60);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    delete_ = new QPushButton("Delete", this);
    clear_ = new QPushButton("Clear List", this);
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addWidget(clear_);
    layout->addLayout(buttons);

    // An empty title gets a default before `refresh` first shows it.
    if (list().title.isEmpty())
        list().title = "Play list";
    connect(title_, &ListTitleEdit::refused, this, [] { QApplication::beep(); });
    // `textEdited` fires only on the coach's edits, so the `setText` in `refresh` does not write
    // back into the list.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) { list().title = text; });
    connect(delete_, &QPushButton::clicked, this, &PlayListPage::deleteSelected);
    connect(clear_, &QPushButton::clicked, this, &PlayListPage::clearList);
    // Only the category and name headers sort; clicks on the number header are ignored.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 1 || column == 2)
            SortGrid(column);
    });
    // Selections made by `refresh` and `selectRow` are ignored here.
    connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!refreshing_)
            ShowPlayinfo();
    });
    grid_->onRowDropped = [this](int from, int to) { moveRow(from, to); };
    refresh();
}

PlayListEntries& PlayListPage::list() const
{
    return window_.playList_;
}

// Returns the index of the first entry whose category and name both match under `textEquals`, else
// -1.
int PlayListPage::indexOf(const QString& category, const QString& name) const
{
    const auto& plays = list().plays;
    for (std::size_t i = 0; i < plays.size(); ++i)
        if (textEquals(plays[i].first, category) && textEquals(plays[i].second, name))
            return int(i);
    return -1;
}

// Rebuilds every item on each call, so row numbers always run 1..n in list order.
void PlayListPage::refresh()
{
    refreshing_ = true;
    const auto& plays = list().plays;
    // An empty list is an empty grid: a blank row would look like a play
    // without a name, and Delete would seem to do nothing on it.
    const int rows = int(plays.size());
    // The current row is read before `setRowCount`, because shrinking the grid can change it.
    // Example: current row 5 and 3 rows left gives row 2 selected.
    const int current = grid_->currentRow();
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        grid_->setItem(r, 1, new QTableWidgetItem(plays[r].first));
        grid_->setItem(r, 2, new QTableWidgetItem(plays[r].second));
    }
    if (current >= 0 && rows > 0)
        grid_->selectRow(std::min(current, rows - 1));
    // Set only when it differs, so `refresh` during typing does not reset the field's cursor.
    if (title_->text() != list().title)
        title_->setText(list().title);
    grid_->spreadColumns();
    refreshing_ = false;
}

void PlayListPage::selectRow(int row)
{
    refreshing_ = true;
    grid_->selectRow(row);
    grid_->scrollToItem(grid_->item(row, 0));
    refreshing_ = false;
}

// Only one information window is open at a time; the previous one is closed first. `info_` is a
// `QPointer`, so it reads null once its window is deleted.
void PlayListPage::showInformation(const QString& first, const QString& second)
{
    if (info_)
        info_->close();
    info_ = new InfoWindow(first, second, &window_);
    info_->show();
}

// Needs both navigation boxes filled in. A play already in the list is refused with a message and
// not added twice.
void PlayListPage::addPlay()
{
    const QString category = window_.categoryBox_->currentText(), name = window_.nameBox_->currentText();
    if (category.isEmpty() || name.isEmpty())
        return;
    if (indexOf(category, name) >= 0) {
        window_.front_.information("Play is already in the play list");
        return;
    }
    AddToGrid(category, name);
    showInformation("Play: " + name, kAddedToList);
    listNonEmpty_ = true;
}

// Takes every name the name box holds. Each name already listed gets its own message and is
// skipped. Each name that is added refreshes the grid and selects its row. The single information
// window appears only if at least one play was added.
void PlayListPage::addCategory()
{
    const QString category = window_.categoryBox_->currentText();
    if (category.isEmpty())
        return;
    QStringList names;
    for (int i = 0; i < window_.nameBox_->count(); ++i)
        names << window_.nameBox_->itemText(i);
    bool added = false;
    for (const QString& name : names) {
        if (indexOf(category, name) >= 0) {
            window_.front_.information("The play " + name + " is already in the play list");
            continue;
        }
        AddToGrid(category, name);
        added = true;
    }
    if (added) {
        showInformation("Category: " + category, kAddedToList);
        listNonEmpty_ = true;
    }
}

void PlayListPage::AddToGrid(const QString& category, const QString& name)
{
    list().plays.push_back({category, name});
    refresh();
    selectRow(int(list().plays.size()) - 1);
    // Called directly because `selectRow` suppresses the selection handler.
    ShowPlayinfo();
}

void PlayListPage::afterRemoval()
{
    refresh();
    ShowPlayinfo();
    // The "modified" flag goes off once no rows remain.
    listNonEmpty_ = !list().plays.empty();
}

void PlayListPage::deleteSelected()
{
    const int row = grid_->firstSelectedRow();
    // A row outside the list, or no selection, deletes nothing.
    if (row < 0 || row >= int(list().plays.size()))
        return;
    list().plays.erase(list().plays.begin() + row);
    afterRemoval();
}

// An empty list clears without asking. Otherwise the coach is asked whether to save, and Cancel or
// a failed save keeps the list as it was. A cleared list forgets its file, so the next save asks
// for a name.
bool PlayListPage::clearList()
{
    if (list().plays.empty())
        return true;
    if (!askToSaveList())
        return false;
    list().plays.clear();
    list().title = kClearedTitle;
    listNonEmpty_ = false;
    listFileName_.clear();
    refresh();
    return true;
}

void PlayListPage::moveRow(int from, int to)
{
    auto& plays = list().plays;
    const int last = int(plays.size()) - 1;
    // Example: rows A B C D moved from 0 to 2 give B C A D. A `from` outside the list, or `to`
    // equal to `from`, changes nothing, but `ShowPlayinfo` still runs. `to` is clamped into the
    // list.
    if (from >= 0 && from <= last && to != from) {
        to = std::clamp(to, 0, last);
        const auto moved = plays[from];
        plays.erase(plays.begin() + from);
        plays.insert(plays.begin() + to, moved);
        refresh();
        selectRow(to);
    }
    ShowPlayinfo();
}

void PlayListPage::SortGrid(int column)
{
    if (column != 1 && column != 2)
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto& plays = list().plays;
    // Returns the category or the name of entry i, whichever the clicked column shows.
    auto text = [&](std::size_t i) -> const QString& { return column == 1 ? plays[i].first : plays[i].second; };
    // An exchange sort: rows of equal text end up in the order the coach knows from before.
    for (std::size_t a = 0; a + 1 < plays.size(); ++a)
        for (std::size_t i = a + 1; i < plays.size(); ++i)
            if (collator.compare(text(a), text(i)) > 0)
                std::swap(plays[a], plays[i]);
    refresh();
}

void PlayListPage::RemoveFromQuickList(const QString& category, const QString& name)
{
    // Removes every entry that matches, not only the first one.
    const auto removed = std::erase_if(list().plays, [&](const auto& e) {
        return textEquals(e.first, category) && textEquals(e.second, name);
    });
    if (removed > 0)
        afterRemoval();
    // Recomputed even when nothing was removed.
    listNonEmpty_ = !list().plays.empty();
}

void PlayListPage::RenameQuickList(const QString& oldCategory, const QString& oldName, const QString& newName,
                                   const QString& newCategory)
{
    // The new name comes before the new category in the parameters. Each matching entry is
    // replaced, and the grid is refreshed once per match.
    for (auto& entry : list().plays)
        if (textEquals(entry.first, oldCategory) && textEquals(entry.second, oldName)) {
            entry = {newCategory, newName};
            refresh();
            ShowPlayinfo();
            // A rename of a play that is not listed leaves the list as it was.
            listNonEmpty_ = true;
        }
}

// Makes the selected row the play the main window shows. A modified loaded play is stored first;
// its flag is cleared only if storing succeeds. A play that is already loaded is not loaded again.
// Otherwise the loaded names are cleared and `categorybox` runs with `selectWanted_` set, so the
// wanted category and play are picked there.
void PlayListPage::ShowPlayinfo()
{
    MainWindow& w = window_;
    if (w.pages_->currentIndex() != MainWindow::PlayListPage || !listFollowsSelection_)
        return;
    // Only a changed play is written back: looking at plays leaves their files alone.
    if (w.playModified_ && w.storeLoadedPlay())
        w.playModified_ = false;
    const int row = grid_->currentRow();
    const bool listed = row >= 0 && row < int(list().plays.size());
    w.wantedCategory_ = listed ? list().plays[row].first : QString();
    w.wantedPlay_ = listed ? list().plays[row].second : QString();
    // A row with a blank category or name loads nothing, though the wanted names are still set to
    // it.
    if (w.wantedCategory_.trimmed().isEmpty() || w.wantedPlay_.trimmed().isEmpty())
        return;
    if (textEquals(w.wantedCategory_, w.loadedCategory_) && textEquals(w.wantedPlay_, w.loadedPlay_))
        return;
    w.buttonsup();
    w.selectWanted_ = true;
    w.loadedCategory_.clear();
    w.loadedPlay_.clear();
    // The flag is cleared so the play being left is not stored a second time.
    w.playModified_ = false;
    w.categorybox();
}

void PlayListPage::reloadPlaybook()
{
    MainWindow& w = window_;
    // The sequence shown before the reload is restored only if its key is still in
    // `SequenceDataSet1`.
    const int sequence = w.currentSequence_;
    w.wantedCategory_ = w.loadedCategory_;
    w.wantedPlay_ = w.loadedPlay_;
    // With no play loaded, nothing is selected after the reload.
    w.selectWanted_ = !w.wantedPlay_.isEmpty();
    w.loadedCategory_.clear();
    w.loadedPlay_.clear();
    w.playModified_ = false;
    w.categorybox();
    if (w.data_.SequenceDataSet1.contains(sequence))
        w.sequencebox(sequence);
}

bool PlayListPage::saveCommand()
{
    // An empty list is never saved.
    if (list().plays.empty())
        return false;
    MainWindow& w = window_;
    // Offers short (.lst) and complete (.clt) list files. It starts in the "Savelist" folder and
    // proposes a name made from the title by `ExportName`.
    const auto file = chooseExportFile(
        &w,
        {"Save play list", {"Tactivo Short List(*.lst)", "Tactivo Complete list(*.clt)"}, {"lst", "clt"},
         w.data_.GetParam("Savelist").text, ExportName(list().title)},
        w.folders_.documents, w.front_);
    if (!file)
        return false;
    // The chosen folder is remembered with a trailing "/".
    w.data_.SetParam("Savelist", QFileInfo(file->path).absolutePath() + "/", true, 0);
    return saveTo(file->path);
}

// Takes in the pending text and stores a modified play before writing. After a complete list is
// written, the playbook is reloaded even if the write failed. `listFileName_` changes only on
// success.
bool PlayListPage::saveTo(const QString& path)
{
    MainWindow& w = window_;
    w.Updatetext();
    // A complete list carries the plays as their files hold them.
    if (w.playModified_ && w.storeLoadedPlay())
        w.playModified_ = false;
    QString error;
    const bool written = SaveLstFile(w.files_, w.data_, path, list(), &error);
    if (isCompleteListName(path))
        reloadPlaybook();
    if (!written) {
        w.front_.message(MessageKind::Error, "Cannot write " + path + ": " + error);
        return false;
    }
    listFileName_ = path;
    return true;
}

bool PlayListPage::askToSaveList()
{
    const FrontEnd::Choice choice = window_.front_.askYesNoCancel(
        MessageKind::Information,
        "The play list \"" + list().title + "\" has been modified\rDo you want to save your changes?");
    if (choice == FrontEnd::Choice::Cancel)
        return false;
    // Yes saves to the known file, or asks for a name when there is none; the answer is then
    // whether that save succeeded. No returns true without saving.
    return choice != FrontEnd::Choice::Yes || (listFileName_.isEmpty() ? saveCommand() : saveTo(listFileName_));
}

bool PlayListPage::mayReplaceList()
{
    // A list with no rows replaces without a question.
    return !listNonEmpty_ || askToSaveList();
}

void PlayListPage::openCommand()
{
    MainWindow& w = window_;
    if (!mayReplaceList())
        return;
    QFileDialog dialog(&w, "Open play list");
    // The dialog is Qt's own, not the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({"Tactivo Short List(*.lst)", "Tactivo Complete list(*.clt)", "Any File (*.*)"});
    const QString folder = w.data_.GetParam("Openlist").text;
    // The "Openlist" folder is used only when it names an existing directory.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    w.data_.SetParam("Openlist", QFileInfo(path).absolutePath() + "/", true, 0);
    openFile(path);
}

// Takes in the pending text, stores a modified play, then reads `path` into a copy of the list.
// The playbook is reloaded whenever the reader reports it restored plays, even if opening failed.
// Only a fully opened list replaces the current one, and the page is then brought to the front.
bool PlayListPage::openFile(const QString& path)
{
    MainWindow& w = window_;
    w.Updatetext();
    // A complete list may replace the shown play: its changes are stored first.
    if (w.playModified_ && w.storeLoadedPlay())
        w.playModified_ = false;
    // Reading into a copy leaves the shown list untouched when opening fails.
    PlayListEntries read = list();
    bool restored = false;
    const ListOpenResult result = OpenLstFile(path, w.files_, w.data_, w.front_, read, &restored);
    if (restored)
        reloadPlaybook();
    if (result != ListOpenResult::Opened)
        return false;
    list() = read;
    refresh();
    listFileName_ = path;
    w.pages_->setCurrentIndex(MainWindow::PlayListPage);
    return true;
}

// Opens the list without asking to save, without reloading the playbook, and without recording a
// file name.
void PlayListPage::openAtStart(const QString& path)
{
    MainWindow& w = window_;
    PlayListEntries read = list();
    if (OpenLstFile(path, w.files_, w.data_, w.front_, read) != ListOpenResult::Opened)
        return;
    list() = read;
    refresh();
    // The last run's list is no file of the coach's: saving it asks for a name.
    listFollowsSelection_ = true;
    listNonEmpty_ = true;
}

} // namespace tactivo

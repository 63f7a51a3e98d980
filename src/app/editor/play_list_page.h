#pragma once
// The "Play List" page: a practice plan of plays from any category under a
// title. The list itself is the main window's `PlayListEntries` (the print and
// export windows read it there); this page shows it in its grid and carries
// out everything the coach does to it: adding plays and whole categories,
// deleting, clearing, reordering by drag, sorting, saving and opening list
// files, and following the playbook when plays are deleted or renamed.

#include "ui/info_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace tactivo {

class MainWindow;
class PlayListGrid;
struct PlayListEntries;

// The list's title: letters, digits, blanks and "#", ".", "/", "\" only, as a
// title ends up in file names; any other key is refused with `refused`.
class ListTitleEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kLongest = 128;
    explicit ListTitleEdit(QWidget* parent = nullptr);
    static bool allowedCharacter(QChar c);

signals:
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class PlayListPage : public QWidget {
    Q_OBJECT
public:
    PlayListPage(MainWindow& window, QWidget* parent = nullptr);

    PlayListGrid* grid() const { return grid_; }
    ListTitleEdit* titleEdit() const { return title_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* clearButton() const { return clear_; }
    InfoWindow* infoWindow() const { return info_; }

    bool listNonEmpty() const { return listNonEmpty_; }
    QString listFileName() const { return listFileName_; }
    bool listFollowsSelection() const { return listFollowsSelection_; }

    // Shows the list as it stands; the selected row stays where it was.
    void refresh();

    // "Add Play to Play List": the play of the navigation boxes.
    void addPlay();
    // "Add Category to Play List": every play of the category in the boxes.
    void addCategory();
    // Appends one row and selects it.
    void AddToGrid(const QString& category, const QString& name);
    // "Delete": the selected row.
    void deleteSelected();
    // "Clear List": asks whether to save first; false when the coach cancelled.
    bool clearList();
    // Moves the row `from` to `to`, the rows between closing up.
    void moveRow(int from, int to);
    // Sorts by column 1 (category) or 2 (name).
    void SortGrid(int column);
    // A play left the playbook or was renamed.
    void RemoveFromQuickList(const QString& category, const QString& name);
    void RenameQuickList(const QString& oldCategory, const QString& oldName, const QString& newName,
                         const QString& newCategory);
    // The selected row becomes the shown play, when the list leads.
    void ShowPlayinfo();

    // "&Save..." and "&Open..." of this page.
    bool saveCommand();
    void openCommand();
    // Writes the list to `path` (a complete list for ".clt"); false after telling why not.
    bool saveTo(const QString& path);
    // Reads the list in `path`; true when it was opened.
    bool openFile(const QString& path);
    // Asks to save a changed list before another replaces it; false when the
    // coach cancels or the save fails.
    bool mayReplaceList();
    // The list of the last run; the list then leads the shown play.
    void openAtStart(const QString& path);

private:
    // Asks whether to save the list first, and saves it on Yes; false when
    // the coach cancels or the save fails.
    bool askToSaveList();
    PlayListEntries& list() const;
    int indexOf(const QString& category, const QString& name) const;
    void selectRow(int row);
    void showInformation(const QString& first, const QString& second);
    void afterRemoval();
    // Complete lists load other plays, and opening one may add plays: the
    // playbook is read again and the shown play loaded again.
    void reloadPlaybook();

    MainWindow& window_;
    ListTitleEdit* title_ = nullptr;
    PlayListGrid* grid_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPointer<InfoWindow> info_;
    bool listNonEmpty_ = false;
    QString listFileName_;
    bool listFollowsSelection_ = false;
    bool refreshing_ = false;
};

} // namespace tactivo

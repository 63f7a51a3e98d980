#pragma once
// The main window: the four pages, the navigation between categories, plays
// and sequences, the menus, and the start-up road that opens the playbook.

#include "files/first_start.h"
#include "files/folders.h"
#include "files/interface1.h"
#include "files/play_list_file.h"
#include "render/render_state.h"
#include "store/undo_log.h"
#include "ui/help.h"
#include "ui/message_front_end.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace tactivo {

class Canvas;
class DrawingSurface;
class EditorImage;
struct ExportFile;
struct ImportResult;
class PlayListGrid;
class PlayListPage;
class PlaybookWatcher;
class SequenceTextEditor;
class SymbolPicker;
struct TextDefaults;

// What the program takes from its surroundings; tests supply their own.
struct MainWindowOptions {
    std::optional<SystemFolders> system;  // the system's own folders when empty
    FrontEnd* frontEnd = nullptr;         // message boxes when empty
    HelpOpener help;                      // the browser when empty
    int splashMs = 2000;
    // Start-up is timed from this clock (started first thing in main) to the first
    // play shown; the time is printed and the program ends. The splash's minimum
    // time is left out, and no question is asked that a coach would answer.
    const QElapsedTimer* startupTrace = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
    friend class PlayListPage;

public:
    enum Page { Overview = 0, EditDrawing = 1, EditText = 2, PlayListPage = 3 };
    using Options = MainWindowOptions;

    MainWindow(QStringList arguments, Options options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up road; runs once, after the window is first shown.
    void runStartupRoad();

    // Navigation.
    void categorybox();
    void namebox();
    void sequencebox(int n);
    void showplay();
    void seqtext();
    void stepSequence(bool forward);
    void chooseCategory(int index);
    void choosePlay(int index);
    // Reads the window's copies of the settings again (after the preferences change them).
    void applySettings();

    // A shared playbook: other coaches' changes arriving while the program runs.
    // Reads the headers again and refills the boxes and the play list; the
    // loaded play, when its file changed and nothing was edited here, is read
    // again. Runs a moment after the watcher sees a change.
    void playbookChangedOnDisk();
    PlaybookWatcher* playbookWatcher() const { return watcher_; }
    // The window that settles conflict plays (keep mine, theirs or both).
    void settleConflictsCommand();

    // State the tests and the other windows read.
    const TData1& data() const { return data_; }
    TData1& data() { return data_; }
    UndoLog& undoLog() { return undo_; }
    const Folders& folders() const { return folders_; }
    QString playRoot() const { return playRoot_; }
    QString loadedCategory() const { return loadedCategory_; }
    QString loadedPlay() const { return loadedPlay_; }
    int currentSequence() const { return currentSequence_; }
    bool playModified() const { return playModified_; }
    void setPlayModified(bool on) { playModified_ = on; }
    bool startupComplete() const { return startupComplete_; }
    PlayListEntries& playList() { return playList_; }
    void refreshPlayList();

    QTabWidget* pages() const { return pages_; }
    PlayListGrid* playListGrid() const { return listGrid_; }
    tactivo::PlayListPage* playListPage() const { return listPage_; }
    QComboBox* categoryBoxWidget() const { return categoryBox_; }
    QComboBox* nameBoxWidget() const { return nameBox_; }
    QLineEdit* sequenceField() const { return sequenceField_; }
    QAction* action(const QString& caption) const;
    QMenu* menu(const QString& caption) const;
    // The page control's right-click menu on the page shown; none on most pages.
    QMenu* pagePopupMenu() const;

    // Menu commands.
    void newPlay();
    void deletePlay();
    void copyOrRenamePlay(bool rename);
    void editPlayInfo();
    void undoCommand();
    void redoCommand();
    void historyCommand();
    void flipOrMirror(const QString& mode);
    void addPlayToList();
    void addCategoryToList();
    void clearPlayList();
    // Hands the playbook to the site builder kept beside the program.
    void exportHtmlCommand();
    void copyText();
    void animate();

    // Pictures of the current drawing.
    void exportImage(double scale);
    // The video of the play's animation, MP4 or WebM.
    void exportVideo();
    void copyImage(bool double_);
    // The export windows: the shown play, its category, the play list.
    void Html1Click();
    void Category2Click();
    void Quicklist2Click();
    // Plays in and out: a play as a single-play file, a file opened, backups.
    void savePlayFile();
    void openFile();
    void openPath(const QString& path);
    void backupCommand(bool category);
    void restoreBackupFile(const QString& path, bool samples);
    // Prints the play, its category or the play list, as the page shown asks.
    void printCommand();
    // Sends the current play by mail; offered when a mail server or a mail program is there.
    void Sendplay1Click();
    bool canSendMail() const;
    // How drawings look: the sides' symbols, the play's court colours, the default colours.
    void changePlayerSymbols();
    void changeCourtColours();
    void editDefaultColours();
    // Chooses the court plug-in and switches it on or off.
    void pluginCommand();
    // The preferences window; its settings take effect when it closes.
    void preferencesCommand();

    // The Rotation menu: the sheet window, the check shown over the editor image
    // (never part of the drawing), Rotate as one undo step, and rotation sets.
    void rotationSheetCommand();
    void setRotationCheck(bool on);
    bool rotationCheckShown() const { return rotationCheck_; }
    void rotateCommand();
    void newRotationSetCommand();
    // What the status bar says of the rotation check; empty while it is off.
    QString rotationStatusText() const;

    // Sequences and their texts.
    void addSequence();
    void deleteSequence();
    void setAnimationOnly(bool on);
    void Updatetext();
    void ResetFont();
    SequenceTextEditor* textEditor() const { return textEditor_; }
    QTextEdit* overviewTextBox() const { return overviewText_; }
    QCheckBox* animationOnlyBox(int page) const { return page == EditText ? animationOnlyText_ : animationOnlyDrawing_; }

    // Drawing tools and pointer gestures on the editor image.
    static const QStringList& toolTypes();  // the ten tool buttons in order
    QToolButton* toolButton(const QString& type) const;
    void clickTool(const QString& type);
    void SpeedButtonDrawClick();
    void buttonsup();
    void editorPress(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers keys = {});
    void editorMove(QPoint point);
    void editorRelease(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers keys = {});
    void dropSymbol(const QString& type, int graphicnr, QPoint point);
    void deleteSelection();
    // Opens the property window of the object nearest to (x, y) and writes back its changes.
    void playercolor(int x, int y);
    void selectAll();
    void setSnap(bool on, int step);
    void setCurvedLines(bool on);
    void chooseCourt(int court);
    void courtOK();
    void courtOptionsChanged();
    SymbolPicker* picker(int i) const { return pickers_[i]; }
    bool selectionActive() const { return selectionActive_; }
    bool handleCursor() const { return handleCursor_; }
    // What the editor image shows (the drawing, its marks, any preview), painted at its scale.
    QImage editorPicture() const { return shownImage_; }
    EditorImage* editorImageWidget() const { return editorImage_; }
    DrawingSurface* overviewImageWidget() const { return overviewImage_; }
    // What the status bar says the current tool expects.
    QString toolHintText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On "Edit Drawing" an arrow moves the selection by one pixel; false when
    // there is nothing to move or the key is no arrow.
    bool moveSelectionByArrow(const QKeyEvent* event);
    void buildPages();
    void fillBox(QComboBox* box, QStringList entries, const QString& wanted);
    void buildMenus();
    void pageChanged(int index);
    void leavePage(int index);
    void updateMenusForPage(int index);
    void fileMenuOpening();
    void editMenuOpening();
    void showExportHtml(bool shown);
    bool runAddPlay();
    void resetTool();
    void remindBackup();
    void loadSamplePlays(const QString& backupFile);
    void Freeselected();
    void loadSequenceText();
    void readWindowSettings();
    std::vector<int> courtNumbers() const;
    bool storeLoadedPlay();
    void watchPlaybook();
    // Refills the category and play boxes from the play table and selects the
    // given play in them, without loading anything.
    void refillBoxesOn(const QString& category, const QString& play);
    // A play whose file is still arriving: the boxes stay on it, the pages
    // show nothing, and it is read again a moment later.
    void showArriving(const QString& category, const QString& play);
    void refreshListAfterRescan();
    // The pages empty: no play, or a play without sequences, on screen.
    void showNothing();
    void reloadShownPlay(int sequence);
    // Stores the shown play, runs `work` (which may load other plays) and shows the play again.
    void withPlayStored(const std::function<void()>& work);
    // Stores the shown play and asks where to write it (the proposed name is the
    // play's, the folder the one used last); the folder is kept for next time.
    std::optional<ExportFile> choosePlayFile(const QString& title, const QStringList& filters,
                                                    const QStringList& suffixes);
    void showPlayAfterImport(const ImportResult& result);
    void readSequenceText(const QString& path);
    void showHelpForPage();
    // Undoes or redoes one step of the current sequence's log, keeping a rotated
    // sequence's mark with its players.
    void replayStep(int step, bool undo);
    // Marks the rotation faults of the current sequence on the editor picture (at
    // scale `s`) and says in the status bar what the check found.
    void paintRotationCheck(QImage& picture, double s);
    void showRotationStatus(bool onDrawingPage);
    void unavailable();
    void buildDrawingTab(QWidget* players);
    void buildCourtTab(QWidget* court);
    // The "X" and "Y" boxes: the markings of the drawing's court, and whether it has any.
    void showCourtOptions(const PartRow& court);
    void fillPickers();
    QPoint snapped(QPoint p) const;
    void findclosest(QPoint p, Qt::KeyboardModifiers keys);
    void DrawSelectObjects();
    void Freedrag();
    // Paints a preview over the drawing: `paint` draws in drawing units, scaled by `s`.
    void showOverlay(const std::function<void(Canvas&, double s)>& paint);
    // The pictures of the drawing at the size their surfaces give them.
    void paintEditorSurface();
    void paintOverviewSurface();
    void showToolHint();
    void finishVertexDrag(QPoint p);
    void finishShape();
    int currentDrawing() const;
    void showCourtPreview();
    void updatePluginMenu();
    void markObject(int drawing, int finalPartnr);
    void createText(QPoint at);
    TextDefaults textDefaults() const;

    QStringList arguments_;
    Options options_;
    TData1 data_;
    MessageFrontEnd messageBoxes_;
    FrontEnd& front_;
    HelpOpener help_;
    TInterface1 files_;
    UndoLog undo_;
    RenderState render_;
    Folders folders_;
    QString playRoot_;
    FirstStartResult firstStart_;
    PlayListEntries playList_;

    // Window state.
    bool startupPending_ = true;
    bool startupComplete_ = false;
    QString loadedCategory_, loadedPlay_;
    QString wantedCategory_, wantedPlay_;
    bool selectWanted_ = false;
    bool keepPlayTable_ = false;
    bool playModified_ = false;
    int currentSequence_ = 1;
    int cursor_ = 1;  // the sequence row the pages show
    bool Showall = false, Automove = false, Keepdown = false, Antiexp = false, Showhis = true;
    int Antiexp2 = 0, Antiexp3 = 0, Zfactor = 100;
    bool snap_ = false;
    int snapStep_ = 20;
    int courtIndex_ = 0;
    int previousPage_ = Overview;
    int preferencesPage_ = 0;  // the page the preferences window closed on

    QTabWidget* pages_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    QComboBox* nameBox_ = nullptr;
    QLineEdit* sequenceField_ = nullptr;
    QToolButton* upButton_ = nullptr;
    QToolButton* downButton_ = nullptr;
    DrawingSurface* overviewImage_ = nullptr;
    QTextEdit* overviewText_ = nullptr;
    EditorImage* editorImage_ = nullptr;
    QTabWidget* innerPages_ = nullptr;
    QLabel* textImage_ = nullptr;
    SequenceTextEditor* textEditor_ = nullptr;
    QTextEdit* textEdit_ = nullptr;  // the text box of textEditor_
    bool loadingText_ = false;        // a stored text is being shown, not edited
    QCheckBox* animationOnlyDrawing_ = nullptr;
    QCheckBox* animationOnlyText_ = nullptr;
    QCheckBox* previousPositions_ = nullptr;
    QCheckBox* previousLines_ = nullptr;
    QCheckBox* courtX_ = nullptr;
    QCheckBox* courtY_ = nullptr;
    PlayListGrid* listGrid_ = nullptr;
    tactivo::PlayListPage* listPage_ = nullptr;  // the class; `PlayListPage` alone is the page number
    QToolButton* toolButtons_[10] = {};
    QCheckBox* curvedLines_ = nullptr;
    QCheckBox* snapBox_ = nullptr;
    QSpinBox* stepBox_ = nullptr;
    SymbolPicker* pickers_[3] = {};
    QLabel* courtPreview_ = nullptr;
    QLabel* toolHint_ = nullptr;  // in the status bar
    QLabel* rotationStatus_ = nullptr;  // in the status bar while the rotation check is on
    bool rotationCheck_ = false;
    int courtRow_ = 0;

    // Tool state.
    bool toolArmed_ = false;
    QString toolType_;
    bool shapeInProgress_ = false;
    QPoint prevStart_, anchor_, rubberEnd_, firstPoint_;
    int lastAddedPart_ = 0;
    // Selection state.
    bool selectionActive_ = false;
    bool rubberBandActive_ = false;
    QPoint bandStart_, bandEnd_;
    bool handleCursor_ = false;
    bool handleDragActive_ = false;
    int handleIndex_ = -1;
    int handleDrawing_ = -1;
    std::vector<QPoint> handlePoints_;
    int selectedPartnr_ = -1;
    bool moveDragActive_ = false;
    QPoint moveStart_;
    // The editor's pictures, painted at the editor image's scale.
    QImage baseImage_;   // the drawing with its selection marks
    QImage shownImage_;  // what the editor image shows: the base with any preview over it
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    QMenu* pagePopup_ = nullptr;
    PlaybookWatcher* watcher_ = nullptr;
    QTimer* arrivalRetry_ = nullptr;
    std::pair<QString, QString> arriving_;  // category and name of the play still arriving
    bool rescanning_ = false;
};

} // namespace tactivo

// The start-up road of the main window: folders, settings and the playbook
// found or made, the sample plays offered, the first play shown.

#include "main_window.h"
#include "files/command_line.h"
#include "files/leftover_files.h"
#include "files/court_plugins.h"
#include "files/program_data.h"
#include "files/rtf_text.h"
#include "files/system_names.h"
#include "render/drawing.h"
#include "render/palette.h"
#include "render/texts.h"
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

// Time enough for the window to paint its first play.
constexpr int kPrinterQueryDelayMs = 100;

} // namespace

void MainWindow::runStartupRoad()
{
    startupPending_ = false;
    QElapsedTimer shown;
    shown.start();
    std::unique_ptr<SplashWindow> splash;
    if (options_.splashMs > 0) {
        splash = std::make_unique<SplashWindow>();
        splash->show();
        splash->raise();
        QApplication::processEvents();
    }

    try {
        const SystemFolders system = options_.system.value_or(SystemFolders::fromSystem());
        folders_ = resolveFolders(system);
        help_ = options_.help ? options_.help : browserHelp(programDataFolders(folders_.program));
        messageBoxes_.setHelp(help_);
        playModified_ = false;
        loadedCategory_.clear();
        loadedPlay_.clear();
        firstStart_ = runFirstStart(data_, folders_, front_, [this] { return makeSymbolPictures(data_); });
        playRoot_ = choosePlayRoot(data_, folders_, loginName(), computerName(), arguments_);
        files_.setPlayRoot(playRoot_);
        files_.checkdir(QString());
        // What saves of a run that was killed left beside the play files.
        removeLeftoverSaveFiles(playRoot_ + "data");
    } catch (const FolderError& e) {
        front_.message(MessageKind::Error, e.message);
        close();
        return;
    }
    const bool empty = files_.nodrill();
    FillGraphDataset(data_, folders_);
    render_.pluginFolders = pluginFolders(folders_);
    updatePluginMenu();
    readWindowSettings();
    fillPickers();
    overviewText_->setPlainText("Loading");
    loadcolors(render_, data_);
    showExportHtml(QFile::exists(folders_.program + "playinfo.db"));
    render_.antiexp = Antiexp;
    startupComplete_ = false;
    selectWanted_ = false;

    // The splash stays up for two seconds at least.
    QElapsedTimer splashWait;
    splashWait.start();
    while (splash && shown.elapsed() < options_.splashMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    splash.reset();
    const qint64 waitedMs = splashWait.elapsed();
    const bool tracing = options_.startupTrace != nullptr;

    // Every 25th start reminds the coach to back the playbook up.
    const int counter = data_.GetParam("Counter").number;
    if (!tracing && data_.GetParam("Backup").flag && counter > 0 && counter % 25 == 0)
        remindBackup();
    // Within the first starts of new settings, the sample plays are offered.
    bool stillEmpty = empty;
    const QString samples = findProgramData(programDataFolders(folders_.program), "initvplays.bak");
    if (!tracing && (firstStart_.createdFiles > 2 || empty) && !samples.isEmpty() && counter <= 5
        && front_.ask(MessageKind::Confirmation, "Do you want to load the sample plays?")) {
        loadSamplePlays(samples);
        stillEmpty = files_.nodrill();
    }
    firstStart_.createdFiles = 0;

    // A file named on the command line (one the coach double-clicked) is opened
    // as "Open" opens it; into an empty playbook before a first play is asked for.
    const QString startFile = fileToOpen(arguments_);
    const bool openFirst = stillEmpty && !startFile.isEmpty();
    if (openFirst) {
        openPath(startFile);
        stillEmpty = files_.nodrill();
    }
    if (stillEmpty) {
        if (!runAddPlay()) {
            close();
            return;
        }
    } else if (!openFirst) {
        keepPlayTable_ = true;
        categorybox();
        keepPlayTable_ = false;
    }
    startupComplete_ = true;
    watchPlaybook();

    const QString lastList = playRoot_ + "lastlst.lst";
    if (QFile::exists(lastList)) {
        listPage_->openAtStart(lastList);
        pages_->setCurrentIndex(Overview);
        pageChanged(Overview);
    }
    if (!startFile.isEmpty() && !openFirst)
        openPath(startFile);
    raise();
    if (tracing) {
        QApplication::processEvents();  // the first play painted
        // CPU time as well: on a busy machine the wall clock also counts other programs.
        std::fprintf(stderr,
                     "tactivo: start-up %lld ms to the first play shown (%d plays), CPU %lld ms, without %lld ms of "
                     "splash\n",
                     static_cast<long long>(options_.startupTrace->elapsed() - waitedMs), int(data_.PlayDataset1.count()),
                     static_cast<long long>(std::clock() * 1000.0 / CLOCKS_PER_SEC), static_cast<long long>(waitedMs));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    // The printing system is asked once the first play is painted: it may be
    // slow (it may look for printers on the network).
    QTimer::singleShot(kPrinterQueryDelayMs, this, [this] { applyPrinterDefaults(data_, front_); });
}

// Shows "Add play"; a play that was added is written, loaded and selected.
bool MainWindow::runAddPlay()
{
    resetTool();
    AddPlayDialog dialog(data_, render_, front_, help_, courtNumbers(), courtIndex_, this);
    dialog.exec();
    if (!dialog.added())
        return false;
    courtIndex_ = dialog.courtIndex();
    wantedCategory_ = dialog.category();
    wantedPlay_ = dialog.playName();
    selectWanted_ = true;
    try {
        files_.DBUpdate(wantedCategory_, wantedPlay_);
    } catch (const FolderError& e) {
        front_.message(MessageKind::Error, e.message);
        return false;
    }
    loadedCategory_ = wantedCategory_;
    loadedPlay_ = wantedPlay_;
    playModified_ = false;
    categorybox();
    return true;
}

} // namespace tactivo

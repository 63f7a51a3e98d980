#pragma once
// The main window: the four pages and the start-up road that fills them.

#include "files/first_start.h"
#include "files/folders.h"
#include "files/interface1.h"
#include "message_front_end.h"

#include <QMainWindow>

class QTabWidget;
class QLabel;

namespace tactivo {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QStringList arguments, QWidget* parent = nullptr);

    // Runs once, the first time the window becomes active.
    void runStartupRoad();
    const Folders& folders() const { return folders_; }
    const TData1& data() const { return data_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList arguments_;
    TData1 data_;
    MessageFrontEnd frontEnd_;
    TInterface1 files_;
    Folders folders_;
    QString playRoot_;
    FirstStartResult firstStart_;
    bool startupPending_ = true;
    bool startupComplete_ = false;
    QTabWidget* pages_ = nullptr;
    QLabel* overview_ = nullptr;
};

} // namespace tactivo

#pragma once
// "Backup progress": writes the whole playbook, or one category, into one
// backup file the coach chooses, with a progress bar. Also the reminder shown
// now and then at start, whose box turns the reminder off.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tactivo {

class FrontEnd;
class TData1;
class TInterface1;

class BackupWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Playbook, Reminder, Category };
    BackupWindow(TData1& data, TInterface1& files, FrontEnd& frontEnd, Mode mode, const QString& category,
                 const QString& documentsFolder, std::function<void(const QString&)> help, QWidget* parent = nullptr);

    QCheckBox* dontRemind() const { return dontRemind_; }
    QLabel* line(int i) const { return i == 0 ? first_ : second_; }
    QProgressBar* progress() const { return progress_; }
    // Where the last backup went; empty when none was written.
    QString writtenTo() const { return written_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void backUp();
    void setWorking(bool on);
    void openHelp();

    TData1& data_;
    TInterface1& files_;
    FrontEnd& front_;
    const Mode mode_;
    const QString category_;
    const QString documents_;
    std::function<void(const QString&)> help_;
    QString written_;
    QLabel* first_;
    QLabel* second_;
    QCheckBox* dontRemind_;
    QProgressBar* progress_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace tactivo

/*
 * Declares the copy-or-rename dialog. Callers pass the mode and the play's current category and
 * name, run the dialog, then read succeeded, newCategory and newName; the widget accessors expose
 * its fields.
 */
#pragma once
// "Copy play" / "Rename play": a play under another category or name.

#include "help.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tactivo {

class TData1;
class TInterface1;
class FrontEnd;

class CopyPlayDialog : public QDialog {
    Q_OBJECT
public:
    // The mode picks the title, the help topic and whether accept copies the play or renames it.
    enum class Mode { Copy, Rename };

    CopyPlayDialog(Mode mode, TData1& data, TInterface1& files, FrontEnd& frontEnd, HelpOpener help,
                   const QString& category, const QString& name, QWidget* parent = nullptr);

    // True only after accept passed its checks, including the case where nothing changed.
    bool succeeded() const { return succeeded_; }
    QString newCategory() const { return newCategory_; }
    QString newName() const { return newName_; }

    QComboBox* categoryBox() const { return categoryBox_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void accept() override;
    // The topic string differs by mode and is sent to the help opener by both the Help button and
    // F1.
    QString helpTopic() const { return mode_ == Mode::Copy ? "copyplay" : "renameplay"; }

    Mode mode_;
    TData1& data_;
    TInterface1& files_;
    FrontEnd& front_;
    HelpOpener help_;
    // The category and name the dialog was opened with; accept compares the typed names against
    // them.
    QString category_, name_;
    bool succeeded_ = false;
    QString newCategory_, newName_;
    QComboBox* categoryBox_;
    QLineEdit* nameEdit_;
    QListWidget* plays_;
    QProgressBar* progress_;
    QPushButton* ok_;
};

} // namespace tactivo

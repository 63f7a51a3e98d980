#pragma once
// Asked when a play being imported or restored exists already: a new name for
// it, or skip it, or replace the play of the playbook — for this play or for
// every later one of the same file.

#include "frontend.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tactivo {

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const ImportConflict& conflict, std::function<void(const QString&)> help, QWidget* parent = nullptr);

    const ImportAnswer& answer() const { return answer_; }
    QLineEdit* nameEdit() const { return name_; }
    QListWidget* existingPlays() const { return existing_; }
    QPushButton* button(const QString& caption) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(ImportAnswer::Kind kind);
    void openHelp();

    ImportAnswer answer_;
    bool skipOrReplaceOnly_;
    std::function<void(const QString&)> help_;
    QLineEdit* name_;
    QListWidget* existing_;
    QList<QPushButton*> buttons_;
};

} // namespace tactivo

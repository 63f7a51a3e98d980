#include "import_dialog.h"

#include "store/play_management.h"
#include "store/text_key.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tactivo {

// Shows one import conflict and turns the coach's choice into an ImportAnswer. Each button is tied
// to a Kind, and answer() stores it and closes the dialog. answer_ starts as Cancel, so a dialog
// closed any other way reports Cancel. In skip-or-replace mode the name field and OK button are
// hidden and Skip is the default.
ImportDialog::ImportDialog(const ImportConflict& conflict, std::function<void(const QString&)> help, QWidget* parent)
    : QDialog(parent), skipOrReplaceOnly_(conflict.skipOrReplaceOnly), help_(std::move(help))
{
    setWindowTitle(skipOrReplaceOnly_ ? "Skip replace play" : "Please enter a new play name");
    auto* message = new QPlainTextEdit(this);
    message->setObjectName("message");
    message->setReadOnly(true);
    // A play whose file another play was read from would replace that play: the
    // coach is told which one.
    const QString first = conflict.fileOwner.isEmpty()
                              ? "The play: \"" + conflict.name + "\" in category: \"" + conflict.category +
                                    "\" is already part of your playbook."
                              : "The file of the play: \"" + conflict.name + "\" in category: \"" +
                                    conflict.category + "\" holds the play " + conflict.fileOwner + ".";
    message->setPlainText(first + "\n" +
                          (skipOrReplaceOnly_ ? "Please skip loading or replace the current play or drill"
                                              : "Please enter a new name or Cancel the import of this play."));
    // Four lines high, whatever the message's length.
    message->setFixedHeight(message->fontMetrics().lineSpacing() * 4);

    // The field starts with the conflicting name passed through fittedText for the maximum length;
    // setMaxLength keeps typing within the same limit.
    name_ = new QLineEdit(fittedText(conflict.name, kMaxPlayNameLength), this);
    name_->setObjectName("newName");
    name_->setMaxLength(kMaxPlayNameLength);
    auto* nameLabel = new QLabel("New Play Name", this);
    nameLabel->setBuddy(name_);
    existing_ = new QListWidget(this);
    existing_->setObjectName("existingPlays");
    existing_->addItems(conflict.existingPlays);
    // The list only shows which names are taken; it is not for picking.
    existing_->setSelectionMode(QAbstractItemView::NoSelection);

    auto* buttons = new QHBoxLayout;
    // The captions double as the keys button() looks buttons up by, so renaming one changes those
    // lookups too.
    const std::pair<const char*, ImportAnswer::Kind> choices[] = {
        {"OK", ImportAnswer::Kind::Rename},         {"Skip", ImportAnswer::Kind::Skip},
        {"Skip all", ImportAnswer::Kind::SkipAll},  {"Replace", ImportAnswer::Kind::Replace},
        {"Replace all", ImportAnswer::Kind::ReplaceAll}, {"Cancel", ImportAnswer::Kind::Cancel},
    };
    for (const auto& [caption, kind] : choices) {
        auto* b = new QPushButton(caption, this);
        // The kind is copied into an init-capture, since a structured binding cannot be captured
        // by a lambda before C++20.
        connect(b, &QPushButton::clicked, this, [this, kind = kind] { answer(kind); });
        buttons->addWidget(b);
        buttons_ << b;
    }
    auto* helpButton = new QPushButton("Help", this);
    connect(helpButton, &QPushButton::clicked, this, &ImportDialog::openHelp);
    buttons->addWidget(helpButton);
    // Help is kept in buttons_ as well, so button("Help") finds it.
    buttons_ << helpButton;
    // Restoring a complete play list knows no new names.
    button("OK")->setVisible(!skipOrReplaceOnly_);
    name_->setVisible(!skipOrReplaceOnly_);
    nameLabel->setVisible(!skipOrReplaceOnly_);
    button(skipOrReplaceOnly_ ? "Skip" : "OK")->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(nameLabel);
    layout->addWidget(name_);
    layout->addWidget(new QLabel("Existing Plays", this));
    layout->addWidget(existing_);
    layout->addLayout(buttons);
    answer_.kind = ImportAnswer::Kind::Cancel;
}

// Returns the first button whose text equals caption, or null when none does.
QPushButton* ImportDialog::button(const QString& caption) const
{
    for (QPushButton* b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void ImportDialog::answer(ImportAnswer::Kind kind)
{
    // Clears any name left from an earlier attempt before the new kind is stored.
    answer_ = {kind, {}};
    if (kind == ImportAnswer::Kind::Rename) {
        const QString name = cleanPlayName(name_->text());
        // A name that cleans to empty keeps the dialog open after the notice, so the coach can
        // type again.
        if (name.isEmpty()) {
            QMessageBox::information(this, "Information", "Please fill in a new Playname");
            return;
        }
        answer_.name = name;
    }
    // Only Cancel rejects; every other kind accepts, with the kind held in answer_.
    kind == ImportAnswer::Kind::Cancel ? reject() : accept();
}

void ImportDialog::openHelp()
{
    // No help callback means the Help button and F1 do nothing.
    if (help_)
        help_(skipOrReplaceOnly_ ? "skipreplaceplaywindow" : "newplayname");
}

void ImportDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    // Escape goes through answer(), so answer_ becomes Cancel even after a refused rename had
    // stored Rename.
    if (event->key() == Qt::Key_Escape) {
        answer(ImportAnswer::Kind::Cancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo

/*
 * Copies or renames one play, chosen by mode, from the category and name it was opened with. The
 * constructor fills the category combo from CategoryList and lists the plays of whatever category
 * text is showing, refreshing that list on every change. accept cleans and checks the typed names
 * and refuses a name whose file another play already uses. It then either copies the loaded play
 * and writes it with DBUpdate, or renames the files with updateName, carrying the play info header
 * over in both cases. New names and succeeded_ are set only when every step passed.
 */
#include "copy_play_dialog.h"

#include "files/folders.h"
#include "files/interface1.h"
#include "frontend.h"
#include "store/data1.h"
#include "store/play_management.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace tactivo {

CopyPlayDialog::CopyPlayDialog(Mode mode, TData1& data, TInterface1& files, FrontEnd& frontEnd, HelpOpener help,
                               const QString& category, const QString& name, QWidget* parent)
    : QDialog(parent), mode_(mode), data_(data), files_(files), front_(frontEnd), help_(std::move(help)),
      category_(category), name_(name)
{
    setWindowTitle(mode == Mode::Copy ? "Copy play" : "Rename play");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("From :"), 0, 0);
    auto* from = new QLineEdit(category + " - " + name, this);
    from->setReadOnly(true);
    grid->addWidget(from, 0, 1);
    grid->addWidget(new QLabel("To :"), 1, 0);
    categoryBox_ = new QComboBox(this);
    categoryBox_->setEditable(true);
    // The limits match the name lengths the store accepts, applied while typing.
    categoryBox_->lineEdit()->setMaxLength(kMaxCategoryNameLength);
    categoryBox_->addItems(data_.CategoryList());
    // Starts on the current category so the play list below shows its plays.
    categoryBox_->setEditText(category);
    grid->addWidget(categoryBox_, 1, 1);
    nameEdit_ = new QLineEdit(name, this);
    nameEdit_->setMaxLength(kMaxPlayNameLength);
    grid->addWidget(nameEdit_, 2, 1);
    grid->addWidget(new QLabel("Plays in to category"), 3, 0);
    plays_ = new QListWidget(this);
    grid->addWidget(plays_, 3, 1);
    progress_ = new QProgressBar(this);
    grid->addWidget(progress_, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    for (QPushButton* b : {ok_, cancel, helpButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(ok_, &QPushButton::clicked, this, &CopyPlayDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_(helpTopic()); });
    auto list = [this] {
        plays_->clear();
        // Recomputed on every edit of the combo text, so typing a new category name empties the
        // list.
        plays_->addItems(data_.PlayNames(categoryBox_->currentText()));
    };
    connect(categoryBox_, &QComboBox::currentTextChanged, this, list);
    list();
}

void CopyPlayDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        help_(helpTopic());
        return;
    }
    QDialog::keyPressEvent(event);
}

void CopyPlayDialog::accept()
{
    const QString name = cleanPlayName(nameEdit_->text());
    // The category goes through the same cleaning as the play name before any comparison.
    const QString category = cleanPlayName(categoryBox_->currentText());
    auto refuse = [&](MessageKind kind, const QString& text, QWidget* field) {
        front_.message(kind, text);
        field->setFocus();
    };
    // A problem carries its kind, its message and whether it concerns the category; focus moves to
    // that field.
    if (const auto problem = checkPlayNames(category, name, "Please select or fill the Category"))
        return refuse(problem->kind, problem->message, problem->inCategory ? categoryBox_ : (QWidget*)nameEdit_);

    // Compares the cleaned texts exactly; an unchanged name still counts as success and closes the
    // dialog.
    const bool unchanged = category == category_ && name == name_;
    if (unchanged) {
        front_.information("The Category and Play name have not changed no modifications will be made");
    } else {
        // Renaming a play to a name of the same file only changes how it is shown;
        // any other play of that file would be overwritten.
        const auto taken = playWithSameFile(data_, category, name);
        const bool itself = taken && textEquals(std::get<0>(*taken), category_) &&
                            textEquals(std::get<1>(*taken), name_);
        // Example: renaming "Zone" to "zone" in the same category, when the clash found is the
        // play itself, goes ahead; the same target in Copy mode is refused.
        if (taken && !(itself && mode_ == Mode::Rename))
            return refuse(MessageKind::Warning, "Play name in this category already exists please modify", nameEdit_);
        PlayInfo_type header;
        // The header is read under the old name before anything is written under the new one.
        data_.GetPlayInfo(category_, name_, header);
        try {
            if (mode_ == Mode::Copy) {
                // The bar only jumps from empty to full around copyLoadedPlay; there are no steps
                // in between.
                progress_->setMaximum(data_.SequenceCount());
                copyLoadedPlay(data_);
                progress_->setValue(data_.SequenceCount());
                data_.SetPlayInfo(category, name, header);
                // A failed write returns with the dialog open and succeeded_ still false.
                if (!files_.DBUpdate(category, name))
                    return front_.message(MessageKind::Error, "Cannot write " + files_.playPath(category, name) +
                                                                 ": " + files_.lastError());
            } else {
                data_.SetPlayInfo(category, name, header);
                if (!files_.updateName(category_, name_, category, name))
                    return front_.message(MessageKind::Error, "Cannot write " + files_.playPath(category, name) +
                                                                 ": " + files_.lastError());
            }
        } catch (const FolderError& e) {
            // A FolderError from either branch is shown as an error and leaves the dialog open.
            return front_.message(MessageKind::Error, e.message);
        }
    }
    newCategory_ = category;
    newName_ = name;
    succeeded_ = true;
    QDialog::accept();
}

} // namespace tactivo

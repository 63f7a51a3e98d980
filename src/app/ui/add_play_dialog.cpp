/*
 * Collects a category, a name and a court layout for a new play, and shows the category's existing
 * plays beside a preview of the chosen court. The court buttons step through the court numbers
 * passed in and redraw the preview after each step. OK cleans both names and refuses bad or
 * duplicate ones, with a message and focus on the field at fault. Only an accepted OK calls
 * startNewPlay and records what was added.
 */
#include "add_play_dialog.h"

#include "frontend.h"
#include "render/canvas.h"
#include "render/court.h"
#include "store/data1.h"
#include "store/play_management.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace tactivo {

AddPlayDialog::AddPlayDialog(TData1& data, const RenderState& render, FrontEnd& frontEnd, HelpOpener help,
                             std::vector<int> courts, int courtIndex, QWidget* parent)
    : QDialog(parent), data_(data), render_(render), front_(frontEnd), help_(std::move(help)),
      courts_(std::move(courts)), courtIndex_(courtIndex)
{
    setWindowTitle("Add play");
    auto* grid = new QGridLayout(this);
    categoryBox_ = new QComboBox(this);
    categoryBox_->setEditable(true);
    categoryBox_->lineEdit()->setMaxLength(kMaxCategoryNameLength);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setMaxLength(kMaxPlayNameLength);
    plays_ = new QListWidget(this);
    court_ = new QLabel(this);
    // The fixed size matches the image that showCourt draws, so the preview fills the label
    // exactly.
    court_->setFixedSize(161, 203);

    grid->addWidget(new QLabel("Category"), 0, 0);
    grid->addWidget(categoryBox_, 1, 0);
    grid->addWidget(new QLabel("New Play Name"), 2, 0);
    grid->addWidget(nameEdit_, 3, 0);
    grid->addWidget(new QLabel("Existing Plays"), 4, 0);
    grid->addWidget(plays_, 5, 0);
    grid->addWidget(new QLabel("Court Layout"), 0, 1);
    grid->addWidget(court_, 1, 1, 5, 1);

    auto* navigator = new QHBoxLayout;
    // The outer buttons reach the first or last court because the handler clamps, e.g. index 3 of
    // 5 courts minus 1000 clamps to 0.
    const std::pair<const char*, int> steps[] = {{"|<", -1000}, {"<", -1}, {">", 1}, {">|", 1000}};
    for (const auto& [caption, step] : steps) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        // A lambda cannot capture a structured binding before C++20, so the step is copied into a
        // plain local first.
        const int s = step;
        connect(b, &QToolButton::clicked, this, [this, s] {
            // With no courts the clamp range would be 0 to -1, and std::clamp is undefined when
            // its upper bound is below its lower bound.
            if (courts_.empty())
                return;
            courtIndex_ = std::clamp(courtIndex_ + s, 0, int(courts_.size()) - 1);
            showCourt();
        });
        navigator->addWidget(b);
    }
    grid->addLayout(navigator, 6, 1);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    abort_ = new QPushButton("Abort", this);
    auto* helpButton = new QPushButton("&Help", this);
    for (QPushButton* b : {ok_, cancel_, abort_, helpButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 7, 0, 1, 2);
    connect(ok_, &QPushButton::clicked, this, &AddPlayDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(abort_, &QPushButton::clicked, this, &AddPlayDialog::abortProgram);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("addplay"); });

    const QStringList categories = data_.CategoryList();
    const bool empty = categories.isEmpty();
    categoryBox_->addItems(categories);
    // Index -1 leaves the editable box empty when there are no categories yet, so a category must
    // be typed.
    categoryBox_->setCurrentIndex(empty ? -1 : 0);
    cancel_->setVisible(!empty);
    abort_->setVisible(empty);
    connect(categoryBox_, &QComboBox::currentTextChanged, this, &AddPlayDialog::listPlays);
    // When editing finishes, the text is replaced by the same cleaned form that listPlays and
    // accept look up.
    connect(categoryBox_->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { categoryBox_->setEditText(cleanPlayName(categoryBox_->currentText())); });
    // The signals above fire only on later changes, so the list and the preview are filled once
    // here.
    listPlays();
    showCourt();
    nameEdit_->setFocus();
}

void AddPlayDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        help_("addplay");
        return;
    }
    QDialog::keyPressEvent(event);
}

void AddPlayDialog::listPlays()
{
    plays_->clear();
    // This runs on every text change of the editable box, so the list follows each keystroke under
    // the cleaned text.
    plays_->addItems(data_.PlayNames(cleanPlayName(categoryBox_->currentText())));
}

void AddPlayDialog::showCourt()
{
    QImage img(161, 203, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!courts_.empty()) {
        // The index is clamped again because the constructor may have received it out of range.
        courtIndex_ = std::clamp(courtIndex_, 0, int(courts_.size()) - 1);
        Canvas c(img);
        // drawcourt works on a copy, so anything it changes in the state never reaches the
        // caller's render state.
        RenderState st = render_;
        drawcourt(c, st, data_, courts_[courtIndex_], 0, 0.557);
    }
    court_->setPixmap(QPixmap::fromImage(img));
}

void AddPlayDialog::abortProgram()
{
    // If the warning is declined, the dialog stays open.
    if (front_.ask(MessageKind::Warning, "This will end the Program!"))
        QDialog::reject();
}

void AddPlayDialog::accept()
{
    const QString name = cleanPlayName(nameEdit_->text());
    const QString category = cleanPlayName(categoryBox_->currentText());
    auto refuse = [&](MessageKind kind, const QString& text, QWidget* field) {
        front_.message(kind, text);
        field->setFocus();
    };
    // The problem decides the message kind and which field gets focus: the category box when it
    // concerns the category, otherwise the name field.
    if (const auto problem = checkPlayNames(category, name, "Please select or fill the category"))
        return refuse(problem->kind, problem->message, problem->inCategory ? categoryBox_ : (QWidget*)nameEdit_);
    if (playWithSameFile(data_, category, name))
        return refuse(MessageKind::Warning, "Play name in this category already exists please modify", nameEdit_);

    // With no courts the play starts with court number 0; otherwise it uses the court number shown
    // in the preview.
    startNewPlay(data_, courts_.empty() ? 0 : courts_[courtIndex_], data_.ActivePluginText());
    // These are set only here, so added() stays false after Cancel, Abort or a refused OK.
    category_ = category;
    name_ = name;
    added_ = true;
    QDialog::accept();
}

} // namespace tactivo

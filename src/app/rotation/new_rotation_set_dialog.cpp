/*
 * Collects where a new rotation-set play goes and how it is set up, and hands the result back as a
 * request. The constructor fills every field with a proposal: the given category, six player
 * labels, libero "L" and the first court in the list. accept cleans and checks the names, rejects
 * a play whose file already exists, assembles the sheet, and asks rotationSetProblem about the
 * whole request. Only when every check passes is request_ filled and the dialog closed; any
 * failure shows a message and leaves the dialog open. F1 and the Help button open the "rotation"
 * help.
 */
#include "new_rotation_set_dialog.h"

#include "frontend.h"
#include "store/data1.h"
#include "store/play_management.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// The painted courts with a net, as the court tab names them by number.
const std::pair<int, const char*> kNetCourts[] = {
    {1, "Half court, net at the top"},  {0, "Half court, net at the bottom"}, {2, "Full court"},
    {4, "Half court, net at the top, coloured"}, {3, "Half court, net at the bottom, coloured"},
    {5, "Full court, coloured"}, {6, "Full court, net lengthwise"}, {9, "Full court, net lengthwise, coloured"},
};

} // namespace

NewRotationSetDialog::NewRotationSetDialog(const TData1& data, FrontEnd& frontEnd, HelpOpener help,
                                           const QString& category, QWidget* parent)
    : QDialog(parent), data_(data), front_(frontEnd), help_(std::move(help))
{
    setWindowTitle("New rotation set");
    setModal(true);
    auto* form = new QFormLayout;
    category_ = new QComboBox(this);
    category_->setObjectName("category");
    // The box is editable, so a category that is not in the list can be typed; accept reads
    // currentText.
    category_->setEditable(true);
    category_->addItems(data_.CategoryList());
    category_->setCurrentText(category);
    name_ = new QLineEdit(this);
    name_->setObjectName("name");
    name_->setMaxLength(kMaxPlayNameLength);
    form->addRow("Category", category_);
    form->addRow("Play name", name_);

    system_ = new QComboBox(this);
    system_->setObjectName("system");
    // Free is not offered here. Each item stores the enum as int data, and accept converts it
    // back.
    for (RotationSystem s : {RotationSystem::FiveOne, RotationSystem::SixTwo, RotationSystem::FourTwo})
        system_->addItem(systemName(s), int(s));
    form->addRow("System", system_);
    auto* lineupRow = new QHBoxLayout;
    // These labels are proposed in position order, so M1 and M2 stand at positions 3 and 6, the
    // two the libero replaces in accept.
    const QStringList proposed{"S", "O1", "M1", "OP", "O2", "M2"};
    for (int i = 0; i < 6; ++i) {
        lineup_[i] = new QLineEdit(proposed[i], this);
        lineup_[i]->setObjectName(QString("lineup%1").arg(i + 1));
        lineup_[i]->setMaxLength(3);
        lineup_[i]->setToolTip(QString("Position %1 in rotation 1").arg(i + 1));
        lineupRow->addWidget(lineup_[i]);
    }
    form->addRow("Lineup, position 1 first", lineupRow);
    libero_ = new QLineEdit("L", this);
    libero_->setObjectName("libero");
    libero_->setMaxLength(3);
    libero_->setToolTip("Comes in for the middles (positions 3 and 6 of the lineup) in the back row; empty for none");
    form->addRow("Libero", libero_);
    reception_ = new QComboBox(this);
    reception_->setObjectName("reception");
    reception_->addItem("W (five passers)", int(Reception::FivePassers));
    reception_->addItem("Four passers", int(Reception::FourPassers));
    reception_->addItem("Three passers", int(Reception::ThreePassers));
    form->addRow("Serve reception", reception_);
    court_ = new QComboBox(this);
    court_->setObjectName("court");
    // The text is shown and the court number is stored as item data, which accept reads. The list
    // order only decides what is selected first: entry number 1.
    for (const auto& [number, name] : kNetCourts)
        court_->addItem(name, number);
    form->addRow("Court", court_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* helpButton = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("rotation"); });
    // accepted goes to the override, so the checks run before the dialog closes; rejected goes
    // straight to QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &NewRotationSetDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void NewRotationSetDialog::accept()
{
    RotationSetRequest r;
    // Both names are cleaned first, so the checks and the stored request use the same text.
    r.category = cleanPlayName(category_->currentText());
    r.play = cleanPlayName(name_->text());
    if (const auto problem = checkPlayNames(r.category, r.play, "Please select or fill the category")) {
        front_.message(problem->kind, problem->message);
        (problem->inCategory ? static_cast<QWidget*>(category_) : name_)->setFocus();
        return;
    }
    if (playWithSameFile(data_, r.category, r.play)) {
        front_.message(MessageKind::Warning, "Play name in this category already exists please modify");
        name_->setFocus();
        return;
    }
    r.sheet.system = RotationSystem(system_->currentData().toInt());
    // The fields are read in position order and trimmed, so a blank field becomes an empty label;
    // judging it is left to rotationSetProblem.
    for (QLineEdit* e : lineup_)
        r.sheet.lineup << e->text().trimmed();
    r.sheet.libero = libero_->text().trimmed();
    // The replaced positions are fixed at 3 and 6 here and are set only when a libero is named.
    if (!r.sheet.libero.isEmpty())
        r.sheet.liberoReplaces = {3, 6};
    r.reception = Reception(reception_->currentData().toInt());
    r.court = court_->currentData().toInt();
    if (const QString problem = rotationSetProblem(r); !problem.isEmpty()) {
        front_.message(MessageKind::Warning, "The rotation set cannot be built: " + problem + ".");
        return;
    }
    // request_ is written only on success, so it keeps its earlier value when the dialog is
    // cancelled or a check fails.
    request_ = r;
    QDialog::accept();
}

void NewRotationSetDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 is consumed here and never reaches the base handler.
    if (event->key() == Qt::Key_F1) {
        help_("rotation");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo

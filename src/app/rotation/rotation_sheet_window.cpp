/*
 * Edits two things together: the rotation sheet of one play and the rotation mark of one of its
 * sequences. The constructor builds a group box for each, then loads the stored sheet and mark
 * through PlayRotationSheet and SequenceRotationMark, with defaults when either is absent. While
 * the lineup is typed, the libero checkboxes are relabelled with the player labels. accept builds
 * an optional sheet (empty fields remove it) and checks the lineup, then the libero. It then
 * builds an optional mark and confirms that both fit their reserved fields before either is
 * written, so a failed check leaves both unchanged.
 */
#include "rotation_sheet_window.h"

#include "frontend.h"
#include "store/data1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// Entry i names position i+1, in the same order as lineup_, replaces_ and the sheet's lineup list.
const char* const kPositionNames[] = {"1 right back", "2 right front", "3 centre front",
                                      "4 left front", "5 left back",   "6 centre back"};

} // namespace

RotationSheetWindow::RotationSheetWindow(TData1& data, FrontEnd& frontEnd, HelpOpener help, const QString& category,
                                         const QString& play, int sequence, QWidget* parent)
    : QDialog(parent), data_(data), front_(frontEnd), help_(std::move(help)), category_(category), play_(play),
      sequence_(sequence)
{
    setWindowTitle("Rotation sheet");
    setModal(true);

    auto* sheetBox = new QGroupBox("Rotation sheet of the play", this);
    auto* form = new QFormLayout(sheetBox);
    system_ = new QComboBox(sheetBox);
    system_->setObjectName("system");
    // Unlike the new-set dialog, Free is offered. The int data lets showSheet find an item with
    // findData.
    for (RotationSystem s :
         {RotationSystem::FiveOne, RotationSystem::SixTwo, RotationSystem::FourTwo, RotationSystem::Free})
        system_->addItem(systemName(s), int(s));
    form->addRow("System", system_);

    auto* lineupGrid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lineup_[i] = new QLineEdit(sheetBox);
        lineup_[i]->setObjectName(QString("lineup%1").arg(i + 1));
        lineup_[i]->setMaxLength(3);
        lineupGrid->addWidget(new QLabel(kPositionNames[i], sheetBox), i, 0);
        lineupGrid->addWidget(lineup_[i], i, 1);
        // Every lineup edit relabels all six checkboxes, so each one names the player it stands
        // for.
        connect(lineup_[i], &QLineEdit::textChanged, this, &RotationSheetWindow::relabelReplaces);
    }
    form->addRow("Lineup in rotation 1\n(the players' labels)", lineupGrid);

    libero_ = new QLineEdit(sheetBox);
    libero_->setObjectName("libero");
    libero_->setMaxLength(3);
    form->addRow("Libero", libero_);
    auto* replacesRow = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        replaces_[i] = new QCheckBox(sheetBox);
        replaces_[i]->setObjectName(QString("replaces%1").arg(i + 1));
        replacesRow->addWidget(replaces_[i]);
    }
    form->addRow("Libero comes in for", replacesRow);

    rules_ = new QComboBox(sheetBox);
    rules_->setObjectName("rules");
    // The item data holds the RuleSet value that showSheet looks up and accept reads back.
    rules_->addItem("2025 rules: only the receiving team", int(RuleSet::Current));
    rules_->addItem("Classic rules: both teams", int(RuleSet::Classic));
    form->addRow("Rotational order", rules_);

    auto* markBox = new QGroupBox(QString("Mark of sequence %1").arg(sequence_), this);
    auto* markForm = new QFormLayout(markBox);
    rotation_ = new QComboBox(markBox);
    rotation_->setObjectName("rotation");
    // "No mark" sits at index 0 with data 0, and rotation r sits at index r, so the current index
    // equals the rotation number; showMark and accept rely on this. For example, rotation 4 is
    // index 4.
    rotation_->addItem("No mark", 0);
    for (int r = 1; r <= 6; ++r)
        rotation_->addItem(QString("Rotation %1").arg(r), r);
    phase_ = new QComboBox(markBox);
    phase_->setObjectName("phase");
    // When there is no mark, the phase box shows "receives the serve" (see showMark).
    for (ServePhase p : {ServePhase::Receive, ServePhase::Serve, ServePhase::None})
        phase_->addItem(p == ServePhase::Receive ? QString("receives the serve")
                        : p == ServePhase::Serve ? QString("serves")
                                                 : QString("plays on after the serve"),
                        int(p));
    markForm->addRow("Rotation", rotation_);
    markForm->addRow("The team", phase_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setToolTip("Keep the sheet and the mark, then show the sheet as it prints");
    auto* helpButton = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("rotation"); });
    connect(buttons, &QDialogButtonBox::accepted, this, &RotationSheetWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheetBox);
    layout->addWidget(markBox);
    layout->addWidget(buttons);

    // Called after all widgets exist, because showSheet and showMark set every field.
    showSheet(PlayRotationSheet(data_, category_, play_));
    showMark(SequenceRotationMark(data_, sequence_));
}

void RotationSheetWindow::showSheet(const std::optional<RotationSheet>& sheet)
{
    // A new sheet proposes a libero for the two middles, across from each other in the lineup.
    const RotationSheet shown =
        sheet.value_or(RotationSheet{RotationSystem::FiveOne, {}, {}, {3, 6}, RuleSet::Current});
    system_->setCurrentIndex(system_->findData(int(shown.system)));
    for (int i = 0; i < 6; ++i)
        lineup_[i]->setText(shown.lineup.value(i));
    libero_->setText(shown.libero);
    for (int i = 0; i < 6; ++i)
        replaces_[i]->setChecked(shown.liberoReplaces.contains(i + 1));
    rules_->setCurrentIndex(rules_->findData(int(shown.rules)));
    // Called again so the labels match even when setText left a field's text unchanged and emitted
    // no textChanged.
    relabelReplaces();
}

void RotationSheetWindow::showMark(const std::optional<SequenceMark>& mark)
{
    // The stored rotation number is used directly as the index; without a mark, index 0 ("No
    // mark") is chosen.
    rotation_->setCurrentIndex(mark ? mark->rotation : 0);
    phase_->setCurrentIndex(phase_->findData(int(mark ? mark->phase : ServePhase::Receive)));
}

void RotationSheetWindow::relabelReplaces()
{
    for (int i = 0; i < 6; ++i) {
        const QString label = lineup_[i]->text().trimmed();
        // A blank field falls back to the position number, so the checkbox shows "M1", for
        // example, or "3".
        replaces_[i]->setText(label.isEmpty() ? QString::number(i + 1) : label);
    }
}

void RotationSheetWindow::accept()
{
    QStringList lineup;
    for (QLineEdit* e : lineup_)
        lineup << e->text().trimmed();
    std::optional<RotationSheet> sheet;
    // Six empty fields take the sheet away.
    if (lineup.join(QString()).isEmpty() && libero_->text().trimmed().isEmpty()) {
        sheet.reset();
    } else {
        RotationSheet s;
        s.system = RotationSystem(system_->currentData().toInt());
        s.lineup = lineup;
        s.libero = libero_->text().trimmed();
        for (int i = 0; i < 6; ++i)
            if (replaces_[i]->isChecked() && !s.libero.isEmpty())
                s.liberoReplaces << i + 1;
        s.rules = RuleSet(rules_->currentData().toInt());
        // The libero is checked only after the lineup passes, so at most one problem is told.
        QString problem = lineupProblem(s.lineup);
        if (problem.isEmpty())
            problem = liberoProblem(s.libero, s.lineup);
        if (!problem.isEmpty()) {
            front_.message(MessageKind::Warning, "The rotation sheet cannot be kept: " + problem + ".");
            return;
        }
        sheet = s;
    }
    std::optional<SequenceMark> mark;
    // Index 0 means no mark; any other index is itself the rotation number.
    if (rotation_->currentIndex() > 0)
        mark = SequenceMark{rotation_->currentIndex(), ServePhase(phase_->currentData().toInt())};
    // Both fields are checked for room before either is written.
    PlayInfo_type info;
    data_.GetPlayInfo(category_, play_, info);
    // A play that no longer exists gets the same message as a sheet that does not fit.
    if (!data_.PlayExists(category_, play_) || !withRotationSheet(info.Extra1, sheet)) {
        front_.message(MessageKind::Warning,
                       "The play keeps other notes in its reserved field; the rotation sheet does not fit "
                       "beside them.");
        return;
    }
    // The mark is tested against the sequence's reserved field, as it is now, before anything is
    // stored.
    if (!withSequenceMark(data_.GetSequenceExtra(sequence_), mark)) {
        front_.message(MessageKind::Warning,
                       "The sequence keeps other notes in its reserved field; the mark does not fit beside them.");
        return;
    }
    // Writing starts only after both tests pass: the sheet first, then the mark.
    SetPlayRotationSheet(data_, category_, play_, sheet);
    SetSequenceRotationMark(data_, sequence_, mark);
    QDialog::accept();
}

void RotationSheetWindow::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same help page as the Help button and is not passed to the base handler.
    if (event->key() == Qt::Key_F1) {
        help_("rotation");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo

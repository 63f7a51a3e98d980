/*
 * Edits the four court colours (border, court, threepoi, bucket) and a grey flag, showing them in
 * a CourtColourEditor. Two check boxes act as shortcuts that lock the editor: one sets all four
 * colours to white, the other greys the court and players. beforeWhite_ keeps the colours to
 * return to when the white box is cleared. Signal blockers stop showChoice and each toggle handler
 * from triggering the other. Defaults and Reset both go through showChoice, with the defaults or
 * the colours the dialog opened with.
 */
#include "court_colour_dialog.h"

#include "standard_buttons.h"
#include "court_colour_editor.h"
#include "render/court.h"
#include "store/param_defaults.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {


bool allWhite(const CourtColourChoice& c)
{
    // True only when all four colours equal kWhite; the grey flag is not considered.
    return c.border == kWhite && c.court == kWhite && c.threepoi == kWhite && c.bucket == kWhite;
}

CourtColors coloursOf(const CourtColourChoice& c)
{
    return {c.border, c.court, c.threepoi, c.bucket};
}

} // namespace

CourtColourChoice defaultCourtColours()
{
    // The default choice has grey off and each colour taken from its param default.
    return {false, defaultParamNumber("Border"), defaultParamNumber("Court"), defaultParamNumber("Threepoi"),
            defaultParamNumber("Bucket")};
}

CourtColourDialog::CourtColourDialog(TData1& data, const RenderState& state, int drawing, bool grey,
                                     std::function<void(const QString&)> help, QWidget* parent)
    : QDialog(parent), help_(std::move(help))
{
    setWindowTitle("Court color");
    // opened_, which Reset returns to, pairs the colours courtcolors reports for this drawing with
    // the grey flag passed in.
    const CourtColors now = courtcolors(data, state, drawing);
    opened_ = {grey, now.border, now.court, now.threepoi, now.bucket};

    auto* apply = new QGroupBox(this);
    auto* applyLayout = new QVBoxLayout(apply);
    wholePlay_ = new QRadioButton("Apply to whole play", apply);
    sequenceOnly_ = new QRadioButton("Apply to sequence", apply);
    // Applying to the whole play is preselected.
    wholePlay_->setChecked(true);
    applyLayout->addWidget(wholePlay_);
    applyLayout->addWidget(sequenceOnly_);
    // The doubled ampersand shows a literal "&" rather than marking a shortcut key.
    whiteCourt_ = new QCheckBox("Black&&white court", this);
    whiteCourt_->setObjectName("whiteCourt");
    greyAll_ = new QCheckBox("Black&&white court and players", this);
    greyAll_->setObjectName("greyAll");
    editor_ = new CourtColourEditor(data, state, this);

    const StandardButtons buttons = addStandardButtons(this);
    QPushButton* defaults = buttons.defaults;
    QPushButton* reset = buttons.reset;
    QPushButton* helpButton = buttons.help;
    connect(defaults, &QPushButton::clicked, this, [this] { showChoice(defaultCourtColours()); });
    connect(reset, &QPushButton::clicked, this, [this] { showChoice(opened_); });
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("courtcolor");
    });
    connect(whiteCourt_, &QCheckBox::toggled, this, &CourtColourDialog::whiteCourtToggled);
    connect(greyAll_, &QCheckBox::toggled, this, &CourtColourDialog::greyToggled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(apply);
    layout->addWidget(whiteCourt_);
    layout->addWidget(greyAll_);
    layout->addWidget(editor_);
    layout->addWidget(buttons.box);
    beforeWhite_ = opened_;
    showChoice(opened_);
}

void CourtColourDialog::showChoice(const CourtColourChoice& c)
{
    // Both boxes are blocked so that setting their checks here does not run the toggle handlers,
    // which would overwrite the colours just shown.
    const QSignalBlocker quietWhite(whiteCourt_), quietGrey(greyAll_);
    beforeWhite_ = c;
    editor_->setColours(coloursOf(c));
    editor_->setGrey(c.grey);
    // Example: opening with all four white and grey off ticks this box and locks the editor.
    whiteCourt_->setChecked(!c.grey && allWhite(c));
    greyAll_->setChecked(c.grey);
    // Colours can be chosen in the editor only while neither shortcut box is ticked.
    editor_->setChoosing(!whiteCourt_->isChecked() && !greyAll_->isChecked());
    editor_->setField(0);
}

void CourtColourDialog::whiteCourtToggled(bool on)
{
    // Blocked so that clearing the grey box here does not run greyToggled.
    const QSignalBlocker quiet(greyAll_);
    if (on) {
        greyAll_->setChecked(false);
        editor_->setGrey(false);
        // The current colours are saved before being replaced with white, so clearing the box can
        // bring them back.
        beforeWhite_ = choice();
        editor_->setColours({kWhite, kWhite, kWhite, kWhite});
    } else {
        // Back to the colours before; the defaults when those were all white.
        CourtColourChoice back = allWhite(beforeWhite_) ? defaultCourtColours() : beforeWhite_;
        back.grey = false;
        editor_->setColours(coloursOf(back));
    }
    editor_->setChoosing(!on);
}

void CourtColourDialog::greyToggled(bool on)
{
    const QSignalBlocker quiet(whiteCourt_);
    // Ticking grey while the white box is on clears that box (its handler stays blocked) and
    // restores the colours the same way whiteCourtToggled would.
    if (on && whiteCourt_->isChecked()) {
        whiteCourt_->setChecked(false);
        CourtColourChoice back = allWhite(beforeWhite_) ? defaultCourtColours() : beforeWhite_;
        editor_->setColours(coloursOf(back));
    }
    editor_->setGrey(on);
    editor_->setChoosing(!on);
}

CourtColourChoice CourtColourDialog::choice() const
{
    const CourtColors& c = editor_->colours();
    // The grey flag comes from the box and the colours from the editor, so the editor's grey state
    // is not read back.
    return {greyAll_->isChecked(), c.border, c.court, c.threepoi, c.bucket};
}

bool CourtColourDialog::wholePlay() const
{
    return wholePlay_->isChecked();
}

void CourtColourDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 opens help only when a callback was given; otherwise it gets the usual dialog handling.
    if (event->key() == Qt::Key_F1 && help_) {
        help_("courtcolor");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo

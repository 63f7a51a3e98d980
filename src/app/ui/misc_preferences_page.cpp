/*
 * Shows five option checkboxes and a zoom percentage field with arrow buttons, loaded from TData1
 * params. Keys are filtered in eventFilter while the field is typed in. On leaving the field,
 * stepping or saving, the text is normalised to a whole number from 50 to 150 and held in
 * position_. save() writes that position and the checkboxes back to their params.
 */
#include "misc_preferences_page.h"

#include "store/data1.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tactivo {

namespace {

// kNoZoom replaces text that is not a number.
constexpr int kMinZoom = 50, kMaxZoom = 150, kNoZoom = 100;

// Keys the zoom field takes: digits, the decimal point, keys that type nothing
// (moving, deleting) and control characters other than Enter.
bool zoomKey(const QKeyEvent* key)
{
    const QString text = key->text();
    // Keys such as arrows, Home or Delete type nothing and pass; Return and Enter are refused, so
    // they beep instead of reaching the field.
    if (text.isEmpty())
        return key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter;
    const QChar c = text.front();
    // Return can arrive with "\r" as its text, so it is refused here too.
    if (c == '\r' || c == '\n')
        return false;
    // Only the first character is checked; the decimal point is allowed because typed values are
    // rounded later.
    return c.isDigit() || c == '.' || c.unicode() < 0x20 || c.unicode() == 0x7F;
}

} // namespace

MiscPreferencesPage::MiscPreferencesPage(TData1& data, QWidget* parent) : PreferencesPage(parent), data_(data)
{
    auto* overview = new QGroupBox("Overview tab", this);
    showAll_ = new QCheckBox("Show all sequences including animation only", overview);
    showAll_->setObjectName("showAll");
    (new QVBoxLayout(overview))->addWidget(showAll_);

    auto* drawing = new QGroupBox("Edit Drawing tab", this);
    autoMove_ = new QCheckBox("Try moving players to new position when adding a sequence", drawing);
    autoMove_->setObjectName("autoMove");
    history_ = new QCheckBox("Use undo history list", drawing);
    history_->setObjectName("undoHistory");
    keepDown_ = new QCheckBox("Keep line buttons down", drawing);
    keepDown_->setObjectName("keepDown");
    auto* drawingLayout = new QVBoxLayout(drawing);
    for (QCheckBox* box : {autoMove_, history_, keepDown_})
        drawingLayout->addWidget(box);

    auto* players = new QGroupBox("Players", this);
    antiAlias_ = new QCheckBox("Anti-alias rotated player symbols", players);
    antiAlias_->setObjectName("antiAliasPlayers");
    zoom_ = new QLineEdit(players);
    zoom_->setObjectName("zoom");
    zoom_->setMaxLength(6);
    zoom_->setFixedWidth(50);
    // Key presses and focus loss reach eventFilter before the field sees them.
    zoom_->installEventFilter(this);
    zoomUp_ = new QToolButton(players);
    zoomUp_->setArrowType(Qt::UpArrow);
    zoomDown_ = new QToolButton(players);
    zoomDown_->setArrowType(Qt::DownArrow);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (QToolButton* b : {zoomUp_, zoomDown_}) {
        // Holding an arrow button steps repeatedly.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // The arrows never take focus, so the caret stays in the field while stepping.
        b->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(b);
    }
    auto* zoomLabel = new QLabel("Zoom %", players);
    zoomLabel->setBuddy(zoom_);
    auto* playersLayout = new QHBoxLayout(players);
    playersLayout->addWidget(antiAlias_);
    playersLayout->addStretch();
    playersLayout->addWidget(zoomLabel);
    playersLayout->addWidget(zoom_);
    playersLayout->addLayout(arrows);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overview);
    layout->addWidget(drawing);
    layout->addWidget(players);
    layout->addStretch();

    // The stored options.
    showAll_->setChecked(data_.GetParam("Showall").flag);
    autoMove_->setChecked(data_.GetParam("Automove").flag);
    history_->setChecked(data_.GetParam("Showhis").flag);
    keepDown_->setChecked(data_.GetParam("Keepdown").flag);
    antiAlias_->setChecked(data_.GetParam("Antiexp").flag);
    // A stored zoom outside the range is shown clamped: 200 shows as 150.
    showZoom(std::clamp(data_.GetParam("Zfactor").number, kMinZoom, kMaxZoom));

    for (QCheckBox* box : {showAll_, autoMove_, history_, keepDown_, antiAlias_})
        connect(box, &QCheckBox::toggled, this, &PreferencesPage::edited);
    connect(zoom_, &QLineEdit::textChanged, this, &PreferencesPage::edited);
    // Finishing an edit normalises the text at once.
    connect(zoom_, &QLineEdit::editingFinished, this, &MiscPreferencesPage::leaveZoomField);
    connect(zoomUp_, &QToolButton::clicked, this, [this] { stepZoom(1); });
    connect(zoomDown_, &QToolButton::clicked, this, [this] { stepZoom(-1); });
}

bool MiscPreferencesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == zoom_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down step the zoom and are consumed, so the field never sees them.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            stepZoom(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // Shortcuts such as copy and paste pass.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !zoomKey(key)) {
            QApplication::beep();
            return true;
        }
    }
    if (watched == zoom_ && event->type() == QEvent::FocusOut)
        leaveZoomField();
    return PreferencesPage::eventFilter(watched, event);
}

void MiscPreferencesPage::showZoom(int zoom)
{
    // position_ always holds the last whole number shown.
    position_ = zoom;
    // Text is set only when it differs, so an unchanged value emits no textChanged and so no
    // edited().
    if (zoom_->text() != QString::number(zoom))
        zoom_->setText(QString::number(zoom));
}

void MiscPreferencesPage::leaveZoomField()
{
    bool ok = false;
    const double typed = zoom_->text().trimmed().toDouble(&ok);
    // "87.6" rounds to 88, "49.4" to 49 and then clamps to 50, "300" clamps to 150, and empty or
    // non-numeric text becomes 100.
    showZoom(ok && std::isfinite(typed) ? int(std::clamp<double>(std::lround(typed), kMinZoom, kMaxZoom)) : kNoZoom);
}

void MiscPreferencesPage::stepZoom(int by)
{
    // Typed text is normalised first, so the step starts from it: typing 120 and pressing Up gives
    // 121. At 150, Up stays at 150.
    leaveZoomField();
    showZoom(std::clamp(position_ + by, kMinZoom, kMaxZoom));
}

QVariantList MiscPreferencesPage::values() const
{
    // The zoom is reported as its raw text, not as the normalised position.
    return {showAll_->isChecked(), autoMove_->isChecked(), history_->isChecked(), keepDown_->isChecked(),
            antiAlias_->isChecked(), zoom_->text()};
}

bool MiscPreferencesPage::save()
{
    // Normalises the field so position_ matches the text before it is written.
    leaveZoomField();
    data_.SetParam("Showall", QString(), showAll_->isChecked(), 0);
    data_.SetParam("Automove", QString(), autoMove_->isChecked(), 0);
    data_.SetParam("Showhis", QString(), history_->isChecked(), 0);
    data_.SetParam("Keepdown", QString(), keepDown_->isChecked(), 0);
    data_.SetParam("Antiexp", QString(), antiAlias_->isChecked(), 0);
    // Zfactor keeps its stored flag; only its number changes.
    data_.SetParam("Zfactor", QString(), data_.GetParam("Zfactor").flag, position_);
    return true;
}

} // namespace tactivo

/*
 * Builds the animation buttons, check boxes and speed box used both below the picture and on the
 * floating panel, and the panel that lays one such set out. create makes the widgets as unplaced
 * children of a given parent and returns their pointers by value, so each caller places them
 * itself. The panel calls create for itself, adds a colour box filled from penColors and a hide
 * button, and arranges everything in a two-row grid. penColors is one fixed table, so a stored
 * colour index means the same colour everywhere.
 */
#include "animation_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace tactivo {

AnimationControls AnimationControls::create(QWidget* parent)
{
    AnimationControls c;
    // Each button takes its icon from the parent's style, its hint as both tooltip and accessible
    // name, and strong focus so the keyboard can reach it.
    auto button = [parent](QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(parent);
        b->setIcon(parent->style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    // Created in the order buttons() returns them, which is the order both layouts place them in.
    c.play = button(QStyle::SP_MediaPlay, "Play");
    c.pause = button(QStyle::SP_MediaPause, "Pause");
    c.stop = button(QStyle::SP_MediaStop, "Stop");
    c.previous = button(QStyle::SP_MediaSkipBackward, "Previous");
    c.next = button(QStyle::SP_MediaSkipForward, "Next");
    c.cancel = button(QStyle::SP_DialogCloseButton, "Cancel");
    c.sketch = new QCheckBox("Sketch ", parent);
    // Sketch starts ticked; loop starts off.
    c.sketch->setChecked(true);
    c.loop = new QCheckBox("Loop", parent);
    c.speed = new QSpinBox(parent);
    // 1 to 10000 milliseconds per frame, the same range the window clamps the stored Speed setting
    // to.
    c.speed->setRange(1, 10000);
    // The value changes through the arrows only.
    c.speed->findChild<QLineEdit*>()->setReadOnly(true);
    return c;
}

const std::vector<std::pair<QString, QColor>>& penColors()
{
    // Sixteen named colours; the position in this list is what the colour box and the Abrush
    // setting hold, so reordering it changes saved choices.
    static const std::vector<std::pair<QString, QColor>> colors = {
        {"Black", QColor(0, 0, 0)},       {"Maroon", QColor(128, 0, 0)},   {"Green", QColor(0, 128, 0)},
        {"Olive", QColor(128, 128, 0)},   {"Navy", QColor(0, 0, 128)},     {"Purple", QColor(128, 0, 128)},
        {"Teal", QColor(0, 128, 128)},    {"Gray", QColor(128, 128, 128)}, {"Silver", QColor(192, 192, 192)},
        {"Red", QColor(255, 0, 0)},       {"Lime", QColor(0, 255, 0)},     {"Yellow", QColor(255, 255, 0)},
        {"Blue", QColor(0, 0, 255)},      {"Fuchsia", QColor(255, 0, 255)}, {"Aqua", QColor(0, 255, 255)},
        {"White", QColor(255, 255, 255)},
    };
    return colors;
}

AnimationPanel::AnimationPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // The panel takes the style's standard palette itself, so it stays grey when the maximised
    // window turns its own palette black.
    setPalette(parent->style()->standardPalette());
    controls_ = AnimationControls::create(this);
    colorBox_ = new QComboBox(this);
    for (const auto& [name, color] : penColors()) {
        // A 12 by 12 swatch of each colour is the item's icon; items follow penColors order, so
        // item index equals colour index.
        QPixmap swatch(12, 12);
        swatch.fill(color);
        colorBox_->addItem(QIcon(swatch), name);
    }
    hide_ = new QToolButton(this);
    hide_->setText("X");
    hide_->setToolTip("Hide control");
    hide_->setAutoRaise(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    auto* buttons = new QHBoxLayout;
    // Row 0 holds the six buttons, a stretch and the hide button across all five columns; row 1
    // holds sketch, loop, the speed label, the speed box and the colour box.
    for (QToolButton* b : controls_.buttons())
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(hide_);
    grid->addLayout(buttons, 0, 0, 1, 5);
    grid->addWidget(controls_.sketch, 1, 0);
    grid->addWidget(controls_.loop, 1, 1);
    grid->addWidget(new QLabel("Speed :", this), 1, 2);
    grid->addWidget(controls_.speed, 1, 3);
    grid->addWidget(colorBox_, 1, 4);
    // Sizes the panel to its layout so the window can clamp and place it by its real size.
    adjustSize();
}

} // namespace tactivo

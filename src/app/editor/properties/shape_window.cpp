/*
 * Edits an ellipse or polygon part: a solid fill colour or a tint, the border colour and whether
 * the border is drawn, and the border thickness. Several record fields carry their own meanings
 * here. transparent 1 means tinted rather than solid, extra4 holds the fill colour as decimal
 * text, and extra3 holds the thickness. color holds the tint, color2 holds the border colour with
 * its sign as on or off, and thickness, rotation and arrow hold one flag per colour channel. The
 * preview paints the whole court, with the edited values put into the last part of the given
 * scene.
 */
#include "shape_window.h"

#include "render/drawing.h"
#include "store/data1.h"
#include "store/drawing_ops.h"
#include "ui/colour_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace tactivo {

namespace {

// The scale at which the court is painted in the 193-pixel-wide preview, about 0.67.
constexpr double kShapePreviewScale = 193.0 / 289.0;

int channelOf(int colour, int channel)
{
    // Channel 0 is the lowest byte. Example: for 0x80A0FF, channels 0, 1 and 2 are 255, 160 and
    // 128.
    return (colour >> (8 * channel)) & 0xFF;
}

// The fill colour stored as decimal text; mid-grey when it is not a number.
int fillColour(const QString& text)
{
    bool ok = false;
    const int c = text.trimmed().toInt(&ok);
    // Example: " 255 " gives 255, while empty text or letters give 0x808080.
    return ok ? c : 0x808080;
}

} // namespace

// The colour list takes the fill colour from extra4 and the border colour from color2, not the
// tint in color.
ShapeWindow::ShapeWindow(const playertype& record, const QList<int>& colours, const RenderState& state,
                         std::vector<PartRow> scene, int court, HelpOpener help, QWidget* parent)
    : PropertyWindow(record.Type == QLatin1String("ellipse") ? "Edit ellipse" : "Edit polygon", QSize(379, 359),
                     record, propertyColours(colours, fillColour(record.extra4), record.color2), std::move(help),
                     record.Type == QLatin1String("ellipse") ? "editellipse" : "editpolygon", parent),
      state_(state), scene_(std::move(scene)), court_(court)
{
    preview_ = new PreviewLabel(193, 241, this);
    solid_ = new QCheckBox("Solid", this);
    connect(solid_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        // Solid is stored as transparent 0. refresh then enables the colour grid and disables the
        // tint controls, or the reverse.
        record_.transparent = on ? 0 : 1;
        refresh();
    });
    border_ = new QCheckBox("Border", this);
    connect(border_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        // The colour stays while the border is off: its sign says whether it is drawn.
        const int colour = record_.color2 == 0 ? -1 : record_.color2;
        // Example: a border colour of 255 turned off becomes -255, and turned back on becomes 255.
        // A colour of 0 becomes -1 or 1.
        record_.color2 = on ? std::abs(colour) : -std::abs(colour);
        refresh();
    });
    borderColour_ = new ColourButton("Border color", this);
    connect(borderColour_, &QPushButton::clicked, this, [this] {
        if (const auto c = askColour(record_.color2)) {
            // A black border is kept as 1: 0 would read as "no border".
            record_.color2 = std::max(*c, 1);
            refresh();
        }
    });
    thickness_ = new QSpinBox(this);
    thickness_->setRange(1, 5);
    connect(thickness_, &QSpinBox::valueChanged, this, [this](int v) {
        if (refreshing_)
            return;
        // The thickness is stored as text in extra3.
        record_.extra3 = QString::number(v);
        paintPreview();
    });
    lock_ = new QCheckBox("Lock", this);
    // Lock starts on, so moving one slider moves all three together.
    lock_->setChecked(true);
    const char* names[] = {"Red", "Green", "Blue"};
    auto* tint = new QGridLayout;
    tint->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        channels_[i] = new QCheckBox(names[i], this);
        channels_[i]->setChecked(true);
        // A checked channel stores 0 in its flag field, and an unchecked one stores 1.
        connect(channels_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (refreshing_)
                return;
            *channelFlag(i) = on ? 0 : 1;
            paintPreview();
        });
        sliders_[i] = new QSlider(Qt::Horizontal, this);
        sliders_[i]->setRange(-50, 50);
        sliders_[i]->setFixedWidth(88);
        connect(sliders_[i], &QSlider::valueChanged, this, [this, i](int v) { sliderMoved(i, v); });
        tint->addWidget(channels_[i], i, 0);
        tint->addWidget(sliders_[i], i, 1);
    }
    clear_ = new QPushButton("Clear", this);
    connect(clear_, &QPushButton::clicked, this, [this] {
        // Clear returns to an even tint: not solid, with every channel flag at 0 so all boxes are
        // checked. Mid-grey puts each channel at 128, so every slider reads 0.
        record_.transparent = 1;
        record_.thickness = record_.rotation = record_.arrow = 0;
        record_.color = 0x808080;
        // A missing or hidden border is turned on: 0 becomes 1, and -255 becomes 255.
        if (record_.color2 <= 0)
            record_.color2 = record_.color2 == 0 ? 1 : -record_.color2;
        refresh();
    });
    auto* tintFoot = new QHBoxLayout;
    tintFoot->addWidget(lock_);
    tintFoot->addWidget(clear_);
    tint->addLayout(tintFoot, 3, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(preview_);
    auto* borderRow = new QHBoxLayout;
    borderRow->addWidget(border_);
    borderRow->addWidget(borderColour_);
    left->addLayout(borderRow);
    auto* thicknessRow = new QHBoxLayout;
    thicknessRow->addWidget(new QLabel("Thickness", this));
    thicknessRow->addWidget(thickness_);
    thicknessRow->addStretch();
    left->addLayout(thicknessRow);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(solid_);
    right->addWidget(grid());
    right->addWidget(moreColours());
    right->addLayout(tint);
    right->addStretch();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setHorizontalSpacing(4);
    layout->addLayout(left, 0, 0, Qt::AlignTop);
    layout->addLayout(right, 0, 1, Qt::AlignTop);
    layout->addLayout(buttonRow(), 1, 0, 1, 2);
    opened();
}

int* ShapeWindow::channelFlag(int channel)
{
    // Channel 0 (Red) maps to thickness, 1 (Green) to rotation and 2 (Blue) to arrow.
    return channel == 0 ? &record_.thickness : channel == 1 ? &record_.rotation : &record_.arrow;
}

void ShapeWindow::sliderMoved(int channel, int value)
{
    if (refreshing_)
        return;
    int levels[3];
    // A colour of 0 reads as kDefaultTint, so unlocked sliders start from that tint.
    const int shown = record_.color == 0 ? kDefaultTint : record_.color;
    for (int i = 0; i < 3; ++i)
        levels[i] = lock_->isChecked() ? value : std::clamp(channelOf(shown, i) - 128, -50, 50);
    levels[channel] = value;
    // Example: locked at 20 gives 148 in each byte, or 0x949494. Unlocked, starting from 0x808080
    // with red moved to -30, it gives 0x808062.
    record_.color = (128 + levels[0]) | ((128 + levels[1]) << 8) | ((128 + levels[2]) << 16);
    // refresh moves the other sliders to the new colour. Their setValue calls come back here and
    // stop at the refreshing_ check.
    refresh();
}

void ShapeWindow::refresh()
{
    refreshing_ = true;
    const bool solid = record_.transparent != 1;
    solid_->setChecked(solid);
    grid()->setEnabled(solid);
    moreColours()->setEnabled(solid);
    const int shown = record_.color == 0 ? kDefaultTint : record_.color;
    for (int i = 0; i < 3; ++i) {
        sliders_[i]->setValue(std::clamp(channelOf(shown, i) - 128, -50, 50));
        channels_[i]->setChecked(*channelFlag(i) == 0);
        sliders_[i]->setEnabled(!solid);
        channels_[i]->setEnabled(!solid);
    }
    lock_->setEnabled(!solid);
    // The border is on only for a positive colour2; the swatch shows its size either way.
    const bool border = record_.color2 > 0;
    border_->setChecked(border);
    borderColour_->setEnabled(border);
    borderColour_->setColour(std::abs(record_.color2));
    bool ok = false;
    const int width = record_.extra3.trimmed().toInt(&ok);
    // Unreadable thickness text shows as 1 without changing extra3.
    thickness_->setValue(ok ? std::clamp(width, 1, 5) : 1);
    refreshing_ = false;
    paintPreview();
}

void ShapeWindow::setDefaults()
{
    record_.thickness = record_.rotation = record_.arrow = 0;
    record_.color = kDefaultTint;
    record_.color2 = -1;
    record_.level = 1000;
    record_.transparent = 1;
    record_.extra3 = "1";
    record_.tekst.clear();
}

int ShapeWindow::currentColour() const
{
    // More Colors starts from the fill colour, not from color, which holds the tint.
    return fillColour(record_.extra4);
}

void ShapeWindow::colourChosen(int colour)
{
    if (record_.transparent == 1)
        return;  // the grid chooses a solid fill only
    // The colour is stored as decimal text, the form that fillColour reads back.
    record_.extra4 = QString::number(colour);
    paintPreview();
}

void ShapeWindow::paintPreview()
{
    // The court painter lays shapes between the surface and the lines; it is
    // handed a store holding only this court and this shape.
    TData1 scene;
    // Every part goes into drawing 1 of a fresh store, whatever drawing it came from.
    for (PartRow p : scene_) {
        p.Drawingnr = 1;
        scene.PartsDataset1.insert(p);
    }
    // The last part of the scene is taken to be the shape being edited. Its stored values are read
    // and replaced with the window's values through withProperties. With no parts, there is
    // nothing to replace.
    if (!scene_.empty()) {
        kztype last;
        const int partnr = scene_.back().Partnr;
        GetPart(scene, 1, partnr, last);
        UpdatePart(scene, 1, partnr, withProperties(last, record_));
    }
    QImage image(193, 241, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas c(image);
        // The painter is handed a copy, so whatever it does to the state does not carry over into
        // the next preview.
        RenderState state = state_;
        paintCourt(c, state, scene, court_, 1, kShapePreviewScale);
    }
    preview_->show(image);
}

} // namespace tactivo

/*
 * Edits a line part's type, thickness, arrow head, curve flag and colour, and draws a sample of
 * the line as these change. Each control writes straight into the working record and repaints the
 * preview. refresh goes the other way: it sets the controls from the record while refreshing_
 * stops their signals from writing back. The colour arrives through colourChosen from the shared
 * grid or colour dialog, and setDefaults leaves the line type as it is.
 */
#include "line_window.h"

#include "render/drawing.h"
#include "ui/colour_grid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace tactivo {

LineWindow::LineWindow(const playertype& record, const QList<int>& colours, const RenderState& state, int border,
                       int court, HelpOpener help, QWidget* parent)
    : PropertyWindow("Edit line", QSize(378, 265), record, propertyColours(colours, record.color, record.color2),
                     std::move(help), "editline", parent),
      state_(state), border_(border), court_(court)
{
    type_ = new QSpinBox(this);
    type_->setRange(1, 5);
    type_->setWrapping(true);
    connect(type_, &QSpinBox::valueChanged, this, [this](int v) {
        // Without this check, refresh's setValue calls would write the shown values back. A stored
        // thickness of 0, shown as 1, would turn into 1.
        if (refreshing_)
            return;
        record_.Type = lineTypeCode(v);
        paintPreview();
    });
    preview_ = new PreviewLabel(152, 49, this);
    thickness_ = new QSpinBox(this);
    thickness_->setRange(1, 5);
    connect(thickness_, &QSpinBox::valueChanged, this, [this](int v) {
        if (refreshing_)
            return;
        record_.thickness = v;
        paintPreview();
    });
    arrow_ = new QCheckBox("Arrow", this);
    connect(arrow_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        // The arrow field is inverted: 0 draws the head and 1 leaves it off, so a record holding 0
        // opens with the box checked.
        record_.arrow = on ? 0 : 1;
        paintPreview();
    });
    curved_ = new QCheckBox("Curved", this);
    connect(curved_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        // Here the rotation field holds the curve flag: 1 for curved, 0 for straight.
        record_.rotation = on ? 1 : 0;
        paintPreview();
    });

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel("Line type", this));
    typeRow->addWidget(type_);
    left->addLayout(typeRow);
    left->addWidget(preview_);
    auto* thicknessRow = new QHBoxLayout;
    thicknessRow->addWidget(new QLabel("Thickness", this));
    thicknessRow->addWidget(thickness_);
    left->addLayout(thicknessRow);
    left->addWidget(arrow_);
    left->addWidget(curved_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(grid());
    right->addWidget(moreColours());
    right->addStretch();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addLayout(buttonRow(), 1, 0, 1, 2);
    opened();
}

void LineWindow::refresh()
{
    refreshing_ = true;
    // When the lookup gives 0 for a type, the spin box keeps its previous value.
    if (const int index = lineTypeIndex(record_.Type))
        type_->setValue(index);
    thickness_->setValue(std::clamp(record_.thickness, 1, 5));
    arrow_->setChecked(record_.arrow != 1);
    curved_->setChecked(record_.rotation == 1);
    refreshing_ = false;
    // The preview is painted once, after the flag is cleared, instead of once for each control
    // that changed.
    paintPreview();
}

void LineWindow::setDefaults()
{
    record_.rotation = 0;
    record_.thickness = 1;
    record_.arrow = 0;
    record_.color = 0;
    record_.color2 = -1;
    record_.tekst.clear();
}

void LineWindow::colourChosen(int colour)
{
    record_.color = colour;
    paintPreview();
}

void LineWindow::paintPreview()
{
    QImage image(152, 49, QImage::Format_RGB32);
    {
        Canvas c(image);
        c.brush.color = border_;
        // A 5-pixel band of border colour frames the court colour filled inside it.
        c.FillRect(image.rect());
        c.brush.color = court_;
        c.FillRect(image.rect().adjusted(5, 5, -5, -5));
        PartRow sample;
        sample.Type = record_.Type;
        // The sample runs level across the middle, 30 pixels in from each side: from x 30 to x 122
        // at y 24.
        sample.x1 = 30;
        sample.y1 = sample.y2 = 24;
        sample.x2 = 152 - 30;
        sample.thickness = record_.thickness;
        sample.rotation = record_.rotation;
        sample.arrow = record_.arrow;
        sample.color = record_.color;
        // The sample is drawn at scale 1.0 by the drawing's own line painter.
        paintLinesAndTexts(c, state_, {sample}, 1.0);
    }
    preview_->show(image);
}

} // namespace tactivo

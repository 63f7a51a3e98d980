/*
 * Edits a player or other symbol part: its colour, number text and number colour, zoom, rotation,
 * number-only drawing and facing arrow. The constructor hides the controls that a symbol's type
 * does not use, chosen by the type tests at the top. The controls write into the working record,
 * and refresh sets them back from it while refreshing_ keeps their signals still. The facing and
 * Arrow boxes share one field, arrow: 0 for no facing arrow, 2 for facing with the Arrow box on,
 * and 3 for facing with it off.
 */
#include "player_window.h"

#include "render/drawing.h"
#include "store/part_vocabulary.h"
#include "ui/colour_grid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace tactivo {

namespace {

// The players that carry a number.
bool numbered(const QString& t)
{
    return oneOf(t, {"Circle", "Otriangl", "Ocross", "Triangle", "Osquare", "Dsquare", "Dcircle", "Ncross"});
}

// Numbered players that can face a direction (the crosses cannot).
bool facesDirection(const QString& t)
{
    return numbered(t) && !oneOf(t, {"Ocross", "Ncross"});
}

// Numbered players and the symbols listed here have a size, which appears as the Zoom % row.
bool hasZoom(const QString& t)
{
    return numbered(t)
        || oneOf(t, {"Coach", "Triangf", "Circlef", "Cross", "Crossf", "Ochair", "Dchair", "Opop", "Dpop"});
}

// Symbols turned by their rotation alone, without a facing arrow.
bool turnsWithoutArrow(const QString& t)
{
    return oneOf(t, {"Ochair", "Dchair", "Opop", "Dpop", "Goal"});
}

} // namespace

playertype PlayerWindow::openingValues(playertype r, const SideColors& sides)
{
    // Zoom is kept in y2 and runs from 50 to 150 per cent; any value outside that range opens as
    // 100.
    if (r.y2 < 50 || r.y2 > 150)
        r.y2 = 100;
    // The colour goes through liberocolor with the side colours before the window shows it.
    r.color = liberocolor(r.Graphicnr, r.Type, r.color, sides);
    return r;
}

// The window opens on openingValues, so Reset and Cancel return to those adjusted values. The
// colour list and openingArrow_, however, come from the record as it was passed in.
PlayerWindow::PlayerWindow(const playertype& record, const QList<int>& colours, const RenderState& state,
                           int courtColour, SideColors sides, HelpOpener help, QWidget* parent)
    : PropertyWindow("Edit player", QSize(378, 352), openingValues(record, sides),
                     propertyColours(colours, record.color, record.color2), std::move(help), "editplayer", parent),
      state_(state), courtColour_(courtColour), sides_(sides), openingArrow_(record.arrow)
{
    const QString& t = record_.Type;
    preview_ = new PreviewLabel(160, 160, this);
    preview_->onClick = [this](QPoint p) {
        if (!rotationEnabled())
            return;
        // The angle comes from the click point and the preview centre. refresh then carries it
        // into the rotation box.
        record_.rotation = clickRotation(p, kPreviewCentre);
        refresh();
    };

    number_ = new QLineEdit(this);
    number_->setMaxLength(3);
    // Allows at most three characters, drawn from letters, digits, space, #, dot, slash and
    // backslash.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([A-Za-z0-9 #./\\]*)"), number_));
    // textEdited fires on typing only, not on refresh's setText, so this handler needs no
    // refreshing_ check.
    connect(number_, &QLineEdit::textEdited, this, [this](const QString& text) {
        record_.tekst = numberTextOf(text, record_.Graphicnr);
        paintPreview();
    });
    numberColour_ = new ColourButton("Number color", this);
    connect(numberColour_, &QPushButton::clicked, this, [this] {
        // When the dialog is cancelled it gives no value, and the number colour stays as it was.
        if (const auto c = askColour(record_.color2)) {
            record_.color2 = *c;
            refresh();
        }
    });
    zoom_ = new QSpinBox(this);
    zoom_->setRange(50, 150);
    zoom_->setAccelerated(true);
    connect(zoom_, &QSpinBox::valueChanged, this, [this](int v) {
        if (refreshing_)
            return;
        record_.y2 = v;
        paintPreview();
    });
    rotation_ = new QSpinBox(this);
    rotation_->setRange(0, 360);
    rotation_->setAccelerated(true);
    connect(rotation_, &QSpinBox::valueChanged, this, [this](int v) {
        if (refreshing_)
            return;
        record_.rotation = v;
        paintPreview();
    });
    onlyNumber_ = new QCheckBox("Only number", this);
    connect(onlyNumber_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        record_.transparent = on ? 1 : 0;
        paintPreview();
    });
    facing_ = new QCheckBox("Facing arrow", this);
    connect(facing_, &QCheckBox::toggled, this, &PlayerWindow::facingToggled);
    arrow_ = new QCheckBox("Arrow", this);
    connect(arrow_, &QCheckBox::toggled, this, [this](bool on) {
        // While the facing box is off, the arrow field stays 0 whatever this box says.
        if (refreshing_ || !facing_->isChecked())
            return;
        record_.arrow = on ? 2 : 3;
        paintPreview();
    });

    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addRow("Number", number_);
    fields->addRow("Zoom %", zoom_);
    fields->addRow("Rotation", rotation_);
    auto* checks = new QVBoxLayout;
    checks->setSpacing(2);
    checks->addWidget(moreColours());
    checks->addWidget(numberColour_);
    checks->addWidget(onlyNumber_);
    checks->addWidget(facing_);
    checks->addWidget(arrow_);
    checks->addStretch();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(6);
    grid->addWidget(preview_, 0, 0);
    grid->addWidget(this->grid(), 0, 1);
    grid->addLayout(fields, 1, 0, Qt::AlignTop);
    grid->addLayout(checks, 1, 1);
    grid->addLayout(buttonRow(), 2, 0, 1, 2);

    // Which controls a symbol has.
    const bool withNumber = numbered(t), facing = facesDirection(t);
    for (QWidget* w : {static_cast<QWidget*>(number_), static_cast<QWidget*>(numberColour_)})
        w->setVisible(withNumber);
    fields->setRowVisible(number_, withNumber);
    fields->setRowVisible(zoom_, hasZoom(t));
    fields->setRowVisible(rotation_, facing || turnsWithoutArrow(t));
    // Only numbered players that can face a direction get the three boxes. The crosses are
    // numbered but get none of them.
    for (QCheckBox* b : {onlyNumber_, facing_, arrow_})
        b->setVisible(facing);
    opened();
}

bool PlayerWindow::rotationEnabled() const
{
    const bool facing = record_.arrow == 2 || record_.arrow == 3;
    // Chairs, pops and the goal can be turned at any time. The other facing-capable players can be
    // turned only while arrow is 2 or 3; a Circle with arrow 0 cannot be turned by a click or by
    // the box.
    return turnsWithoutArrow(record_.Type) || (facesDirection(record_.Type) && facing);
}

void PlayerWindow::facingToggled(bool on)
{
    if (refreshing_)
        return;
    if (!on)
        record_.arrow = 0;
    else
        record_.arrow = (openingArrow_ == 0 || arrow_->isChecked()) ? 2 : 3;
    // refresh updates the Arrow box and enables or disables it and the rotation box to match.
    refresh();
}

void PlayerWindow::refresh()
{
    refreshing_ = true;
    // The text is replaced only when it differs, so typing that already matches the record keeps
    // the cursor where it is.
    if (number_->text() != numberFieldText(record_.tekst, record_.Graphicnr))
        number_->setText(numberFieldText(record_.tekst, record_.Graphicnr));
    numberColour_->setColour(record_.color2);
    // An out-of-range zoom shows as 100, but with refreshing_ set the record keeps its own value
    // until the coach changes the box.
    zoom_->setValue(record_.y2 < 50 || record_.y2 > 150 ? 100 : record_.y2);
    rotation_->setValue(std::clamp(record_.rotation, 0, 360));
    onlyNumber_->setChecked(record_.transparent == 1);
    const bool facing = record_.arrow == 2 || record_.arrow == 3;
    facing_->setChecked(facing);
    arrow_->setChecked(record_.arrow == 2);
    arrow_->setEnabled(facing);
    rotation_->setEnabled(rotationEnabled());
    refreshing_ = false;
    paintPreview();
}

void PlayerWindow::setDefaults()
{
    record_.rotation = 0;
    record_.thickness = 0;
    record_.arrow = 0;
    record_.y2 = 100;
    record_.color2 = -1;
    record_.tekst.clear();
    record_.transparent = 0;
    // Defaults give the symbol its side's colour, not colour 0.
    record_.color = sidecolor(record_.Graphicnr, record_.Type, sides_);
}

void PlayerWindow::colourChosen(int colour)
{
    record_.color = colour;
    paintPreview();
}

void PlayerWindow::paintPreview()
{
    QImage image(160, 160, QImage::Format_RGB32);
    // The window's background colour fills the corners outside the round court.
    image.fill(palette().window().color());
    {
        Canvas c(image);
        c.pen.color = c.brush.color = 0xFF0000;  // blue
        c.Ellipse(0, 0, 160, 160);
        c.pen.color = c.brush.color = courtColour_;
        c.Ellipse(6, 6, 154, 154);
        PartRow part;
        part.Type = record_.Type;
        part.Graphicnr = record_.Graphicnr;
        part.x1 = part.y1 = 30;
        part.y2 = qint16(record_.y2);
        part.tekst = record_.tekst;
        part.color = record_.color;
        part.color2 = record_.color2;
        part.rotation = record_.rotation;
        part.thickness = record_.thickness;
        part.arrow = record_.arrow;
        part.transparent = record_.transparent;
        c.pen.width = 1;
        c.brush.style = BrushStyle::Solid;
        // The part sits at (30, 30) and is painted at scale 2.0, with the one-pixel pen and solid
        // brush set just before.
        drawpart(c, state_, part, false, 2.0);
    }
    preview_->show(image);
}

} // namespace tactivo

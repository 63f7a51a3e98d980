/*
 * Lets the user choose the four court colours, one field at a time, on a preview of the court.
 * setColours loads the colours and refills the grid. A click on the preview picks the field whose
 * colour is under the mouse. The grid or "More Colors " then gives that field a colour through
 * chooseColour, which refuses a colour another field already has. That way courtFieldOfPixel can
 * always tell the fields apart. paintPreview redraws into previewImage_, which eventFilter reads
 * back. setChoosing turns the grid, the button and the preview clicks on or off together.
 */
#include "court_colour_editor.h"

#include "colour_grid.h"
#include "render/canvas.h"
#include "store/colour_list.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace tactivo {

namespace {

// The scale that drawcourt paints the preview at, in both grey and colour mode.
constexpr double kCourtPreviewScale = 0.64;
const QSize kPreviewSize(185, 231);

} // namespace

CourtColourEditor::CourtColourEditor(TData1& data, const RenderState& state, QWidget* parent)
    : QWidget(parent), data_(data), state_(state)
{
    preview_ = new QLabel(this);
    preview_->setObjectName("courtPreview");
    preview_->setFixedSize(kPreviewSize);
    // Clicks on the preview label reach eventFilter, which picks the field.
    preview_->installEventFilter(this);
    preview_->setCursor(Qt::CrossCursor);
    preview_->setToolTip("Click a part of the court to choose its colour");
    grid_ = new ColourGrid(this);
    grid_->setObjectName("colourGrid");
    fieldName_ = new QLabel(this);
    fieldName_->setObjectName("fieldName");
    fieldName_->setFrameShape(QFrame::StyledPanel);
    fieldName_->setMinimumWidth(80);
    chosen_ = new QLabel(this);
    chosen_->setObjectName("chosenColour");
    chosen_->setFixedSize(40, 24);
    chosen_->setFrameShape(QFrame::Box);
    chosen_->setAutoFillBackground(true);
    more_ = new QPushButton("More Colors ", this);
    more_->setObjectName("moreColours");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_, 0, 0, 4, 1);
    layout->addWidget(grid_, 0, 1, 1, 2);
    layout->addWidget(fieldName_, 1, 1);
    layout->addWidget(chosen_, 1, 2);
    layout->addWidget(more_, 2, 1, 1, 2);
    layout->setRowStretch(3, 1);

    // Grid picks go through chooseColour, so they get the same duplicate check and beep as "More
    // Colors ".
    connect(grid_, &ColourGrid::colourChosen, this, [this](int colour) { chooseColour(colour); });
    connect(more_, &QPushButton::clicked, this, [this] {
        // The dialog opens on the chosen field's colour and offers the grid's colours; an empty
        // result means it was cancelled, and nothing changes.
        if (const auto colour = chooseMoreColour(this, fieldColour(field_), grid_->colours()))
            chooseColour(*colour);
    });
}

void CourtColourEditor::setColours(const CourtColors& colours)
{
    colours_ = colours;
    // The grid is refilled from colorlist with the four current court colours passed in.
    grid_->setColours(colorlist(data_, {colours_.court, colours_.border, colours_.bucket, colours_.threepoi}));
    // Both calls read colours_, so they must come after it is set.
    showChosen();
    paintPreview();
}

void CourtColourEditor::setGrey(bool on)
{
    // Only the picture changes here; whether colours can still be chosen is set apart, by
    // setChoosing.
    grey_ = on;
    paintPreview();
}

void CourtColourEditor::setChoosing(bool on)
{
    choosing_ = on;
    // chooseColour also returns false while this is off, and preview clicks are ignored, so no way
    // in is left open.
    grid_->setEnabled(on);
    more_->setEnabled(on);
}

void CourtColourEditor::setField(int field)
{
    // Keeps field_ a valid index for kNames and fieldColour; for example 7 becomes 3, the bucket.
    field_ = std::clamp(field, 0, 3);
    showChosen();
}

// Returns a reference so callers can assign through it: 0 border, 1 court, 2 three-point, and any
// other value the bucket.
int& CourtColourEditor::fieldColour(int field)
{
    switch (field) {
    case 0: return colours_.border;
    case 1: return colours_.court;
    case 2: return colours_.threepoi;
    default: return colours_.bucket;
    }
}

bool CourtColourEditor::chooseColour(int colour)
{
    // Refused while choosing is off, and nothing is emitted.
    if (!choosing_)
        return false;
    // For example, with border 5 and court 7, giving the border 7 beeps and leaves both as they
    // were.
    for (int f = 0; f < 4; ++f)
        if (f != field_ && fieldColour(f) == colour) {
            QApplication::beep();
            return false;
        }
    // Picking the colour the field already has succeeds without a repaint or changed().
    if (fieldColour(field_) == colour)
        return true;
    fieldColour(field_) = colour;
    showChosen();
    paintPreview();
    emit changed();
    return true;
}

void CourtColourEditor::showChosen()
{
    static const char* const kNames[4] = {" Border", " Court", "", ""};
    fieldName_->setText(kNames[field_]);
    QPalette p = chosen_->palette();
    p.setColor(QPalette::Window, toQColor(fieldColour(field_)));
    chosen_->setPalette(p);
}

void CourtColourEditor::paintPreview()
{
    // A fresh image each time, kept so eventFilter can read the colour of the clicked pixel.
    previewImage_ = QImage(kPreviewSize, QImage::Format_RGB32);
    previewImage_.fill(Qt::white);
    Canvas canvas(previewImage_);
    RenderState st = state_;
    if (grey_) {
        drawcourt(canvas, st, data_, 0, -1, kCourtPreviewScale);
    } else {
        // The coloured layout in the colours being chosen, as a court without a drawing.
        st.colors.border = colours_.border;
        // Only a copy of state_ gets the chosen colours; the state given to the constructor stays
        // as it was.
        st.colors.court = colours_.court;
        st.colors.threepoi = colours_.threepoi;
        st.colors.bucket = colours_.bucket;
        st.paintShapes = nullptr;
        drawcourt(canvas, st, data_, 3, -1, kCourtPreviewScale);
    }
    preview_->setPixmap(QPixmap::fromImage(previewImage_));
}

bool CourtColourEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == preview_ && event->type() == QEvent::MouseButtonPress) {
        // Fields are chosen by their colour on the preview; not while black and white.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Grey mode is skipped because the preview then does not show the colours being chosen, so
        // a pixel could not name a field.
        if (choosing_ && !grey_ && previewImage_.rect().contains(at)) {
            // A negative result (a pixel that matches no field) leaves the chosen field as it is.
            const int field = courtFieldOfPixel(fromQColor(previewImage_.pixelColor(at)), colours_);
            if (field >= 0)
                setField(field);
        }
        // The press is swallowed even when it chose nothing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tactivo

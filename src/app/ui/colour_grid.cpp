/*
 * Paints and hit-tests a square grid of swatches taken from shown_, the displayed copy of the
 * colour list. setColours keeps the full list and shows at most 36 entries, always including black
 * (0). Painting and pressing both place cells at multiples of kPitch, with the coloured square 2
 * pixels inside, so a press counts only on the same kField-wide square that was painted.
 * chooseMoreColour is a separate helper that opens the colour dialog with custom colours taken
 * from the list.
 */
#include "colour_grid.h"

#include "render/canvas.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace tactivo {

namespace {

// Used for rows as well as columns, so the grid holds 36 cells.
constexpr int kColumns = 6;
const QColor kLight(255, 251, 240);  // cream
const QColor kShade(128, 128, 128);

} // namespace

ColourGrid::ColourGrid(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
}

void ColourGrid::setColours(const QList<int>& colours)
{
    colours_ = colours;
    // Example: 40 colours without 0 keep the first 36, drop the last and append black, giving 36.
    // Ten colours without 0 give 11 swatches and leave cells 11 to 35 empty.
    shown_ = colours.mid(0, kColumns * kColumns);
    if (!shown_.contains(0)) {
        if (shown_.size() == kColumns * kColumns)
            shown_.removeLast();
        shown_.append(0);
    }
    update();
}

int ColourGrid::swatch(int column, int row) const
{
    // value() returns kEmpty for any index past the end of shown_, which is how empty cells are
    // recognised.
    return shown_.value(row * kColumns + column, kEmpty);
}

QPoint ColourGrid::centreOf(int column, int row)
{
    // Example: swatch (1, 0) gives (27 + 2 + 10, 0 + 2 + 10) = (39, 12), since kField / 2 is 10 in
    // integer division.
    return {kPitch * column + 2 + kField / 2, kPitch * row + 2 + kField / 2};
}

void ColourGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The whole widget is cleared first, because the loop only draws frames and squares at cell
    // positions.
    p.fillRect(rect(), palette().window());
    for (int row = 0; row < kColumns; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int x = kPitch * column, y = kPitch * row;
            if (swatch(column, row) == kEmpty) {
                // A sunken, empty cell: shaded above and left, light below and right.
                p.setPen(kShade);
                p.drawLine(x + 2, y + 2, x + kField + 1, y + 2);
                p.drawLine(x + 2, y + 2, x + 2, y + kField + 1);
                p.setPen(kLight);
                p.drawLine(x + kField + 1, y + 3, x + kField + 1, y + kField + 1);
                p.drawLine(x + 3, y + kField + 1, x + kField + 1, y + kField + 1);
                continue;
            }
            // A raised frame: light above and left, shaded below and right.
            p.setPen(kLight);
            p.drawLine(x, y, x + kField + 3, y);
            p.drawLine(x, y, x, y + kField + 3);
            p.setPen(kShade);
            p.drawLine(x + kField + 3, y + 1, x + kField + 3, y + kField + 3);
            p.drawLine(x + 1, y + kField + 3, x + kField + 3, y + kField + 3);
            p.fillRect(x + 2, y + 2, kField, kField, toQColor(swatch(column, row)));
        }
}

void ColourGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Example: x = 50 gives column 1 and dx = 50 − 27 − 2 = 21, which is not below kField, so the
    // press lands on the frame and is ignored.
    const int column = at.x() / kPitch, row = at.y() / kPitch;
    const int dx = at.x() - kPitch * column - 2, dy = at.y() - kPitch * row - 2;
    // The frame lines between the swatches choose nothing.
    if (column >= kColumns || row >= kColumns || dx < 0 || dy < 0 || dx >= kField || dy >= kField
        || swatch(column, row) == kEmpty)
        return;
    emit colourChosen(swatch(column, row));
}

std::optional<int> chooseMoreColour(QWidget* parent, int current, const QList<int>& list)
{
    // Custom colour slots 0 to 14 come from the list; slots past its end are set to white
    // (0xFFFFFF).
    for (int i = 0; i < 15; ++i)
        QColorDialog::setCustomColor(i, toQColor(list.value(i, 0xFFFFFF)));
    // A negative current colour is clamped to 0, so the dialog opens on black.
    QColorDialog dialog(toQColor(std::max(current, 0)), parent);
    // Forces Qt's own colour dialog rather than the platform's.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

} // namespace tactivo

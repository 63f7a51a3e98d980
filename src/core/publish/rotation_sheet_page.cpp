/*
 * Prints a play's rotation sheet: one line naming the system, lineup, libero and rules, then one
 * cell per rotation in a grid of three columns and two rows. For each rotation it finds the
 * sequence showing reception and checks it against the sheet. It heads the cell with the result,
 * draws the picture with fault marks when the check ran, and lists up to three faults under it.
 * Sizes are in inches. The frame's position is set by hand for each cell and left at the bottom of
 * the text area at the end.
 */
#include "rotation_sheet_page.h"

#include "../render/drawing.h"
#include "../rotation/fault_marks.h"
#include "../rotation/sequence_check.h"
#include "../store/data1.h"
#include "page_frame.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace tactivo {

namespace {

constexpr double kSheetCellGap = 0.12;      // inches between cells
constexpr double kSheetFaultLines = 3;      // fault lines listed under a picture
constexpr double kSheetLineHeight = 0.16;   // inches per line of 8-point text

// The sequence showing the reception of `rotation`: the first marked
// "receive", else the first marked "serve".
int receiveSequence(const TData1& data, int rotation)
{
    // Receive is searched across all sequences before Serve, so a later receive sequence wins over
    // an earlier serve one. Sequences are numbered from 1, and 0 means none was found.
    for (ServePhase phase : {ServePhase::Receive, ServePhase::Serve})
        for (int s = 1; s <= data.SequenceCount(); ++s)
            if (const auto mark = SequenceRotationMark(data, s); mark && mark->rotation == rotation &&
                                                                  mark->phase == phase)
                return s;
    return 0;
}

QString sheetLine(const RotationSheet& sheet)
{
    QString line = "System " + systemName(sheet.system) + "   Lineup " + sheet.lineup.join(", ");
    if (!sheet.libero.isEmpty())
        line += "   Libero " + sheet.libero;
    line += "   Rules " + ruleSetName(sheet.rules);
    return line;
}

} // namespace

void printRotationSheetPage(PageFrame& f, TData1& data, RenderState& state, const QString& category,
                            const QString& play, double scale, bool counting)
{
    f.PrintPlayTitle(play);
    const auto sheet = PlayRotationSheet(data, category, play);
    f.setFont("Arial", 9);
    f.position = f.topMargin + f.offset;
    if (!sheet) {
        f.printLine("This play has no rotation sheet.", f.leftMargin, f.textWidth(), Qt::AlignLeft);
        f.newLine();
        return;
    }
    f.printLine(sheetLine(*sheet), f.leftMargin, f.textWidth(), Qt::AlignLeft);
    f.newLine();
    const double top = f.position + 0.05;
    // The three columns share the text width less two gaps.
    const double cellWidth = (f.textWidth() - 2 * kSheetCellGap) / 3;
    // Rows as tall as a picture the cell's width allows, with room for the faults
    // under it; on a short page the pictures shrink to fit.
    const double listHeight = 0.22 + kSheetFaultLines * kSheetLineHeight + 0.05;
    // Example: a text width of 7.5 gives cells 2.42 wide, a picture 3.02 tall (361 by 289) and a
    // height of 3.77. That height is kept when half the remaining page, less one gap, is larger.
    const double cellHeight =
        std::min((f.textBottom() - top - kSheetCellGap) / 2, listHeight + cellWidth * 361 / 289);
    for (int rotation = 1; rotation <= 6; ++rotation) {
        // Rotations 1 to 3 fill the first row, 4 to 6 the second.
        const double x = f.leftMargin + ((rotation - 1) % 3) * (cellWidth + kSheetCellGap);
        const double y = top + ((rotation - 1) / 3) * (cellHeight + kSheetCellGap);
        // A counting run looks up no sequence, so every cell gets a blank framed picture.
        const int sequence = counting ? 0 : receiveSequence(data, rotation);
        SequenceCheck result;
        if (sequence > 0)
            result = checkSequenceRotation(data, sequence, *sheet);
        // The heading reports, in this order: no sequence, a check error, not checked, legal, or
        // the fault count with its plural.
        QString heading = QString("Rotation %1").arg(rotation);
        if (counting)
            heading = QString("Rotation %1").arg(rotation);  // no play loaded in the counting run
        else if (sequence == 0)
            heading += ": no receive sequence";
        else if (!result.ok)
            heading += ": " + result.error;
        else if (!result.check.checked)
            heading += ": not checked";
        else if (result.check.legal())
            heading += ": legal";
        else
            heading += QString(": %1 fault%2")
                           .arg(result.check.faults.size())
                           .arg(result.check.faults.size() == 1 ? "" : "s");
        f.setFont("Arial", 10, true);
        f.position = y;
        f.printLine(heading, x, cellWidth, Qt::AlignLeft);
        f.setFont("Arial", 8);

        // The picture as large as the cell leaves room for, with the fault lines under it.
        const double pictureTop = y + 0.22;
        // The picture first takes the height left after heading and list; if that is too wide at
        // 289 by 361, it is narrowed to the cell and its height follows.
        double h = cellHeight - 0.22 - kSheetFaultLines * kSheetLineHeight - 0.05;
        double w = h * 289 / 361;
        if (w > cellWidth) {
            w = cellWidth;
            h = w * 361 / 289;
        }
        const double px = x + (cellWidth - w) / 2;
        // The image is painted at the pixel size given by scale; drawPicture stretches it to the w
        // by h box.
        QImage picture(int(289 * scale + 0.5), int(361 * scale + 0.5), QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (sequence > 0) {
            getimage(picture, data, state, sequence, scale);
            if (result.ok && result.check.checked)
                paintFaultMarks(picture, result.check, scale);
        } else {
            QPainter p(&picture);
            p.setPen(Qt::black);
            p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
        }
        f.drawPicture(picture, px, pictureTop, px + w, pictureTop + h);
        f.position = pictureTop + h + 0.04;
        const auto& faults = result.check.faults;
        for (size_t i = 0; i < faults.size() && i < size_t(kSheetFaultLines); ++i) {
            // With more faults than lines, the last line sums up the rest: with 5 faults, faults 1
            // and 2 are listed and then "... and 3 more".
            const bool last = i + 1 == size_t(kSheetFaultLines) && faults.size() > i + 1;
            f.printLine(last ? QString("... and %1 more").arg(faults.size() - i) : faultText(faults[i]), x, cellWidth,
                        Qt::AlignLeft);
            f.position += kSheetLineHeight;
        }
    }
    // Leaves the position at the bottom of the text area whatever the cells used.
    f.position = f.textBottom();
}

} // namespace tactivo

// The property windows of the "Edit Drawing" page: a right click opens the
// window of the nearest object and writes back what the coach changed, with one
// undo entry; the text tool opens "Edit text" for a new text.

#include "main_window.h"

#include "editor_image.h"
#include "properties/line_window.h"
#include "properties/player_window.h"
#include "properties/shape_window.h"
#include "properties/text_window.h"
#include "render/canvas.h"
#include "render/court.h"
#include "render/drawing_fit.h"
#include "store/colour_list.h"
#include "store/drawing_ops.h"
#include "store/part_vocabulary.h"
#include "store/selection.h"
#include "store/text_measure.h"

namespace tactivo {

namespace {

} // namespace

// Builds the marks for every part of the object that `objectParts` returns for this drawing, then
// draws them on the overlay as solid squares with a clear pen, each scaled by the overlay's factor
// `s`. A part number that `find` does not resolve is skipped. A text gets four 6 by 6 squares, one
// on each corner of its measured box. Every other part takes the rectangles `selectionMarks` gives
// for it.
void MainWindow::markObject(int drawing, int finalPartnr)
{
    std::vector<QRect> marks;
    for (int partnr : objectParts(data_, drawing, finalPartnr)) {
        const auto part = data_.PartsDataset1.find({drawing, partnr});
        if (!part)
            continue;
        if (part->Type == QLatin1String("Text")) {
            // Squares centred on the four corners of the text.
            const QSize size = measureText(*part);
            // Example: a text at (100, 50) that measures 40 by 12 has its corners at (100, 50),
            // (140, 50), (100, 62) and (140, 62), so the first square spans (97, 47) to (103, 53).
            for (QPoint corner : {QPoint(part->x1, part->y1), QPoint(part->x1 + size.width(), part->y1),
                                  QPoint(part->x1, part->y1 + size.height()),
                                  QPoint(part->x1 + size.width(), part->y1 + size.height())})
                marks.push_back(QRect(corner - QPoint(3, 3), QSize(6, 6)));
        } else {
            for (const QRect& r : selectionMarks(*part))
                marks.push_back(r);
        }
    }
    showOverlay([&marks](Canvas& c, double s) {
        c.pen = {0, 1, PenStyle::Clear, PenMode::Copy};
        c.brush = {0, BrushStyle::Solid};
        for (const QRect& r : marks)
            c.FillRect(scaledRect(r, s));
    });
}

// Handles a right click at (x, y). It finds the nearest object in the current drawing, marks it,
// and opens the property window that matches its type. When the coach accepts a change, it is
// written back with one "Change" undo entry. Nothing happens when the playbook has no sequences,
// when no object is found (`object` <= 0), or when `GetPart` fails.
void MainWindow::playercolor(int x, int y)
{
    if (data_.SequenceCount() == 0)
        return;
    const int d = currentDrawing();
    const int object = nearestObject(data_, d, x, y);
    kztype part;
    if (object <= 0 || !GetPart(data_, d, object, part))
        return;
    if (selectionActive_)
        Freeselected();
    markObject(d, object);

    const QString type = part.Type;
    // `stored` keeps the part as it is stored, for the later comparison. `record` is what the
    // window opens with, and it may gain a side colour below.
    const playertype stored = propertiesOf(part);
    playertype record = stored;
    const QList<int> colours = colorlist(data_);
    const CourtColors court = courtcolors(data_, render_, d);
    // The windows show the part in colour, whatever the court of the drawing.
    RenderState preview = render_;
    loadcolors(preview, data_);
    std::optional<playertype> result;
    playertype opened;
    // `result` is filled only when the coach accepts. `opened` is taken even on cancel: it is the
    // record the window itself started from.
    auto run = [&](PropertyWindow& window) {
        if (window.exec() == QDialog::Accepted)
            result = window.record();
        opened = window.openedRecord();
    };
    // A type that matches none of these branches opens no window. `result` then stays empty and
    // the click only redraws the play.
    if (issymbol(type) || isball(type)) {
        // A player without a colour of its own shows its side's colour.
        if (record.color == 0) {
            // Types in neither list keep colour 0.
            if (oneOf(type, {"Circle", "Otriangl", "Ochair", "Circlef", "Osquare", "Opop"}))
                record.color = data_.GetParam("Offense").number;
            else if (oneOf(type, {"Triangle", "Dcircle", "Dchair", "Triangf", "Dsquare", "Dpop"}))
                record.color = data_.GetParam("Defense").number;
        }
        const SideColors sides{data_.GetParam("Offense").number, data_.GetParam("Defense").number};
        PlayerWindow window(record, colours, preview, court.court, sides, help_, this);
        run(window);
    } else if (type == QLatin1String("Text")) {
        TextWindow window(record, colours, preview, textDefaults(), help_, this);
        run(window);
        if (result && result->tekst.isEmpty()) {
            // A text without words is no text.
            undo_.LogDelete(loadedCategory_, loadedPlay_, currentSequence_, type, object, d);
            DeleteWithChain(data_, d, object, type);
            playModified_ = true;
            showplay();
            return;
        }
    } else if (isline(type)) {
        LineWindow window(record, colours, preview, court.border, court.court, help_, this);
        run(window);
    } else if (type == QLatin1String("ppoly") || type == QLatin1String("ellipse")) {
        // The shape window gets a scene built in this order: the drawing's court part (part number
        // 1) first, then the object's chain parts in the reverse of the order `objectParts`
        // returns them.
        std::vector<PartRow> scene;
        if (const auto courtPart = data_.PartsDataset1.find({d, 1}))
            scene.push_back(*courtPart);
        const std::vector<int> chain = objectParts(data_, d, object);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (const auto p = data_.PartsDataset1.find({d, *it}))
                scene.push_back(*p);
        ShapeWindow window(record, colours, preview, scene, GetCourtGraphicnr(data_, d), help_, this);
        run(window);
    }
    // On cancel, nothing is written and no undo entry is made; the play is only redrawn.
    if (!result) {
        showplay();
        return;
    }
    // A write and an undo entry happen only when the merged record differs from `stored`, so
    // accepting an unchanged window leaves the drawing and the undo list alone.
    const playertype changed = keepUntouched(*result, opened, stored);
    if (changed != stored) {
        undo_.LogChange(loadedCategory_, loadedPlay_, currentSequence_, 0, QString(), "Change", type, object, d);
        // A line is written through `writeLineChain` for its whole chain. Any other type updates
        // just the one part, with the new properties applied onto its stored row.
        if (isline(type))
            writeLineChain(data_, d, object, type, changed);
        else
            UpdatePart(data_, d, object, withProperties(part, changed));
        playModified_ = true;
    }
    showplay();
}

// Opens "Edit text" with a fresh text record: type "Text" at the level `partlevel` gives for
// texts, with these starting field values. If the coach cancels or leaves the text empty, nothing
// is added. Otherwise the text is placed with its top-left corner at `at`, appended to the current
// drawing, and logged as one "add" undo entry. This method itself does not redraw the play.
void MainWindow::createText(QPoint at)
{
    const int d = currentDrawing();
    playertype record;
    record.Type = "Text";
    record.level = partlevel("Text");
    record.color2 = -1;
    record.transparent = 1;
    record.extra3 = "1";
    RenderState preview = render_;
    loadcolors(preview, data_);
    TextWindow window(record, colorlist(data_), preview, textDefaults(), help_, this);
    if (window.exec() != QDialog::Accepted || window.record().tekst.isEmpty())
        return;
    kztype v;
    v.x1 = at.x();
    v.y1 = at.y();
    // `lastAddedPart_` keeps what `AddPart` returned for the new text.
    lastAddedPart_ = AddPart(data_, d, withProperties(v, window.record()));
    undo_.LogAdd(loadedCategory_, loadedPlay_, currentSequence_, d);
    playModified_ = true;
}

} // namespace tactivo

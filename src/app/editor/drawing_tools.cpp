// The pointer gestures of the "Edit Drawing" page: the tools that draw, and
// selecting, moving and reshaping parts.

#include "main_window.h"

#include "editor_image.h"
#include "render/canvas.h"
#include "render/court.h"
#include "render/drawing_fit.h"
#include "store/part_vocabulary.h"
#include "store/drawing_ops.h"
#include "store/selection.h"
#include "symbol_picker.h"
#include "tool_hints.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

namespace tactivo {

namespace {

// True for a type that isline accepts and islineend rejects; editorPress counts these, with poly
// and ellipse, as the tools that draw press by press.
bool isLineTool(const QString& t)
{
    return isline(t) && !islineend(t);
}

// A part drawn with a tool, from a to b: black, without outline colour; shapes
// are tinted see-through with a one-pixel outline width, lines lie on top.
kztype toolPart(const QString& type, QPoint a, QPoint b)
{
    kztype v;
    v.Type = type;
    v.x1 = a.x();
    v.y1 = a.y();
    v.x2 = b.x();
    v.y2 = b.y();
    v.color2 = -1;
    // Only poly, its closing ppoly and ellipse get the shape level and tint; every other type,
    // including the p-prefixed last segment that finishShape writes, gets the line level.
    if (type == QLatin1String("poly") || type == QLatin1String("ppoly") || type == QLatin1String("ellipse")) {
        v.level = 1000;
        v.transparent = 1;
        v.extra3 = "1";
    } else {
        v.level = 6000;
    }
    return v;
}

// The outline of a box of drawing units (right and bottom inclusive) at scale s.
void outlineBox(Canvas& c, const QRect& box, double s, bool ellipse)
{
    // normalized() swaps corners dragged up or left, so the width and height are never negative;
    // the +1 carries QRect's inclusive right and bottom edges one pixel further.
    const QRect r = scaledRect(box.normalized(), s);
    if (ellipse)
        c.Ellipse(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    else
        c.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// points must not be empty, since front() is read unchecked; each point is scaled on its own and
// joined to the previous one.
void polyline(Canvas& c, const std::vector<QPoint>& points, double s)
{
    const QPoint first = scaledPoint(points.front(), s);
    c.MoveTo(first.x(), first.y());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint p = scaledPoint(points[i], s);
        c.LineTo(p.x(), p.y());
    }
}

} // namespace

// The order is the order of toolButtons_: toolButton maps a type to its index and
// SpeedButtonDrawClick maps a checked index back, over exactly these ten entries.
const QStringList& MainWindow::toolTypes()
{
    static const QStringList kTools{"ellipse", "poly", "text", "fast", "shot", "screen", "dribbel", "pass", "loop",
                                    "back"};
    return kTools;
}

QToolButton* MainWindow::toolButton(const QString& type) const
{
    const int i = int(toolTypes().indexOf(type));
    // An unknown type gives indexOf -1 and so no button.
    return i < 0 ? nullptr : toolButtons_[i];
}

int MainWindow::currentDrawing() const
{
    return data_.GetDrawingnr(currentSequence_);
}

void MainWindow::setSnap(bool on, int step)
{
    snap_ = on;
    snapStep_ = step;
    stepBox_->setEnabled(on);
    // The Snap parameter keeps its text and stores only the flag and the step.
    data_.SetParam("Snap", data_.GetParam("Snap").text, on, step);
}

void MainWindow::setCurvedLines(bool on)
{
    // Only the check box is set; editorPress and finishShape read it each time a segment is
    // written.
    curvedLines_->setChecked(on);
}

QPoint MainWindow::snapped(QPoint p) const
{
    if (!snap_)
        return p;
    // The step is at least 5, so a zero step never divides by zero. With step 10 and
    // round-half-to-even, x 14 gives 10, x 15 gives 20 and x 25 gives 20.
    const int q = std::max(snapStep_, 5);
    return {int(std::nearbyint(double(p.x()) / q)) * q, int(std::nearbyint(double(p.y()) / q)) * q};
}

void MainWindow::buttonsup()
{
    // Null entries in toolButtons_ are skipped.
    for (QToolButton* b : toolButtons_)
        if (b)
            b->setChecked(false);
}

void MainWindow::clickTool(const QString& type)
{
    // click() toggles the button and emits its signals as a user click would.
    if (QToolButton* b = toolButton(type))
        b->click();
}

void MainWindow::SpeedButtonDrawClick()
{
    // Any armed tool is disarmed first; a stroke still in progress loses its last segment.
    if (toolArmed_) {
        toolArmed_ = false;
        if (shapeInProgress_) {
            shapeInProgress_ = false;
            curvedLines_->setEnabled(true);
            // The unfinished line or polygon is discarded: the segment committed last, with its chain.
            const int d = currentDrawing();
            for (const PartRow& p : data_.DrawingParts(d))
                if (p.Type == toolType_ && QPoint(p.x1, p.y1) == prevStart_ && QPoint(p.x2, p.y2) == anchor_) {
                    DeleteWithChain(data_, d, p.Partnr, p.Type);
                    showplay();
                    break;
                }
        }
    }
    int down = -1;
    // If several buttons are checked, the highest index wins.
    for (int i = 0; i < 10; ++i)
        if (toolButtons_[i] && toolButtons_[i]->isChecked())
            down = i;
    // With no button down the tool stays disarmed and the hint falls back to the selection hint.
    if (down < 0) {
        showToolHint();
        return;
    }
    // Arming starts with no stroke and an empty selection.
    shapeInProgress_ = false;
    curvedLines_->setEnabled(true);
    Freeselected();
    toolArmed_ = true;
    toolType_ = toolTypes()[down];
    showToolHint();
}

QString MainWindow::toolHintText() const
{
    // Other pages show no hint.
    if (pages_->currentIndex() != EditDrawing)
        return QString();
    if (!toolArmed_)
        return selectionHint();
    const ToolHint& hint = toolHint(toolType_);
    return shapeInProgress_ ? hint.drawing : hint.armed;
}

void MainWindow::showToolHint()
{
    if (toolHint_)
        toolHint_->setText(toolHintText());
}

void MainWindow::showOverlay(const std::function<void(Canvas&, double)>& paint)
{
    if (baseImage_.isNull())
        return;
    // Each overlay starts from a fresh copy of baseImage_, so the previous rubber band vanishes
    // without being erased.
    shownImage_ = baseImage_.copy();
    {
        // The Canvas lives only inside this block, so it is gone before the picture is handed to
        // the image.
        Canvas c(shownImage_);
        c.pen = {0, 1, PenStyle::Solid, PenMode::NotXor};
        c.brush.style = BrushStyle::Clear;
        paint(c, editorImage_->fit().paintScale());
    }
    editorImage_->setPicture(shownImage_);
}

void MainWindow::editorPress(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers keys)
{
    if (data_.SequenceCount() == 0)
        return;
    playModified_ = true;
    rubberBandActive_ = false;
    const int curved = curvedLines_->isChecked() ? 1 : 0;
    const int d = currentDrawing();
    // The text tool and the other armed tools are not shape tools; they fall through to the check
    // below that ignores the press.
    const bool shapeTool = toolArmed_ && (isLineTool(toolType_) || toolType_ == "poly" || toolType_ == "ellipse");

    if (button == Qt::LeftButton && shapeTool) {
        const QPoint p = snapped(point);
        if (!shapeInProgress_) {
            shapeInProgress_ = true;
            curvedLines_->setEnabled(false);
            // All four points start equal: prevStart_ == anchor_ tells finishShape that no segment
            // has been written yet.
            prevStart_ = anchor_ = rubberEnd_ = firstPoint_ = p;
            showToolHint();
            return;
        }
        rubberEnd_ = p;  // the pointer is where the segment ends
        // A press on the current anchor would give a zero-length segment and is ignored.
        if (anchor_ == rubberEnd_)
            return;
        if (toolType_ != "ellipse") {
            kztype v = toolPart(toolType_, anchor_, rubberEnd_);
            v.thickness = 1;
            // Poly segments never carry the curve flag; line segments keep it in rotation.
            if (toolType_ != "poly")
                v.rotation = curved;
            lastAddedPart_ = AddPart(data_, d, v);
            prevStart_ = anchor_;
            anchor_ = rubberEnd_;
            showplay();
        } else {
            // The ellipse writes nothing while drawing; its box is written from anchor_ to
            // rubberEnd_ when finishShape runs.
            prevStart_ = anchor_;
            anchor_ = rubberEnd_;
        }
        return;
    }
    // A right press ends a stroke in progress; without one it goes to playercolor.
    if (button == Qt::RightButton && shapeInProgress_) {
        finishShape();
        return;
    }
    if (button == Qt::RightButton) {
        playercolor(point.x(), point.y());
        return;
    }
    if (toolArmed_)
        return;  // the text tool acts on release
    findclosest(point, keys);
}

void MainWindow::finishShape()
{
    // The stroke ends here whatever happens next, but the tool is released only when something was
    // finished.
    const int curved = curvedLines_->isChecked() ? 1 : 0;
    const int d = currentDrawing();
    shapeInProgress_ = false;
    curvedLines_->setEnabled(true);
    bool finished = false;
    if (toolType_ != "ellipse" && prevStart_ != anchor_) {
        if (toolType_ == "poly") {
            // A polygon is closed by a ppoly running from the last vertex back to firstPoint_.
            lastAddedPart_ = AddPart(data_, d, toolPart("ppoly", anchor_, firstPoint_));
        } else {
            // A line's last segment is rewritten in place as the p-prefixed type, keeping its part
            // number.
            kztype v = toolPart("p" + toolType_, prevStart_, anchor_);
            v.rotation = curved;
            v.thickness = 1;
            UpdatePart(data_, d, lastAddedPart_, v);
        }
        undo_.LogAdd(loadedCategory_, loadedPlay_, currentSequence_, d);
        finished = true;
    } else if (toolType_ == "ellipse" && anchor_ != rubberEnd_) {
        // Both sides must exceed 2 units. Example: anchor (10,10) and end (12,40) give a width of
        // 2, so no ellipse is added, yet the tool is still released.
        if (std::abs(anchor_.x() - rubberEnd_.x()) > 2 && std::abs(anchor_.y() - rubberEnd_.y()) > 2) {
            lastAddedPart_ = AddPart(data_, d, toolPart("ellipse", anchor_, rubberEnd_));
            undo_.LogAdd(loadedCategory_, loadedPlay_, currentSequence_, d);
        }
        finished = true;
    }
    if (!finished) {
        showToolHint();
        showplay();
        return;  // nothing committed: the tool stays armed
    }
    // Keepdown leaves the button checked, so SpeedButtonDrawClick re-arms the same tool; otherwise
    // it finds no button down and disarms.
    if (!Keepdown)
        buttonsup();
    SpeedButtonDrawClick();
    Freeselected();
}

void MainWindow::editorMove(QPoint point)
{
    // The order of checks matters: band, stroke rubber line, move drag, vertex drag, then hover.
    if (rubberBandActive_) {
        bandEnd_ = point;
        showOverlay([this](Canvas& c, double s) {
            c.pen.style = PenStyle::Dashed;
            outlineBox(c, QRect(bandStart_, bandEnd_), s, false);
        });
        return;
    }
    if (shapeInProgress_) {
        rubberEnd_ = snapped(point);
        showOverlay([this](Canvas& c, double s) {
            if (toolType_ == "ellipse")
                outlineBox(c, QRect(anchor_, rubberEnd_), s, true);
            else
                polyline(c, {anchor_, rubberEnd_}, s);
        });
        return;
    }
    if (!selectionActive_)
        return;
    const int d = currentDrawing();
    if (moveDragActive_) {
        // The selection's marks follow the pointer; the drawing moves on the drop.
        const QPoint delta = point - moveStart_;
        const double s = editorImage_->fit().paintScale();
        std::vector<QRect> marks;
        for (const PartRow& p : data_.DrawingParts(d))
            if (p.Selected == 1)
                for (const QRect& r : selectionMarks(p))
                    marks.push_back(scaledRect(r.translated(delta), s));
        // marks is taken by reference, which works only because showOverlay calls paint before
        // returning.
        showOverlay([&marks](Canvas& c, double) { invertRects(c, marks); });
        return;
    }
    if (handleIndex_ >= 0 && handleDragActive_) {
        const QPoint p = snapped(point);
        const auto part = data_.PartsDataset1.find({d, selectedPartnr_});
        if (!part)
            return;
        std::vector<QPoint> points = handlePoints_;
        if (part->Type == QLatin1String("ellipse")) {
            const QRect box = movedEllipseBox(points, handleIndex_, p);
            showOverlay([box](Canvas& c, double s) { outlineBox(c, box, s, true); });
            return;
        }
        points[handleIndex_] = p;
        // A ppoly's first and last points are the same vertex. Dragging index 3 of [A,B,C,A] to P
        // gives [P,B,C,P].
        if (part->Type == QLatin1String("ppoly") && (handleIndex_ == 0 || handleIndex_ == int(points.size()) - 1))
            points.front() = points.back() = p;
        showOverlay([&points](Canvas& c, double s) { polyline(c, points, s); });
        return;
    }
    // handleCursor_ is true only with exactly one object selected and the pointer on one of its
    // handles; findclosest reads it at the next press.
    handleCursor_ = CountSelectedObjects(data_, d) == 1 && onHandle(data_, d, point.x(), point.y());
    if (handleCursor_)
        editorImage_->setCursor(Qt::SizeAllCursor);
    else
        editorImage_->unsetCursor();
}

void MainWindow::editorRelease(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers keys)
{
    if (data_.SequenceCount() == 0)
        return;
    playModified_ = true;
    const int d = currentDrawing();
    if (rubberBandActive_) {
        // Only the band end is clamped into the drawing's range; the start comes from a press,
        // which is already inside.
        bandEnd_ = QPoint(std::clamp(point.x(), 0, 289), std::clamp(point.y(), 0, 361));
        bandSelect(data_, d, QRect(bandStart_, bandEnd_).normalized(), keys & Qt::ControlModifier);
        rubberBandActive_ = false;
        DrawSelectObjects();
        return;
    }
    if (handleDragActive_ && handleIndex_ >= 0) {
        finishVertexDrag(point);
        handleDragActive_ = false;
        return;
    }
    handleDragActive_ = false;
    if (moveDragActive_) {
        moveDragActive_ = false;
        const QPoint delta = point - moveStart_;
        // Moves of at most 3 units on both axes count as a click: a delta of (3,2) moves nothing,
        // (4,0) does.
        if (std::abs(delta.x()) > 3 || std::abs(delta.y()) > 3) {
            MoveSelection(data_, undo_, front_, loadedCategory_, loadedPlay_, snap_, delta.x(), delta.y(),
                          currentSequence_, snapStep_);
            showplay();
        }
        selectionActive_ = CountSelectedObjects(data_, d) > 0;
        return;
    }
    // The text tool always releases its button after one text, whatever Keepdown says.
    if (button == Qt::LeftButton && toolArmed_ && toolType_ == "text") {
        const QPoint p = snapped(point);
        createText(p);
        buttonsup();
        SpeedButtonDrawClick();
        Freeselected();
        return;
    }
    selectionActive_ = CountSelectedObjects(data_, d) > 0;
}

// Returns the vertex-drag state to idle: no points, no handle index and no drag.
void MainWindow::Freedrag()
{
    handlePoints_.clear();
    handleDragActive_ = false;
    handleIndex_ = -1;
}

void MainWindow::DrawSelectObjects()
{
    // 2 becomes 1 (marks drawn), 3 becomes 0 (marks erased); the redraw paints the marks.
    const int d = currentDrawing();
    for (const PartRow& p : data_.DrawingParts(d)) {
        if (p.Selected == 2)
            SetSelected(data_, d, p.Partnr, 1);
        else if (p.Selected == 3)
            SetSelected(data_, d, p.Partnr, 0);
    }
    selectionActive_ = CountSelectedObjects(data_, d) > 0;
    showplay();
}

void MainWindow::findclosest(QPoint p, Qt::KeyboardModifiers keys)
{
    const int d = currentDrawing();
    handleIndex_ = -1;
    handleDrawing_ = -1;
    handleDragActive_ = false;
    // On a handle press only the first selected part whose type has handles is tried. Its handle
    // points are searched from the last backwards within 3 units, so a later handle wins where
    // handles overlap.
    if (handleCursor_) {
        for (const PartRow& part : data_.DrawingParts(d)) {
            if (part.Selected != 1 || !(islineend(part.Type) || part.Type == QLatin1String("ellipse")
                                        || part.Type == QLatin1String("ppoly")))
                continue;
            selectedPartnr_ = part.Partnr;
            handlePoints_ = handlePoints(data_, d, part.Partnr);
            for (int i = int(handlePoints_.size()) - 1; i >= 0; --i)
                if (std::abs(p.x() - handlePoints_[i].x()) < 4 && std::abs(p.y() - handlePoints_[i].y()) < 4) {
                    handleIndex_ = i;
                    handleDragActive_ = true;
                    handleDrawing_ = d;
                    break;
                }
            // Even when no handle was hit, no other part is tried.
            break;
        }
        return;
    }
    if (keys & Qt::ShiftModifier) {
        bandStart_ = bandEnd_ = p;
        rubberBandActive_ = true;
        return;
    }
    // A result of 0 or less means no object is near the pointer.
    const int object = nearestObject(data_, d, p.x(), p.y());
    if (keys & Qt::ControlModifier) {
        // Ctrl toggles one object through the pending states and never starts a drag.
        if (object > 0)
            setObjectState(data_, d, object, IsSelected(data_, d, object) ? 3 : 2);
        DrawSelectObjects();
        return;
    }
    if (object > 0 && IsSelected(data_, d, object)) {
        // A press on the body of a selected object starts a move; a press beside its body clears
        // the whole selection.
        if (insideBody(data_, d, object, p.x(), p.y())) {
            moveStart_ = p;
            moveDragActive_ = true;
        } else {
            ClearSelection(data_, d);
            DrawSelectObjects();
        }
        return;
    }
    ClearSelection(data_, d);
    if (object > 0)
        setObjectState(data_, d, object, 2);
    DrawSelectObjects();
    if (object > 0 && insideBody(data_, d, object, p.x(), p.y())) {
        moveStart_ = p;
        moveDragActive_ = true;
    }
}

void MainWindow::finishVertexDrag(QPoint point)
{
    // The drawing recorded at the press is used, not the current one.
    const int d = handleDrawing_;
    const QPoint p = snapped(point);
    const auto part = data_.PartsDataset1.find({d, selectedPartnr_});
    if (!part)
        return;
    if (part->Type == QLatin1String("ellipse")) {
        const QRect box = movedEllipseBox(handlePoints_, handleIndex_, p);
        // The undo entry is logged before the part changes.
        undo_.LogChange(loadedCategory_, loadedPlay_, currentSequence_, 0, "point", "Move", "ellipse", selectedPartnr_, d);
        kztype v = valuesOf(*part);
        v.x1 = box.left();
        v.y1 = box.top();
        v.x2 = box.right();
        v.y2 = box.bottom();
        UpdatePart(data_, d, selectedPartnr_, v);
        // The handles are read back from the stored ellipse rather than taken from the dragged
        // point.
        handlePoints_ = handlePoints(data_, d, selectedPartnr_);
    } else {
        handlePoints_[handleIndex_] = p;
        if (part->Type == QLatin1String("ppoly")
            && (handleIndex_ == 0 || handleIndex_ == int(handlePoints_.size()) - 1))
            handlePoints_.front() = handlePoints_.back() = p;
        // rebuildChain rewrites the chain from the edited points and returns the part number that
        // stays selected.
        selectedPartnr_ = rebuildChain(data_, undo_, loadedCategory_, loadedPlay_, currentSequence_, d,
                                       selectedPartnr_, handlePoints_);
    }
    showplay();
}

void MainWindow::dropSymbol(const QString& type, int graphicnr, QPoint point)
{
    if (!(issymbol(type) || isball(type)) || data_.SequenceCount() == 0)
        return;
    playModified_ = true;
    const int d = currentDrawing();
    // The drop point moves 10 units up and left before snapping; that corner is stored as x1, y1.
    const QPoint corner = snapped(point - QPoint(10, 10));
    kztype v;
    v.Type = type;
    v.Graphicnr = graphicnr;
    v.level = partlevel(type);
    v.tagnr = AssignTagnr(data_, type, graphicnr, currentSequence_);
    v.x1 = corner.x();
    v.y1 = corner.y();
    v.y2 = Zfactor;
    v.color2 = -1;
    lastAddedPart_ = AddPart(data_, d, v);
    showplay();
    undo_.LogAdd(loadedCategory_, loadedPlay_, currentSequence_, d);
    // Numbered players follow one another: the picker moves on to the next number.
    static const QStringList kOffense{"Otriangl", "Ocross", "Ochair", "Circle", "Osquare", "Opop"};
    static const QStringList kDefense{"Triangle", "Ncross", "Dchair", "Dcircle", "Dsquare", "Dpop"};
    // Only graphic numbers 1 to 17 advance a picker: pickers_[0] for the first list, pickers_[1]
    // for the second.
    if (graphicnr >= 1 && graphicnr <= 17) {
        if (kOffense.contains(type))
            pickers_[0]->next();
        else if (kDefense.contains(type))
            pickers_[1]->next();
    }
}

void MainWindow::deleteSelection()
{
    const int d = currentDrawing();
    // With nothing selected no branch runs and nothing changes.
    const int n = CountSelectedObjects(data_, d);
    if (n == 1) {
        // A single part is logged by type and number and deleted with its chain; more than one
        // part goes into one group undo entry.
        const auto [type, partnr] = GetSingleSelected(data_, d);
        if (partnr > 0) {
            undo_.LogDelete(loadedCategory_, loadedPlay_, currentSequence_, type, partnr, d);
            DeleteWithChain(data_, d, partnr, type);
            playModified_ = true;
            Freeselected();
        }
    } else if (n > 1) {
        playModified_ = true;
        undo_.LogGroup(loadedCategory_, loadedPlay_, currentSequence_, "Delete selection", d);
        DeleteSelected(data_, d);
        shapeInProgress_ = false;
        curvedLines_->setEnabled(true);
        showToolHint();
        Freeselected();
    }
}

void MainWindow::selectAll()
{
    // The menu item serves the text box on the Edit Text page.
    if (pages_->currentIndex() == EditText) {
        textEdit_->selectAll();
        textEdit_->setFocus();
        return;
    }
    // On any page other than the two editors the command does nothing.
    if (pages_->currentIndex() != EditDrawing)
        return;
    // The whole drawing is selected, then DrawSelectObjects redraws it with the marks.
    SelectAllObjects(data_, currentDrawing());
    DrawSelectObjects();
}


} // namespace tactivo

/*
 * Passes the widget's pointer, enter and drop events to optional callbacks, each skipped when
 * unset, with positions turned into drawing units through the surface's fit. Presses and drops are
 * clamped into the drawing by insideDrawing; moves and releases are passed unclamped, so a drag
 * can end beyond the picture.
 */
#include "editor_image.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace tactivo {

EditorImage::EditorImage(QWidget* parent) : DrawingSurface(parent)
{
    // Mouse tracking makes moves arrive with no button held, which hover cursors and rubber lines
    // need.
    setMouseTracking(true);
    setAcceptDrops(true);
}

QPoint EditorImage::insideDrawing(QPointF at) const
{
    const QPoint p = toDrawing(at);
    // Each axis is clamped to 0 through size minus one.
    return {std::clamp(p.x(), 0, kDrawingWidth - 1), std::clamp(p.y(), 0, kDrawingHeight - 1)};
}

void EditorImage::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event->button(), insideDrawing(event->position()), event->modifiers());
}

void EditorImage::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(toDrawing(event->position()));
}

void EditorImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event->button(), toDrawing(event->position()), event->modifiers());
}

void EditorImage::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void EditorImage::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void EditorImage::dropEvent(QDropEvent* event)
{
    // The payload is a type name, a newline and a graphic number: "Ocross\n5" gives type Ocross
    // and number 5. sep > 0 rejects an empty type, and a number that does not parse becomes 0.
    const QByteArray payload = event->mimeData()->data(kSymbolMime);
    const qsizetype sep = payload.indexOf('\n');
    if (sep > 0 && onDropSymbol)
        onDropSymbol(QString::fromUtf8(payload.left(sep)), payload.mid(sep + 1).toInt(),
                     insideDrawing(event->position()));
    event->acceptProposedAction();
}

void EditorImage::enterEvent(QEnterEvent* event)
{
    DrawingSurface::enterEvent(event);
    if (onEnter)
        onEnter();
}

void EditorImage::leaveEvent(QEvent* event)
{
    DrawingSurface::leaveEvent(event);
    // Clears any handle cursor that editorMove set.
    unsetCursor();
}

} // namespace tactivo

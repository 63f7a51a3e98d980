#include "editor_image.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace tactivo {

EditorImage::EditorImage(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void EditorImage::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event->button(), event->position().toPoint());
}

void EditorImage::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event->position().toPoint());
}

void EditorImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event->button(), event->position().toPoint());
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
    const QByteArray payload = event->mimeData()->data(kSymbolMime);
    const qsizetype sep = payload.indexOf('\n');
    if (sep > 0 && onDropSymbol)
        onDropSymbol(QString::fromUtf8(payload.left(sep)), payload.mid(sep + 1).toInt(),
                     event->position().toPoint());
    event->acceptProposedAction();
}

void EditorImage::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (onEnter)
        onEnter();
}

void EditorImage::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    unsetCursor();
}

} // namespace tactivo

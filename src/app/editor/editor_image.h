#pragma once
// The editor image of the "Edit Drawing" page: shows the drawing as large as the
// page allows and hands the pointer and drops on to the main window in drawing
// units, through the same mapping the picture is painted with.

#include "ui/drawing_surface.h"

#include <functional>

namespace tactivo {

// What a symbol picker hands over in a drag.
inline constexpr const char* kSymbolMime = "application/x-tactivo-symbol";

class EditorImage : public DrawingSurface {
    Q_OBJECT
public:
    explicit EditorImage(QWidget* parent = nullptr);

    // Points in drawing units. A press or a drop beside the drawing counts at its
    // nearest edge; moves and releases may lie beyond it (a drag that leaves the picture).
    // Presses and releases carry the keyboard modifiers held at that moment: a
    // modifier released while another window had the keyboard is never seen
    // as a key event here, so none is remembered from key events.
    std::function<void(Qt::MouseButton, QPoint, Qt::KeyboardModifiers)> onPress;
    std::function<void(QPoint)> onMove;
    std::function<void(Qt::MouseButton, QPoint, Qt::KeyboardModifiers)> onRelease;
    std::function<void(const QString& type, int graphicnr, QPoint)> onDropSymbol;
    std::function<void()> onEnter;

    // The drawing unit under a point of the image, and the image point showing a unit.
    QPoint toDrawing(QPointF at) const { return fit().toDrawing(at); }
    QPointF toImage(QPoint unit) const { return fit().toSurface(unit); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint insideDrawing(QPointF at) const;
};

} // namespace tactivo

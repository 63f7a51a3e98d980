#pragma once
// The editor image of the "Edit Drawing" page: shows the drawing and hands the
// pointer and drops on to the main window.

#include <QLabel>
#include <functional>

namespace tactivo {

// What a symbol picker hands over in a drag.
inline constexpr const char* kSymbolMime = "application/x-tactivo-symbol";

class EditorImage : public QLabel {
    Q_OBJECT
public:
    explicit EditorImage(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton, QPoint)> onPress;
    std::function<void(QPoint)> onMove;
    std::function<void(Qt::MouseButton, QPoint)> onRelease;
    std::function<void(const QString& type, int graphicnr, QPoint)> onDropSymbol;
    std::function<void()> onEnter;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace tactivo

#pragma once
// The grid of the "Play List" page: number, category and name of each listed
// play. Category and name share the width the number column leaves, whatever
// the size of the window. A row is moved by dragging it onto another; near the
// top or bottom edge the grid scrolls one row per move so the whole list can
// be reached.

#include <QTableWidget>

#include <functional>

namespace tactivo {

class PlayListGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 18;
    static inline const QString kRowMime = QStringLiteral("application/x-tactivo-play-list-row");

    explicit PlayListGrid(QWidget* parent = nullptr);

    // Columns 1 and 2 each get half of what column 0 leaves of the visible width.
    void spreadColumns();

    // The first selected row, else the current one; -1 without either.
    int firstSelectedRow() const;

    // Hears a drop: the dragged row and the row it was dropped on (the last
    // row when it fell below them).
    std::function<void(int from, int to)> onRowDropped;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint pressAt_;
    bool pressed_ = false;
};

} // namespace tactivo

#pragma once
// The grid of the "Play List" page: number, category and name of each listed
// play. Category and name share the width the number column leaves, whatever
// the size of the window.

#include <QTableWidget>

namespace tactivo {

class PlayListGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PlayListGrid(QWidget* parent = nullptr);

    // Columns 1 and 2 each get half of what column 0 leaves of the visible width.
    void spreadColumns();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace tactivo

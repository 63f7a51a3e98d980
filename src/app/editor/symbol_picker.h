#pragma once
// A symbol picker: one palette picture at a time, first/previous/next/last
// buttons over its rows, and a press on the picture starts dragging the symbol.

#include "store/settings_rows.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace tactivo {

class SymbolPicker : public QWidget {
    Q_OBJECT
public:
    explicit SymbolPicker(QWidget* parent = nullptr);

    void setRows(std::vector<GraphRow> rows);
    int index() const { return index_; }
    int count() const { return int(rows_.size()); }
    void setIndex(int index);
    void next() { setIndex(index_ + 1); }
    std::optional<GraphRow> current() const;

    // Runs when the picture is pressed, before the drag starts.
    std::function<void()> onPicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<GraphRow> rows_;
    int index_ = 0;
    QLabel* picture_;
};

} // namespace tactivo

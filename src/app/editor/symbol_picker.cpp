/*
 * SymbolPicker shows one palette row's picture at a time, with four step buttons below it. setRows
 * replaces the rows and returns to the first. setIndex clamps the index and repaints the picture.
 * current() yields the row at index_, or nothing when there are no rows. An event filter on the
 * picture turns a left press into a copy drag of that row, after onPicked has run.
 */
#include "symbol_picker.h"

#include "editor_image.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tactivo {

SymbolPicker::SymbolPicker(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    picture_ = new QLabel(this);
    picture_->setFixedSize(39, 33);
    picture_->installEventFilter(this);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    auto* nav = new QHBoxLayout;
    nav->setSpacing(0);
    struct Step {
        const char* caption;
        const char* hint;
        int step;
    };
    // First and last step by ±100000 and rely on the clamp in setIndex to land on the ends: with 7
    // rows, index 3 + 100000 clamps to 6.
    const Step steps[] = {{"|<", "First symbol", -100000}, {"<", "Previous symbol", -1}, {">", "Next symbol", 1},
                          {">|", "Last symbol", 100000}};
    for (const auto& [caption, hint, step] : steps) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setToolTip(hint);
        b->setFixedSize(18, 16);
        const int s = step;
        connect(b, &QToolButton::clicked, this, [this, s] { setIndex(index_ + s); });
        nav->addWidget(b);
    }
    layout->addLayout(nav);
}

void SymbolPicker::setRows(std::vector<GraphRow> rows)
{
    rows_ = std::move(rows);
    setIndex(0);
}

void SymbolPicker::setIndex(int index)
{
    // With no rows, index_ stays 0, current() gives nothing and the picture is cleared.
    index_ = rows_.empty() ? 0 : std::clamp(index, 0, int(rows_.size()) - 1);
    if (const auto row = current())
        picture_->setPixmap(QPixmap::fromImage(row->Graphic));
    else
        picture_->clear();
}

std::optional<GraphRow> SymbolPicker::current() const
{
    if (rows_.empty())
        return std::nullopt;
    return rows_[index_];
}

bool SymbolPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picture_ && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto row = current();
        // A press with no rows is still consumed, so neither onPicked nor a drag happens.
        if (!row)
            return true;
        if (onPicked)
            onPicked();
        // The drag starts at once, without waiting for the pointer to travel.
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        // The payload is the row's Type as UTF-8, a newline, then Graphicnr as decimal text.
        mime->setData(kSymbolMime, row->Type.toUtf8() + '\n' + QByteArray::number(row->Graphicnr));
        drag->setMimeData(mime);
        drag->setPixmap(QPixmap::fromImage(row->Graphic));
        // exec runs its own event loop until the drop or cancel, so the filter returns only after
        // the drag ends.
        drag->exec(Qt::CopyAction);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tactivo

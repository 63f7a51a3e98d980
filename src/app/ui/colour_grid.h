#pragma once
// The colour grid of the colour and property windows: 6 × 6 cells, a raised
// swatch for each colour of a colour list and then black, which texts, lines
// and outlines need whatever the list holds; the cells beyond stay empty
// (flat, sunken, choosing nothing) rather than pretending to be more black. A
// press inside a swatch chooses the colour under the pointer. Also the "More
// Colors" dialog, whose custom colours come from the same list.

#include <QList>
#include <QWidget>
#include <optional>

namespace tactivo {

class ColourGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 160;
    static constexpr int kPitch = 27;  // from one swatch to the next
    static constexpr int kField = 21;  // the coloured square inside the frame

    explicit ColourGrid(QWidget* parent = nullptr);

    // Colours as the settings keep them (blue in the high byte).
    void setColours(const QList<int>& colours);
    const QList<int>& colours() const { return colours_; }
    // The colour of swatch (column, row); kEmpty for a cell without a colour.
    static constexpr int kEmpty = -1;
    int swatch(int column, int row) const;
    // The centre of swatch (column, row), for pressing it.
    static QPoint centreOf(int column, int row);

signals:
    void colourChosen(int colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<int> colours_;
    QList<int> shown_;  // colours_ and black, as many as there are cells
};

// The colour dialog, fully open, preset with `current`; its custom colours are
// the first 15 of `list`. Nothing when the coach cancels.
std::optional<int> chooseMoreColour(QWidget* parent, int current, const QList<int>& list);

} // namespace tactivo

#pragma once
// A text printed in pieces: as much as fits in a given height, then the rest,
// possibly at another width and on the next page. Lines are never cut through.

#include <QString>
#include <QTextDocument>
#include <memory>

class QPainter;
class QPaintDevice;

namespace tactivo {

class TextFlow {
public:
    // `stored` is RTF (through the rich-text bridge) or, with `plain`, plain
    // text; `family` and `points` are the font of text that names none.
    TextFlow(const QString& stored, bool plain, QPaintDevice& device, const QString& family, double points);

    // Lays the text out `width` device units wide; what is printed so far stays printed.
    void setWidth(double width);
    // Prints the next whole lines that fit in `height` at `topLeft` (device
    // units). Returns the height printed.
    double print(QPainter& painter, QPointF topLeft, double height);

    bool textLeft() const;
    // The height the rest needs at the current width.
    double neededHeight() const;

private:
    std::unique_ptr<QTextDocument> doc_;
    QPaintDevice& device_;
    double done_ = 0;  // height printed at the current width
};

} // namespace tactivo

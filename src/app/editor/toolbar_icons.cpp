/*
 * Paints each toolbar icon into a transparent 16×16 pixmap with a one-pixel black pen, choosing
 * the drawing by the enum value. The three alignment icons share paintLines, which changes only
 * where each line starts. The other icons are drawn from filled and outlined rectangles.
 */
#include "toolbar_icons.h"

#include <QPainter>
#include <QPixmap>

namespace tactivo {

namespace {

constexpr int kSize = 16;

// Four lines of text of falling and rising length, placed as `alignment` places them.
void paintLines(QPainter& p, Qt::Alignment alignment)
{
    // The four rows sit at y = 3, 6, 9 and 12.
    const int lengths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int w = lengths[i];
        int x = 2;
        if (alignment == Qt::AlignHCenter)
            x = (kSize - w) / 2;
        else if (alignment == Qt::AlignRight)
            x = kSize - 2 - w;
        // drawLine includes both end points, so ending at x + w - 1 makes the line exactly w
        // pixels long.
        p.drawLine(x, 3 + 3 * i, x + w - 1, 3 + 3 * i);
    }
}

} // namespace

QIcon toolbarIcon(ToolbarIcon kind)
{
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap holds undefined pixels, so without this fill the icon's background would be
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    switch (kind) {
    case ToolbarIcon::AlignLeft: paintLines(p, Qt::AlignLeft); break;
    case ToolbarIcon::Center: paintLines(p, Qt::AlignHCenter); break;
    case ToolbarIcon::AlignRight: paintLines(p, Qt::AlignRight); break;
    case ToolbarIcon::Bullets:
        for (int i = 0; i < 3; ++i) {
            p.fillRect(2, 3 + 4 * i, 2, 2, Qt::black);
            p.drawLine(6, 4 + 4 * i, 13, 4 + 4 * i);
        }
        break;
    case ToolbarIcon::Copy:
        // The back page is drawn first. The white fill of the front page then hides the part of
        // the back page's outline that it overlaps.
        p.fillRect(2, 2, 8, 9, Qt::white);
        p.drawRect(2, 2, 8, 9);
        p.fillRect(6, 5, 8, 9, Qt::white);
        p.drawRect(6, 5, 8, 9);
        break;
    case ToolbarIcon::Paste:
        // A brown board with a grey clip on its top edge, and a white sheet in front of it.
        p.fillRect(3, 3, 10, 11, QColor(0xC8, 0xA0, 0x60));
        p.drawRect(3, 3, 10, 11);
        p.fillRect(6, 1, 4, 3, Qt::gray);
        p.fillRect(6, 7, 8, 8, Qt::white);
        p.drawRect(6, 7, 8, 8);
        break;
    }
    return QIcon(pixmap);
}

} // namespace tactivo

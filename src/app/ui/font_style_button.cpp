/*
 * Builds a checkable 22 by 22 tool button whose caption letter is drawn in the style it toggles,
 * and lists the point sizes a font face is offered in.
 */
#include "font_style_button.h"

#include <QFontDatabase>
#include <QToolButton>

namespace tactivo {

QToolButton* makeFontStyleButton(int index, QWidget* parent)
{
    // Indexed by the style number, so index must lie in 0 to 3.
    static const char* const kCaptions[] = {"B", "I", "U", "S"};
    auto* button = new QToolButton(parent);
    button->setText(kCaptions[index]);
    button->setCheckable(true);
    button->setFixedSize(22, 22);
    QFont f = button->font();
    f.setBold(index == 0);
    f.setItalic(index == 1);
    f.setUnderline(index == 2);
    f.setStrikeOut(index == 3);
    button->setFont(f);
    return button;
}

QList<int> fontSizesOf(const QString& face)
{
    QList<int> sizes = QFontDatabase::pointSizes(face);
    // An empty list from the font database falls back to the standard sizes, so a size box never
    // comes up empty.
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    return sizes;
}

} // namespace tactivo

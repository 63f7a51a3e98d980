#pragma once
// Stored sequence texts as HTML fragments for the play pages and mails. The
// converter knows the formatting the text editor writes and finds it by
// searching the control words of each group; it does not parse RTF.

#include <QString>

namespace tactivo {

// The HTML fragment of a stored sequence text (RTF or plain text). The coach's
// own characters are escaped; "<", ">" and "&" never make markup.
QString createhtml_text(const QString& text);

// Whether any formatting word occurs in `group`.
bool check_function(const QString& group);
int get_nr_fonts(const QString& fontTable);
int get_nr_colors(const QString& colourTable);
// The face of font `fontNumber` (1-based; 0 for none) of the font table, "Arial" by default.
QString get_font_string(const QString& fontTable, int fontNumber);
// "#RRGGBB" of colour `colourNumber` of the colour table, "#000000" by default.
QString get_color_string(const QString& colourTable, int colourNumber);
// HTML font size and points of a size in half-points.
QString get_size_string(int halfPoints);
QString get_fontsize_string(int halfPoints);

QString remove_br(QString text);
QString replace_blanks(const QString& text);
// Removes closing tags `closing` ("</b>") that no opening tag comes before.
QString remove_crap(QString text, const QString& closing);

} // namespace tactivo

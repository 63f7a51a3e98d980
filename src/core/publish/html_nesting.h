#pragma once
// The converted sequence texts switch bold, italic, underline, fonts and
// alignment on and off as the editor's control words come, in whatever order:
// "<i><u>a</i>b</u>". A browser repairs that on screen, a kept page or a mail
// reader may not. Here such text is made well formed the way a browser reads it.

#include <QString>

namespace tactivo {

// The HTML with every element closed in the order it was opened: closing an
// element closes those opened inside it and opens again the ones that were
// still on ("<i><u>a</i>b</u>" gives "<i><u>a</u></i><u>b</u>"); a closing tag
// that closes nothing is dropped; what is open at the end is closed there.
// List items ("<li>", each ended by the next item or a "<br>") are gathered in
// lists of their own, with the text styles around them continued inside.
QString closeOpenElements(const QString& html);

} // namespace tactivo

#pragma once
// The Windows code pages of the bytes that rich text writes as \'hh.
//
// Texts come from Western and Central European and Cyrillic editors, so 1250,
// 1251 and 1252 are known; every other code page reads as 1252, which keeps
// the ASCII half right and never fails.

#include <QChar>

namespace tactivo {

// The character of `byte` in Windows code page `codePage`.
QChar charOfCodePage(int codePage, unsigned char byte);

// The code page of a font's \fcharset; `documentCodePage` (\ansicpg) for the
// default charset and for those without a table here.
int codePageOfCharset(int charset, int documentCodePage);

} // namespace tactivo

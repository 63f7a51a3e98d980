#pragma once
// The text form of every file the program writes by lines.
//
// Reading: bytes that are valid UTF-8 are UTF-8, anything else is Windows-1252.
// Writing: Windows-1252 when every character fits and those bytes would not
// read as UTF-8 themselves, else UTF-8. Reading what was written gives back
// the text for every text of whole characters. Lines end with
// CR LF when written; LF alone is accepted when read.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace tactivo {

QString decodeText(const QByteArray& bytes);

// Whether decodeText would take the rest of `device` as UTF-8; read in pieces,
// so a large file is never held whole.
bool readsAsUtf8(QIODevice& device);
QByteArray encodeText(const QString& text);

// Windows-1252 both ways; `fromWindows1252` maps every byte, the five bytes the
// code page leaves undefined to the control characters of the same value.
QString fromWindows1252(const QByteArray& bytes);
bool fitsWindows1252(const QString& text);
QByteArray toWindows1252(const QString& text);  // characters that do not fit become '?'

// Splits decoded file text into lines at LF, dropping one CR before each LF.
// A final line end does not start another line.
QStringList splitLines(const QString& text);

// Joins lines, each followed by CR LF.
QString joinLines(const QStringList& lines);

} // namespace tactivo

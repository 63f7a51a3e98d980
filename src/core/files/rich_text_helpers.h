#pragma once
// Helpers on stored rich text.

#include <QString>

namespace tactivo {

QString remove_blanks(QString text);
QString remove_enter(QString text);
QString replace_text(QString text, const QString& search, const QString& replacement);
QString replace_text2(QString text, const QString& search, const QString& replacement);
QString bulletCleanup(QString rtf);
QString shownSequenceText(const QString& stored);
QString storedSequenceText(const QString& editorRtf);

} // namespace tactivo

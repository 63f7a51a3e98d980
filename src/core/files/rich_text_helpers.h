#pragma once
// The text helpers on stored rich text. They work on the RTF source as text,
// by searching and trimming, the way the stored texts have always been
// cleaned; the HTML export, printing and the text editor share them.

#include <QString>

namespace tactivo {

// While the text ends with a space, removes it.
QString remove_blanks(QString text);

// Trims the end of an RTF text: (1) trailing CR LF pairs; (2) when it then
// ends with " }", the spaces before the brace down to one; (3) when it ends
// with "}", every CR LF "\par " (empty paragraph) just before the brace.
QString remove_enter(QString text);

// Replaces every occurrence of `search`, searching again from the start after
// each replacement, so that occurrences a replacement brings together are
// replaced too. That only ends when a replacement shortens the text; one
// that does not (`a` by `aa`) could feed itself forever, so then the search
// goes on after the inserted text instead, each occurrence being replaced
// once. An empty `search` changes nothing.
QString replace_text2(QString text, const QString& search, const QString& replacement);

// As replace_text2, but only for occurrences followed by "\" and then for those
// followed by a space; the following character stays.
QString replace_text(QString text, const QString& search, const QString& replacement);

// The bullet clean-up applied to a stored text before it is shown: for n = 0
// to 20 and B = "{\pntext\f<n>\'B7\tab}", B "\pard\'b7\tab" and B "\pard"
// become "\pard" and "{\pntext\f<n>\'B7\tab}}" becomes "}", each with
// replace_text and then replace_text2.
QString bulletCleanup(QString rtf);

// What the main window shows for a stored sequence text: bulletCleanup, then
// remove_enter once.
QString shownSequenceText(const QString& stored);

// What is stored for the RTF of the text editor: bulletCleanup, remove_enter
// until it no longer changes, the last character (the closing brace) dropped
// and "\par\pard }" appended.
QString storedSequenceText(const QString& editorRtf);

} // namespace tactivo

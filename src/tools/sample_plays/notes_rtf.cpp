/*
 * Builds a QTextDocument one block per input line with a single cursor, then hands the finished
 * document to documentToRtf. Each line is classed by its leading marks: a bullet, a bold heading,
 * an italic cue between underscores, or a plain paragraph. insertMarked is the one writer of text
 * runs, turning star-delimited stretches bold on top of whatever base format the caller chose. A
 * run of bullet lines shares one disc list, which is closed on the next non-bullet line.
 */
#include "notes_rtf.h"

#include "files/rtf_document.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace tactivo::samples {

namespace {

// Writes `text` with *bold* stretches in the cursor's base format.
void insertMarked(QTextCursor& cursor, const QString& text, QTextCharFormat base)
{
    // Odd pieces lie between a pair of stars: "a *b* c" splits into "a ", "b", " c" and only "b"
    // is bold; with an unmatched star everything after it is bold.
    const QStringList pieces = text.split('*');
    for (int i = 0; i < pieces.size(); ++i) {
        QTextCharFormat f = base;
        if (i % 2 == 1)
            f.setFontWeight(QFont::Bold);
        cursor.insertText(pieces[i], f);
    }
}

} // namespace

QString notesToRtf(const QStringList& lines)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(10);
    QTextBlockFormat paragraph;
    QTextList* list = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The first line writes into the document's initial block, each later one opens a new
        // block, so n lines give n paragraphs.
        if (i > 0)
            cursor.insertBlock(paragraph, plain);
        // Only the first bullet of a run creates the list; later bullets add their block to it, so
        // "- a", "- b" form one list.
        if (line.startsWith(QLatin1String("- "))) {
            if (list)
                list->add(cursor.block());
            else {
                QTextListFormat bullets;
                bullets.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(bullets);
            }
            insertMarked(cursor, line.mid(2), plain);
            continue;
        }
        if (list) {
            // The paragraph after a list is an ordinary one again.
            list->remove(cursor.block());
            // Leaving the list alone would keep the list's block format on this paragraph.
            cursor.setBlockFormat(paragraph);
            list = nullptr;
        }
        if (line.startsWith(QLatin1String("# "))) {
            QTextCharFormat heading = plain;
            heading.setFontWeight(QFont::Bold);
            heading.setFontPointSize(11);
            cursor.insertText(line.mid(2), heading);
        } else if (line.size() > 1 && line.startsWith('_') && line.endsWith('_')) {
            QTextCharFormat cue = plain;
            cue.setFontItalic(true);
            insertMarked(cursor, line.mid(1, line.size() - 2), cue);
        } else {
            insertMarked(cursor, line, plain);
        }
    }
    return documentToRtf(doc);
}

} // namespace tactivo::samples

#include "rtf_document.h"

#include "rtf_parse.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace tactivo {

namespace {

// Every attribute the text sets is set explicitly, so that the editor's
// default font (which may be bold, say) does not show through. Family and
// size stay open when the text names none: the default applies then.
QTextCharFormat charFormat(const RtfCharFormat& f)
{
    QTextCharFormat c;
    if (!f.family.isEmpty())
        c.setFontFamilies({f.family});
    if (f.halfPoints > 0)
        c.setFontPointSize(f.halfPoints / 2.0);
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    c.setFontStrikeOut(f.strike);
    c.setVerticalAlignment(f.vertical == RtfCharFormat::Super ? QTextCharFormat::AlignSuperScript
                           : f.vertical == RtfCharFormat::Sub ? QTextCharFormat::AlignSubScript
                                                              : QTextCharFormat::AlignNormal);
    if (f.colour.isValid())
        c.setForeground(f.colour);
    return c;
}

void loadPlainText(QString text, QTextDocument& doc)
{
    // A document breaks paragraphs at CR as well as at LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    doc.setPlainText(text);
}

void loadRtf(const QString& rtf, QTextDocument& doc)
{
    const QList<RtfParagraph> paragraphs = parseRtf(rtf);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    QTextList* list = nullptr;
    bool first = true;
    for (const RtfParagraph& p : paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(p.alignment);
        const QTextCharFormat mark = charFormat(p.markFormat);
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(block, mark);
        }
        // Neighbouring bullet paragraphs are the items of one list.
        if (!p.bullet) {
            list = nullptr;
        } else if (list) {
            list->add(cursor.block());
        } else {
            QTextListFormat bullets;
            bullets.setStyle(QTextListFormat::ListDisc);
            list = cursor.createList(bullets);
        }
        for (const RtfRun& r : p.runs)
            cursor.insertText(r.text, charFormat(r.format));
    }
    cursor.endEditBlock();
}

} // namespace

void rtfToDocument(const QString& rtf, QTextDocument& doc)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    if (rtf.startsWith(QLatin1String("{\\rtf")))
        loadRtf(rtf, doc);
    else
        loadPlainText(rtf, doc);
    doc.setUndoRedoEnabled(undo);
}

} // namespace tactivo

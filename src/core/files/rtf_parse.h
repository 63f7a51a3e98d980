#pragma once
// The content of a rich text as paragraphs of formatted runs, apart from any
// document class: `rtfToDocument` builds an editor document from it and
// `rtfPlainText` takes its words.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

namespace tactivo {

struct RtfCharFormat {
    enum Vertical { Normal, Super, Sub };
    QString family;      // empty: the text names no font
    int halfPoints = 0;  // 0: the text names no size
    QColor colour;       // invalid: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Vertical vertical = Normal;
    bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
    QString text;  // may hold tabs and line separators (U+2028), never paragraph breaks
    RtfCharFormat format;
};

struct RtfParagraph {
    QList<RtfRun> runs;
    RtfCharFormat markFormat;  // the format where the paragraph ends, which an empty line shows in
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bullet = false;
};

// Whether a paragraph of a document can hold `c`: not control characters
// other than the tab, which could not be shown, nor the characters a document
// takes for paragraph, frame and picture marks. Reader and writer both keep
// to it, so that a text read back is the text written.
bool isParagraphChar(QChar c);

// The paragraphs of a rich text. A last paragraph without text after the last
// \par is the document's end, not an empty line, as in the editors that wrote
// the stored texts. Never fails: what cannot be read is left out.
QList<RtfParagraph> parseRtf(QStringView rtf);

} // namespace tactivo

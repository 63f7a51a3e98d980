// Writes an editor document as the RTF of a classic Windows rich-edit control.
//
// Besides our own reader, the HTML export takes this text, and it finds
// control words by searching substrings rather than by parsing groups; any
// rich-edit control reads it as well. Hence the fixed layout:
//
// - The header and the font table make the first line, the colour table the
//   second; the body starts after the second line break.
// - A paragraph starts with a complete stanza: "\pard", its bullet and
//   alignment, "\plain" and the whole character format. It ends with "\par"
//   and a line break. The converter takes the text from a control word up to
//   the next space or brace as one group, so text never follows "\par" and a
//   line break directly.
// - Empty paragraphs at the end that read back the same without a stanza (the
//   formatting carries over) are written as a line break and "\par " alone,
//   and so is the end of the paragraph before them. That is the tail which
//   storing a sequence text trims (remove_enter), so trailing empty lines do
//   not pile up from one save to the next (a "\par" and line break before the
//   closing brace would stay, and come back as one more empty line).
// - \super, \sub and \nosupersub stand alone between spaces: the converter
//   drops whatever follows them in the same group.
// - Characters of Windows-1252 are written as \'hh, all others as \uN?.

#include "rtf_document.h"

#include "rtf_parse.h"
#include "text_codec.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace tactivo {

namespace {

constexpr int kDefaultHalfPoints = 24;  // RTF's own default, when the document's font has no point size
constexpr int kBulletIndent = 360;  // twips

struct Block {
    bool bullet = false;
    Qt::Alignment alignment = Qt::AlignLeft;  // left, centre or right
    RtfCharFormat mark;                       // the format of an empty paragraph
    QList<RtfRun> runs;

    // The character format the paragraph leaves for the next one.
    const RtfCharFormat& endFormat() const { return runs.isEmpty() ? mark : runs.back().format; }
};

// The format as the reader will see it: every attribute given, defaults
// taken from the document's font.
RtfCharFormat rtfFormat(const QTextCharFormat& f, const QFont& base)
{
    RtfCharFormat r;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        r.family = families.first();
    if (r.family.isEmpty())
        r.family = f.stringProperty(QTextFormat::OldFontFamily);
    if (r.family.isEmpty())
        r.family = base.family();
    if (r.family.isEmpty())
        r.family = QStringLiteral("Arial");
    double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    r.halfPoints = points > 0 ? std::clamp(int(std::lround(points * 2)), 2, 3276) : kDefaultHalfPoints;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.colour = QColor(f.foreground().color().rgb());
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : base.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    r.underline = f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
                      ? f.fontUnderline()
                      : base.underline();
    r.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        r.vertical = RtfCharFormat::Super;
        break;
    case QTextCharFormat::AlignSubScript:
        r.vertical = RtfCharFormat::Sub;
        break;
    default:
        break;
    }
    return r;
}

QList<Block> blocksOf(const QTextDocument& doc)
{
    const QFont base = doc.defaultFont();
    QList<Block> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Block out;
        out.bullet = b.textList() != nullptr;
        const Qt::Alignment h = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        out.alignment = h & Qt::AlignHCenter ? Qt::AlignHCenter : h & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
        out.mark = rtfFormat(b.charFormat(), base);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString text = fragment.text();
            text.removeIf([](QChar c) { return !isParagraphChar(c); });
            if (text.isEmpty())
                continue;
            const RtfCharFormat format = rtfFormat(fragment.charFormat(), base);
            if (!out.runs.isEmpty() && out.runs.back().format == format)
                out.runs.back().text += text;
            else
                out.runs.append(RtfRun{text, format});
        }
        blocks.append(out);
    }
    if (blocks.isEmpty())
        blocks.append(Block{false, Qt::AlignLeft, rtfFormat(QTextCharFormat(), base), {}});
    return blocks;
}

// Text as RTF: the three special characters escaped, the rest Windows-1252
// bytes or Unicode numbers.
QString rtfEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (u == QChar::LineSeparator) {
            out += QLatin1String("\\line ");
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else if (fitsWindows1252(QString(c))) {
            const auto byte = static_cast<unsigned char>(toWindows1252(QString(c)).at(0));
            out += QStringLiteral("\\'%1").arg(int(byte), 2, 16, QLatin1Char('0'));
        } else {
            // \uN takes a signed 16-bit number; one '?' stands in for readers without Unicode.
            out += QStringLiteral("\\u%1?").arg(u > 0x7FFF ? int(u) - 65536 : int(u));
        }
    }
    return out;
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : blocks_(blocksOf(doc)) {}

    QString write()
    {
        collectTables();
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            const bool symbol = i == symbolFont_;
            QString name = rtfEscaped(fonts_.at(i));
            name.remove(u';');
            out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(i).arg(symbol ? 2 : 0).arg(name);
        }
        out += QLatin1String("}\r\n{\\colortbl ;");
        for (const QColor& c : colours_)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QLatin1String("}\r\n\\viewkind4\\uc1");

        const int full = lastFullBlock();
        RtfCharFormat state;  // what a reader holds now; the first stanza sets everything
        for (int i = 0; i < blocks_.size(); ++i) {
            const Block& b = blocks_.at(i);
            if (i <= full) {
                stanza(out, b, state);
                for (int r = 0; r < b.runs.size(); ++r) {
                    if (r > 0)
                        change(out, state, b.runs.at(r).format);
                    out += rtfEscaped(b.runs.at(r).text);
                }
            }
            out += i < full ? QLatin1String("\\par\r\n") : QLatin1String("\r\n\\par ");
        }
        out += u'}';
        return out;
    }

private:
    // Fonts in order of use, the first being the default (\deff0); the bullet
    // font Symbol second as rich-edit controls have it. Colours in order of use.
    void collectTables()
    {
        auto add = [this](const RtfCharFormat& f) {
            if (!fontNumbers_.contains(f.family)) {
                fontNumbers_.insert(f.family, int(fonts_.size()));
                fonts_ << f.family;
            }
            if (f.colour.isValid() && !colourNumbers_.contains(f.colour.rgb())) {
                colours_ << f.colour;
                colourNumbers_.insert(f.colour.rgb(), int(colours_.size()));
            }
        };
        bool bullets = false;
        for (const Block& b : blocks_) {
            bullets = bullets || b.bullet;
            if (b.runs.isEmpty())
                add(b.mark);
            for (const RtfRun& r : b.runs)
                add(r.format);
        }
        if (!bullets)
            return;
        const QString symbol = QStringLiteral("Symbol");
        if (!fontNumbers_.contains(symbol)) {
            for (int& n : fontNumbers_)
                n += n >= 1 ? 1 : 0;
            fonts_.insert(1, symbol);
            fontNumbers_.insert(symbol, 1);
        }
        symbolFont_ = fontNumbers_.value(symbol);
    }

    // The last paragraph written in full; the empty ones after it that would
    // read back the same as mere continuations are written as bare "\par".
    int lastFullBlock() const
    {
        int k = int(blocks_.size()) - 1;
        while (k > 0) {
            const Block& b = blocks_.at(k);
            const Block& before = blocks_.at(k - 1);
            if (!b.runs.isEmpty() || b.bullet != before.bullet || b.alignment != before.alignment ||
                !(b.mark == before.endFormat()))
                break;
            --k;
        }
        return k;
    }

    int fontNumber(const QString& family) const { return fontNumbers_.value(family); }
    int colourNumber(const QColor& c) const { return c.isValid() ? colourNumbers_.value(c.rgb()) : 0; }

    void stanza(QString& out, const Block& b, RtfCharFormat& state)
    {
        out += QLatin1String("\\pard");
        if (b.bullet) {
            // Only an item with text gets the bullet older readers show; the
            // numbering group alone makes an empty item.
            if (!b.runs.isEmpty())
                out += QStringLiteral("{\\pntext\\f%1\\'B7\\tab}").arg(symbolFont_);
            out += QStringLiteral("{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'B7}}\\fi-%2\\li%2")
                       .arg(symbolFont_)
                       .arg(kBulletIndent);
        }
        if (b.alignment == Qt::AlignHCenter)
            out += QLatin1String("\\qc");
        else if (b.alignment == Qt::AlignRight)
            out += QLatin1String("\\qr");
        const RtfCharFormat& f = b.runs.isEmpty() ? b.mark : b.runs.first().format;
        // \plain resets a reader's character format, but not the converter's
        // idea of super- or subscript, so a running one is closed explicitly.
        QStringList groups{QLatin1String("\\plain") + words(RtfCharFormat{}, f, true)};
        if (state.vertical != RtfCharFormat::Normal)
            groups << QStringLiteral("\\nosupersub");
        if (f.vertical != RtfCharFormat::Normal)
            groups << vertical(f.vertical);
        out += groups.join(u' ');
        out += u' ';
        state = f;
    }

    // The words from one run's format to the next within a paragraph.
    void change(QString& out, RtfCharFormat& state, const RtfCharFormat& f)
    {
        QStringList groups;
        const QString w = words(state, f, false);
        if (!w.isEmpty())
            groups << w;
        if (state.vertical != f.vertical) {
            if (state.vertical != RtfCharFormat::Normal)
                groups << QStringLiteral("\\nosupersub");
            if (f.vertical != RtfCharFormat::Normal)
                groups << vertical(f.vertical);
        }
        if (!groups.isEmpty())
            out += groups.join(u' ') + u' ';
        state = f;
    }

    static QString vertical(RtfCharFormat::Vertical v)
    {
        return v == RtfCharFormat::Super ? QStringLiteral("\\super") : QStringLiteral("\\sub");
    }

    // Font, size, colour and the four switches. The converter forgets the
    // colour at every font word, so a font word brings the colour along.
    QString words(const RtfCharFormat& from, const RtfCharFormat& to, bool all) const
    {
        QString w;
        const bool font = all || from.family != to.family;
        if (font)
            w += QStringLiteral("\\f%1").arg(fontNumber(to.family));
        if (all || from.halfPoints != to.halfPoints)
            w += QStringLiteral("\\fs%1").arg(to.halfPoints);
        if (from.colour != to.colour || (font && to.colour.isValid()))
            w += QStringLiteral("\\cf%1").arg(colourNumber(to.colour));
        auto toggle = [&w](bool before, bool after, const char* on, const char* off) {
            if (before != after)
                w += QLatin1String(after ? on : off);
        };
        toggle(from.bold, to.bold, "\\b", "\\b0");
        toggle(from.italic, to.italic, "\\i", "\\i0");
        toggle(from.underline, to.underline, "\\ul", "\\ulnone");
        toggle(from.strike, to.strike, "\\strike", "\\strike0");
        return w;
    }

    QList<Block> blocks_;
    QStringList fonts_;
    QHash<QString, int> fontNumbers_;
    QList<QColor> colours_;
    QHash<QRgb, int> colourNumbers_;
    int symbolFont_ = -1;
};

} // namespace

QString documentToRtf(const QTextDocument& doc)
{
    return Writer(doc).write();
}

} // namespace tactivo

/*
 * Reads and writes a play in the Tactivo exchange layout, a text file of key lines whose values
 * start at column 11. A reader checks the first line with versionOf, then readHead for the intro,
 * type, category and name, then readBody for the rest, which fills the emptied play tables of
 * TData1 in the order playLines writes them. Older versions carry fewer fields per part, and
 * readExchangePart fills in what they lack. fitHead, headerCuts and cutNote build the notes shown
 * when names or texts are longer than the playbook keeps them.
 */
#include "exchange_play.h"

#include "../store/control_characters.h"
#include "../store/data1.h"
#include "../store/font_names.h"
#include "../store/names.h"
#include "../store/part_vocabulary.h"
#include "../store/play_management.h"
#include "line_reader.h"
#include "loaded_parts.h"
#include "play_file_format.h"
#include "rich_text_helpers.h"
#include "rtf_document.h"

#include <QTextDocument>

namespace tactivo::exchange {

namespace {

using playfile::barredText;
using playfile::hasKey;
using playfile::numberOr0;
using playfile::oneLine;

// The keys of the layout: a 10-character field and a blank, except two.
const QString kAnimation = QStringLiteral("Animation=");
const QString kExtra2 = QStringLiteral("Extra2   = ");
const char* const kHeaderNumbers[] = {"Quality  = ", "Nrplayers= ", "Nrballs  = ", "Agegroup = ", "Hide     = "};
const char* const kHeaderTexts[] = {"Subcat1  = ", "Subcat2  = ", "Subcat3  = ", "Createdby= "};
const char* const kLaterTexts[] = {"Credate  = ", "Moddate  = ", "Drilltime= ", "Extra1   = "};

QString value(const QString& line)
{
    // For "Nr_seq   = 12", mid(11) gives "12".
    return line.mid(11);
}

int number(const QString& line)
{
    return numberOr0(QStringView(line).mid(11));
}

QString nameValue(const QString& line)
{
    return cleanName(value(line));
}

// Collects the lines up to the one that starts with one of `closing` (returned
// in `closingLine`), joined with CR LF into `text` as they come: no line is
// kept on its own. False when the file ends first.
bool collectExchangeText(LineReader& in, const QStringList& closing, QString& text, QString& closingLine)
{
    text.clear();
    for (bool first = true;; first = false) {
        const QStringView line = in.nextView();
        if (in.pastEnd())
            return false;
        // The closing keys are checked before a line is added, so the closing line never ends up
        // in the text: "a", "b", "Focus    = " gives text "a\r\nb" and the Focus line in
        // closingLine.
        for (const QString& key : closing)
            if (hasKey(line, key)) {
                closingLine = line.toString();
                text = remove_enter(std::move(text));
                return true;
            }
        if (!first)
            text += QLatin1String("\r\n");
        text += line;
    }
}

// A version 0.2 text is plain; it is kept as rich text like every later one.
QString richFromPlain(const QString& plain)
{
    QTextDocument doc;
    // setPlainText splits paragraphs on LF, so the stored CR LF breaks are turned into LF first.
    doc.setPlainText(QString(plain).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    return storedSequenceText(documentToRtf(doc));
}

bool keptAsShape(const QString& type)
{
    // Compared exactly: a "Text" part is not a text of this kind.
    return type == QLatin1String("ellipse") || type == QLatin1String("poly") || type == QLatin1String("ppoly") ||
           type == QLatin1String("text");
}

// Adds to `cuts` each text of `row` (as `forEachText` visits them) that its
// table keeps shorter than the file gives it, saying which and to what width;
// `where` follows the field's name ("of sequence 2").
template <class Row, class ForEachText>
void noteCuts(QStringList* cuts, Row& row, ForEachText forEachText, const QString& where)
{
    if (!cuts)
        return;
    forEachText(row, [&](const char* what, const QString& text, int width) {
        if (exceedsWidth(text, width))
            *cuts << QStringLiteral("the ") + QLatin1String(what) + where + " to " + QString::number(width) +
                         " characters";
    });
}

// Fields are taken by position, not by their keys, so the lines must come in exactly the order
// written for that version.
PartRow readExchangePart(LineReader& in, int version)
{
    PartRow p;
    p.Graphicnr = number(in.next());
    p.Type = oneLine(value(in.next())).trimmed();
    p.x1 = toSmall(number(in.next()));
    p.y1 = toSmall(number(in.next()));
    p.x2 = toSmall(number(in.next()));
    p.y2 = toSmall(number(in.next()));
    if (version >= 4) {
        p.thickness = number(in.next());
        p.rotation = number(in.next());
        p.arrow = number(in.next());
    }
    if (version >= 3)
        p.color = number(in.next());
    p.color2 = version == 7 ? number(in.next()) : -1;
    if (version >= 4) {
        p.tekst = oneLine(value(in.next()));
        // Part texts are stored on one line with | for each break (playLines writes them through
        // barredText); here they become CR LF again.
        p.tekst.replace(QLatin1Char('|'), QLatin1String("\r\n"));
    }
    if (version >= 5)
        p.fontname = fontFamilyName(value(in.next()));
    // A version 7 part carries all its own fields, so none of the adjustments for older files
    // below applies to it.
    if (version == 7) {
        p.tagnr = number(in.next());
        p.level = number(in.next());
        p.transparent = number(in.next());
        p.extra3 = oneLine(value(in.next())).trimmed();
        p.extra4 = oneLine(value(in.next())).trimmed();
        return p;
    }
    // What older files did not keep.
    if (version < 6 && p.Type == QLatin1String("shot"))
        p.Type = QStringLiteral("pshot");
    // Balls in files before version 5 are shifted 7 units less on both axes.
    if (version < 5 && isball(p.Type)) {
        p.x1 = toSmall(p.x1 - 7);
        p.y1 = toSmall(p.y1 - 7);
    }
    if (issymbol(p.Type) || isequipment(p.Type))
        p.y2 = 0;
    // Level and the shape fields are derived from the type, since older files did not keep them:
    // ellipse, poly, ppoly and text parts get extra3 "1" and transparent 1.
    p.level = partlevel(p.Type);
    const bool shape = keptAsShape(p.Type);
    p.extra3 = shape ? QStringLiteral("1") : QString();
    p.transparent = shape ? 1 : 0;
    return p;
}

} // namespace

QString cleanName(const QString& name)
{
    // The backquote, both quote characters and the bar are replaced by _, so "O'Neil|2" becomes
    // "O_Neil_2", after the name is made one line and trimmed.
    QString s = oneLine(name).trimmed();
    for (QChar c : {QChar('`'), QChar('"'), QChar('\''), QChar('|')})
        s.replace(c, QLatin1Char('_'));
    return s;
}

QString importedCategory(const QString& category)
{
    QString s = cleanName(category);
    fitKeyText(s, kCategoryWidth);
    return s;
}

QString importedName(const QString& name)
{
    QString s = cleanName(name);
    fitKeyText(s, kPlayNameWidth);
    return s;
}

QStringList fitHead(Head& head)
{
    QStringList notes;
    // Both names are fitted before the notes are built, so each note can name what the play is
    // imported as.
    const QString category = importedCategory(head.category), name = importedName(head.name);
    if (category != head.category)
        notes << "The category " + head.category + " is longer than " + QString::number(kCategoryWidth) +
                     " characters; the play " + head.name + " is imported into the category " + category;
    if (name != head.name)
        notes << "The play name " + head.name + " is longer than " + QString::number(kPlayNameWidth) +
                     " characters; the play is imported as " + name;
    head.category = category;
    head.name = name;
    // The intro's lines are joined with CR LF; the scan takes the first kMaxIntroLines.
    qsizetype pos = 0;
    // The loop steps over the first kMaxIntroLines - 1 breaks. With a limit of 3,
    // "a\r\nb\r\nc\r\nd" leaves pos at "c", and the break after it is the cut, keeping
    // "a\r\nb\r\nc". An intro with fewer breaks sets pos to -1 and is kept whole.
    for (int line = 1; line < playfile::kMaxIntroLines && pos >= 0; ++line) {
        pos = head.intro.indexOf(QLatin1String("\r\n"), pos);
        if (pos >= 0)
            pos += 2;
    }
    if (pos >= 0) {
        const qsizetype cut = head.intro.indexOf(QLatin1String("\r\n"), pos);
        if (cut >= 0) {
            head.intro.truncate(cut);
            notes << "The intro of the play " + category + "/" + name + " has more than " +
                         QString::number(playfile::kMaxIntroLines) + " lines; the first " +
                         QString::number(playfile::kMaxIntroLines) + " are kept";
        }
    }
    return notes;
}

QStringList headerCuts(PlayInfo_type info)
{
    // The play file takes the time of the import as the play's modification
    // time: the one the file gives is not kept, cut or not.
    info.Moddate.clear();
    QStringList cuts;
    noteCuts(&cuts, info, [](auto& row, auto&& visit) { forEachHeaderText(row, visit); }, QString());
    return cuts;
}

QString cutNote(const QString& category, const QString& name, const QStringList& cuts)
{
    // A play may have hundreds of parts: the first cuts say enough.
    constexpr int kNamed = 10;
    // With 14 cuts, the note lists the first 10 and ends with "and 4 more".
    QString list = cuts.mid(0, kNamed).join(QLatin1String(", "));
    if (cuts.size() > kNamed)
        list += " and " + QString::number(cuts.size() - kNamed) + " more";
    return "Some texts of the play " + category + " / " + name + " are longer than the playbook keeps them: " +
           list;
}

int versionOf(const QString& line)
{
    static const QString prefix = QStringLiteral("Version  = Tactivo 0.");
    // The line must be the prefix plus exactly one character. "Version  = Tactivo 0.7" gives 7,
    // while "0.1" (digit out of range), "0.10" (too long) or any other line gives 0.
    if (line.size() != prefix.size() + 1 || !line.startsWith(prefix))
        return 0;
    const int v = line.back().digitValue();
    return v >= 2 && v <= 7 ? v : 0;
}

bool safeName(const QString& name)
{
    if (cleansToNothing(name) || removechars(name).startsWith(QLatin1Char('.')))
        return false;
    return !holdsControlCharacter(name);
}

QStringList playLines(const TData1& data, const PlayInfo_type& info)
{
    QStringList out;
    // Lines come in the order readHead and readBody read them for version 7. Each free text
    // (intro, sequence text, focus) is a bare key line followed by the text, so the reader
    // collects it up to the next key.
    out << QStringLiteral("Intro    = ") << info.Intro;
    out << "Type     = " + oneLine(info.Type) << "Category = " + oneLine(info.Category)
        << "Playname = " + oneLine(info.Drillname);
    const int n = data.SequenceCount();
    out << "Nr_seq   = " + QString::number(n);
    const int numbers[] = {info.Quality, info.Nrplayers, info.Nrballs, info.Agegroup, info.Hide};
    for (int i = 0; i < 5; ++i)
        out << kHeaderNumbers[i] + QString::number(numbers[i]);
    const QString texts[] = {info.Subcat1, info.Subcat2, info.Subcat3, info.Createdby,
                             info.Credate, info.Moddate, info.Drilltime, info.Extra1};
    for (int i = 0; i < 4; ++i)
        out << kHeaderTexts[i] + oneLine(texts[i]);
    for (int i = 0; i < 4; ++i)
        out << kLaterTexts[i] + oneLine(texts[4 + i]);
    // Each sequence is written with the parts of its own drawing; readBody gives sequence k
    // drawing k again, whatever drawing numbers the playbook used.
    for (int k = 1; k <= n; ++k) {
        out << (data.IsAnimationOnly(k) ? QStringLiteral("Animation= Yes") : QStringLiteral("Animation= No"));
        out << QStringLiteral("Text     = ") << data.GetSequenceText(k);
        out << QStringLiteral("Focus    = ") << data.GetSequenceFocus(k);
        const std::vector<PartRow> parts = data.DrawingParts(data.GetDrawingnr(k));
        out << "Nr_parts = " + QString::number(parts.size());
        out << kExtra2 + oneLine(data.GetSequenceExtra(k));
        for (const PartRow& p : parts) {
            // Part fields follow the version 7 order of readExchangePart, one line each.
            out << "Graphicnr= " + QString::number(p.Graphicnr) << "type     = " + oneLine(p.Type)
                << "x1       = " + QString::number(p.x1) << "y1       = " + QString::number(p.y1)
                << "x2       = " + QString::number(p.x2) << "y2       = " + QString::number(p.y2)
                << "thickness = " + QString::number(p.thickness) << "rotation  = " + QString::number(p.rotation)
                << "arrow    = " + QString::number(p.arrow) << "color    = " + QString::number(p.color)
                << "color2   = " + QString::number(p.color2) << "playtext = " + barredText(p.tekst)
                << "fontname = " + oneLine(p.fontname) << "tagnr    = " + QString::number(p.tagnr)
                << "level    = " + QString::number(p.level) << "transpar = " + QString::number(p.transparent)
                << "extra3   = " + oneLine(p.extra3) << "extra4   = " + oneLine(p.extra4);
        }
    }
    return out;
}

QStringList tvoLines(const TData1& data, const PlayInfo_type& info)
{
    return QStringList{QStringLiteral("Version  = Tactivo 0.7")} + playLines(data, info);
}

HeadResult readHead(LineReader& in, QString line, Head& head)
{
    // head is reset so a failed read leaves no fields of an earlier play.
    head = {};
    // Intro and Type are optional. The intro ends at whichever of Type or Category comes first,
    // and a file that ends inside it counts as having no category.
    if (hasKey(line, QStringLiteral("Intro    ="))) {
        QString closing;
        if (!collectExchangeText(in, {QStringLiteral("Type     ="), QStringLiteral("Category =")}, head.intro, closing))
            return HeadResult::NoCategory;
        line = closing;
    }
    if (hasKey(line, QStringLiteral("Type     ="))) {
        head.type = oneLine(value(line)).trimmed();
        line = in.next();
    }
    if (!hasKey(line, QStringLiteral("Category =")))
        return HeadResult::NoCategory;
    head.category = nameValue(line);
    line = in.next();
    if (!hasKey(line, QStringLiteral("Playname =")))
        return HeadResult::NoName;
    head.name = nameValue(line);
    return HeadResult::Ok;
}

BodyResult readBody(LineReader& in, int version, TData1& data, PlayInfo_type& info, QStringList* cuts)
{
    // The loaded play is cleared first, so a read that fails partway leaves only the sequences and
    // parts read before the failure.
    data.ClearLoadedPlay();
    const QString count = in.next();
    if (!hasKey(count, QStringLiteral("Nr_seq   =")))
        return BodyResult::NoCount;
    const int sequences = number(count);
    // The five numbers and four texts come from version 5 on, and the four later texts only in
    // version 7, in the order playLines writes them.
    if (version >= 5) {
        int* numbers[] = {&info.Quality, &info.Nrplayers, &info.Nrballs, &info.Agegroup, &info.Hide};
        for (int* n : numbers)
            *n = number(in.next());
        QString* texts[] = {&info.Subcat1, &info.Subcat2, &info.Subcat3, &info.Createdby};
        for (QString* t : texts)
            *t = oneLine(value(in.next()));
    }
    if (version == 7) {
        QString* texts[] = {&info.Credate, &info.Moddate, &info.Drilltime, &info.Extra1};
        for (QString* t : texts)
            *t = oneLine(value(in.next()));
    }
    // The count is only believed as far as the file goes. The tables were
    // emptied: sequence k has drawing k, and nothing here walks the tables, so
    // a play reads in time in proportion to its size.
    TagInheritance tags;
    for (int k = 1; k <= sequences; ++k) {
        SequenceRow seq;
        seq.Sequence = k;
        seq.Drawingnr = k;
        tags.startDrawing();
        // An optional animation line, then the text's key line.
        const QString line = in.next();
        if (in.pastEnd())
            return BodyResult::Damaged;
        // When the Animation line is there, the next line is the Text key and is read past;
        // otherwise `line` was that key already. Either way, the collection starts on the text's
        // first line.
        if (hasKey(line, kAnimation)) {
            seq.Animationonly = value(line).trimmed().startsWith(QLatin1String("Yes"));
            in.next();
        }
        QString closing;
        // From version 5, the text ends at Focus and the focus ends at Nr_parts. Older files have
        // no focus, so their text runs to Nr_parts.
        if (version >= 5) {
            if (!collectExchangeText(in, {QStringLiteral("Focus    =")}, seq.Text, closing) ||
                !collectExchangeText(in, {QStringLiteral("Nr_parts =")}, seq.Focus, closing))
                return BodyResult::Damaged;
        } else if (!collectExchangeText(in, {QStringLiteral("Nr_parts =")}, seq.Text, closing)) {
            return BodyResult::Damaged;
        }
        if (version == 2)
            seq.Text = richFromPlain(seq.Text);
        const int parts = number(closing);
        if (version == 7)
            seq.Extra2 = oneLine(value(in.next()));
        const QString inSequence = " of sequence " + QString::number(k);
        noteCuts(cuts, seq, [](auto& row, auto&& visit) { forEachSequenceText(row, visit); }, inSequence);
        // The sequence row goes in before its parts are read. A version 2 part can still mark it
        // animation-only, which SetAnimationOnly below writes to the stored row.
        data.SequenceDataSet1.insert(seq);
        for (int j = 1; j <= parts; ++j) {
            // atEnd stops before a part that has no first line; pastEnd after the read catches a
            // part cut short inside its fields.
            if (in.atEnd())
                return BodyResult::Damaged;
            PartRow part = readExchangePart(in, version);
            if (in.pastEnd())
                return BodyResult::Damaged;
            part.Drawingnr = seq.Drawingnr;
            part.Partnr = j;
            noteCuts(cuts, part, [](auto& row, auto&& visit) { forEachPartText(row, visit); },
                     " of part " + QString::number(j) + inSequence);
            // Files before version 7 have no tag numbers, so tags derives one from the parts of
            // this drawing it has seen through added(). Version 7 keeps the file's own tag number.
            if (version < 7)
                part.tagnr = tags.tagFor(part);
            tags.added(part);
            // In version 2, a part with x2 of 999 marks its whole sequence animation-only.
            if (version == 2 && part.x2 == 999)
                seq.Animationonly = true;
            data.PartsDataset1.insert(part);
        }
        if (seq.Animationonly)
            data.SetAnimationOnly(k, true);
    }
    return BodyResult::Ok;
}

} // namespace tactivo::exchange

#include "rich_text_helpers.h"

namespace tactivo {

namespace {

const QString kEmptyParagraph = QStringLiteral("\r\n\\par ");

// One pass of remove_enter on `text` in place; whether it changed anything.
// In place, so that repeating it until nothing changes costs no more than
// the characters it removes.
bool trimEnd(QString& text)
{
    bool changed = false;
    while (text.endsWith(QLatin1String("\r\n"))) {
        text.chop(2);
        changed = true;
    }
    if (text.endsWith(QLatin1String(" }"))) {
        text.chop(1);
        qsizetype spaces = 0;
        while (text.endsWith(u' ')) {
            text.chop(1);
            ++spaces;
        }
        text += QLatin1String(" }");
        changed = changed || spaces > 1;
    }
    if (text.endsWith(u'}')) {
        text.chop(1);
        while (text.endsWith(kEmptyParagraph)) {
            text.chop(kEmptyParagraph.size());
            changed = true;
        }
        text += u'}';
    }
    return changed;
}

} // namespace

QString remove_blanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString remove_enter(QString text)
{
    trimEnd(text);
    return text;
}

QString replace_text2(QString text, const QString& search, const QString& replacement)
{
    const qsizetype first = search.isEmpty() ? -1 : text.indexOf(search);
    if (first < 0)
        return text;
    const bool rescan = replacement.size() < search.size();
    const QChar last = search.back();
    // Characters are moved to `out` one by one and an occurrence is replaced
    // as soon as `out` ends with it: the first occurrence to end is the first
    // to start, so this is the search from the start, without starting over.
    // A shortening replacement goes back in front of the unread text to be
    // read again; `pending` holds it in reverse.
    QString out = text.first(first);
    out.reserve(text.size());
    QString pending;
    qsizetype next = first;
    qsizetype barrier = 0;  // no occurrence may start before this in `out`
    while (!pending.isEmpty() || next < text.size()) {
        QChar c;
        if (!pending.isEmpty()) {
            c = pending.back();
            pending.chop(1);
        } else {
            c = text.at(next++);
        }
        out += c;
        if (c != last || out.size() - barrier < search.size() || !out.endsWith(search))
            continue;
        out.chop(search.size());
        if (rescan) {
            for (qsizetype i = replacement.size() - 1; i >= 0; --i)
                pending += replacement.at(i);
        } else {
            out += replacement;
            barrier = out.size();
        }
    }
    return out;
}

QString replace_text(QString text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    for (const QChar follower : {QChar(u'\\'), QChar(u' ')})
        text = replace_text2(text, search + follower, replacement + follower);
    return text;
}

QString bulletCleanup(QString rtf)
{
    for (int n = 0; n <= 20; ++n) {
        const QString item = QStringLiteral("{\\pntext\\f%1\\'B7\\tab}").arg(n);
        const std::pair<QString, QString> rules[] = {
            {item + QLatin1String("\\pard\\'b7\\tab"), QStringLiteral("\\pard")},
            {item + QLatin1String("\\pard"), QStringLiteral("\\pard")},
            {QStringLiteral("{\\pntext\\f%1\\'B7\\tab}}").arg(n), QStringLiteral("}")},
        };
        for (const auto& [search, replacement] : rules) {
            rtf = replace_text(rtf, search, replacement);
            rtf = replace_text2(rtf, search, replacement);
        }
    }
    return rtf;
}

QString shownSequenceText(const QString& stored)
{
    return remove_enter(bulletCleanup(stored));
}

QString storedSequenceText(const QString& editorRtf)
{
    QString text = bulletCleanup(editorRtf);
    while (trimEnd(text)) {
    }
    if (!text.isEmpty())
        text.chop(1);
    return text + QLatin1String("\\par\\pard }");
}

} // namespace tactivo

#include "rtf_text.h"

#include "text_codec.h"

namespace tactivo {

namespace {

// Destinations whose text is not part of the document.
bool skippedDestination(const QString& word)
{
    static const char* const kSkipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                           "footer", "listtable", "listoverridetable", "generator"};
    for (const char* s : kSkipped)
        if (word == QLatin1String(s))
            return true;
    return false;
}

} // namespace

QString rtfPlainText(const QString& rtf)
{
    if (!rtf.startsWith(QLatin1String("{\\rtf")))
        return rtf;
    QString out;
    // Per open group: whether its text is skipped.
    std::vector<bool> skip{false};
    int ucSkip = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            skip.push_back(skip.back());
            if (i + 2 < n && rtf.at(i + 1) == u'\\' && rtf.at(i + 2) == u'*')
                skip.back() = true;
            continue;
        }
        if (c == u'}') {
            if (skip.size() > 1)
                skip.pop_back();
            continue;
        }
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            if (ucSkip > 0) {
                --ucSkip;
                continue;
            }
            if (!skip.back())
                out += c;
            continue;
        }
        // A control word, symbol or escaped character.
        if (i + 1 >= n)
            break;
        const QChar next = rtf.at(i + 1);
        if (next == u'\\' || next == u'{' || next == u'}') {
            if (!skip.back())
                out += next;
            ++i;
            continue;
        }
        if (next == u'\'') {
            if (i + 3 < n) {
                bool ok = false;
                const int code = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok && !skip.back())
                    out += fromWindows1252(QByteArray(1, char(code)));
            }
            i += 3;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && rtf.at(j).isLetter())
            ++j;
        const QString word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf.at(k) == u'-' || rtf.at(k).isDigit())) {
            ++k;
            while (k < n && rtf.at(k).isDigit())
                ++k;
        }
        const QString param = rtf.mid(j, k - j);
        if (k < n && rtf.at(k) == u' ')
            ++k;
        i = k - 1;
        if (word.isEmpty())
            continue;
        if (skippedDestination(word)) {
            skip.back() = true;
        } else if (!skip.back()) {
            if (word == QLatin1String("par") || word == QLatin1String("line"))
                out += '\n';
            else if (word == QLatin1String("tab"))
                out += '\t';
            else if (word == QLatin1String("u")) {
                int code = param.toInt();
                if (code < 0)
                    code += 65536;
                out += QChar(char16_t(code));
                ucSkip = 1;
            }
        }
    }
    while (out.endsWith('\n'))
        out.chop(1);
    return out;
}

} // namespace tactivo

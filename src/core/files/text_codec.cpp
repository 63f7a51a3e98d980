#include "text_codec.h"

#include <QIODevice>

#include <algorithm>

namespace tactivo {

namespace {

// Windows-1252 characters of bytes 0x80..0x9F; undefined bytes keep their value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned c = *p;
        int more = 0;
        unsigned min = 0, code = 0;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *d++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

bool fitsWindows1252(const QString& text)
{
    for (const QChar c : text)
        if (windows1252Byte(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    char* d = out.data();
    for (const QChar c : text) {
        const int b = windows1252Byte(c.unicode());
        *d++ = char(b < 0 ? '?' : b);
    }
    return out;
}

QString decodeText(const QByteArray& bytes)
{
    if (QtPrivate::isAscii(QLatin1StringView(bytes)))
        return QString::fromLatin1(bytes);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromWindows1252(bytes);
}

bool readsAsUtf8(QIODevice& device)
{
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    for (;;) {
        const qsizetype kept = piece.size();
        piece.resize(kept + kPiece);
        const qint64 n = device.read(piece.data() + kept, kPiece);
        piece.resize(kept + std::max<qint64>(n, 0));
        if (n <= 0)
            return isValidUtf8(piece);  // what is left must be whole characters
        // A character cut by the piece's end waits for the next piece.
        qsizetype cut = piece.size();
        for (qsizetype back = 1; back <= 3 && back <= piece.size(); ++back) {
            const auto c = static_cast<unsigned char>(piece.at(piece.size() - back));
            if (c < 0x80)
                break;
            if (c >= 0xC0) {
                const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
                if (length > back)
                    cut = piece.size() - back;
                break;
            }
        }
        if (!isValidUtf8(QByteArray::fromRawData(piece.constData(), cut)))
            return false;
        piece.remove(0, cut);
    }
}

QByteArray encodeText(const QString& text)
{
    // Plain ASCII, as most plays are, is the same bytes in every form.
    if (QtPrivate::isAscii(QStringView(text)))
        return text.toLatin1();
    // Reading takes valid UTF-8 as UTF-8. Some Windows-1252 texts ("Ã©quipe")
    // happen to be valid UTF-8 too; they are written as UTF-8, so that every
    // text reads back as it was written.
    if (fitsWindows1252(text)) {
        const QByteArray bytes = toWindows1252(text);
        if (!isValidUtf8(bytes))
            return bytes;
        bool ascii = true;
        for (const char c : bytes)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            return bytes;
    }
    // The reader drops a byte-order mark at the start of a file; a text that
    // itself starts with U+FEFF gets one in front, so that its own survives.
    if (text.startsWith(QChar(0xFEFF)))
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return text.toUtf8();
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        if (nl < 0) {
            lines << text.mid(start);
            break;
        }
        qsizetype end = nl;
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines << text.mid(start, end - start);
        start = nl + 1;
    }
    return lines;
}

QString joinLines(const QStringList& lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace tactivo

#pragma once
// The Content-Disposition header of a mail's file part. A file name that is
// plain ASCII travels quoted as it is; any other goes in the form of RFC 2231
// (filename*=UTF-8''…, percent-encoded, in continued pieces), which mail
// programs read and prefer; a plain filename beside it would be taken first by
// some of them. Header-only:
// the mail module builds it without the rest of the core.

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace tactivo {

// The header's value: disposition ("attachment" when empty) and file name.
inline QByteArray contentDispositionValue(const QString& disposition, const QString& fileName)
{
    QByteArray out = disposition.isEmpty() ? QByteArray("attachment") : disposition.toLatin1();
    // Never a quote, a backslash or a control character in the header.
    QString name = fileName;
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'"' || c == u'\\'; });
    if (name.isEmpty())
        return out;
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return out + "; filename=\"" + name.toLatin1() + "\"";
    // RFC 2231 attribute characters go as they are, every other byte as %XX.
    static const QByteArray keep = "!#$&+-.^_`|~";
    QByteArray encoded;
    for (const char byte : name.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || keep.contains(char(b)))
            encoded += char(b);
        else
            encoded += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
    }
    // Pieces of at most 60 characters, never cutting a %XX apart.
    constexpr qsizetype kPiece = 60;
    int index = 0;
    for (qsizetype pos = 0; pos < encoded.size(); ++index) {
        qsizetype end = std::min(pos + kPiece, encoded.size());
        if (end < encoded.size()) {
            if (encoded.at(end - 1) == '%')
                end -= 1;
            else if (end >= 2 && encoded.at(end - 2) == '%')
                end -= 2;
        }
        out += "; filename*" + QByteArray::number(index) + "*=" + (index == 0 ? "UTF-8''" : "") +
               encoded.mid(pos, end - pos);
        pos = end;
    }
    return out;
}

} // namespace tactivo

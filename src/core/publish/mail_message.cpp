/*
 * Builds a mail's header lines. mailbox writes a name with its address, and encodedHeaderWord
 * turns text beyond printable ASCII into UTF-8 base64 encoded words. mailHeaderLines puts together
 * From, To, Cc, Subject, Date and Message-ID.
 */
#include "mail_message.h"

#include "mail_addresses.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace tactivo {

namespace {

bool plainAscii(const QString& text)
{
    // Control characters such as a tab count as not plain, so text holding one is encoded.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

QString mailbox(const QString& name, const QString& address)
{
    const QString shown = oneHeaderLine(name);
    if (shown.isEmpty())
        return "<" + address + ">";
    if (!plainAscii(shown))
        return encodedHeaderWord(shown) + " <" + address + ">";
    QString quoted = shown;
    // Backslashes are doubled before quotes are escaped, so the added escapes are not doubled: He
    // said "hi" -> "He said \"hi\"".
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "\"" + quoted + "\" <" + address + ">";
}

} // namespace

QString encodedHeaderWord(const QString& text)
{
    if (plainAscii(text))
        return text;
    // Encoded words are kept short, each a whole number of characters.
    QString out;
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + QString::fromLatin1(chunk.toUtf8().toBase64()) + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair moves as one character, so no word ends inside it.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QString character = pair ? text.mid(i, 2) : QString(text[i]);
        // 45 UTF-8 bytes give 60 base64 characters, a 72-character word with its "=?UTF-8?B?" and
        // "?=".
        if ((chunk + character).toUtf8().size() > 45)
            flush();
        chunk += character;
        if (pair)
            ++i;
    }
    flush();
    return out;
}

QStringList mailHeaderLines(const MailMessage& m)
{
    QStringList lines;
    lines << "From: " + mailbox(m.fromName, m.fromAddress);
    if (!m.to.isEmpty())
        lines << "To: " + m.to.join(", ");
    if (!m.cc.isEmpty())
        lines << "Cc: " + m.cc.join(", ");
    lines << "Subject: " + encodedHeaderWord(oneHeaderLine(m.subject));
    lines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    // Without an at sign indexOf gives -1, so the whole address becomes the domain; localhost is
    // used only when the address is empty or ends with "@".
    const QString domain = m.fromAddress.mid(m.fromAddress.indexOf('@') + 1);
    lines << QString("Message-ID: <%1.%2@%3>")
                 .arg(QDateTime::currentMSecsSinceEpoch())
                 .arg(QRandomGenerator::system()->generate64(), 0, 16)
                 .arg(domain.isEmpty() ? QStringLiteral("localhost") : domain);
    return lines;
}

} // namespace tactivo

#pragma once
// A mail as the program sends it: sender, recipients, subject, the coach's
// text, and the parts it carries (an attached file, or a page with its
// pictures as inline parts addressed by Content-ID).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tactivo {

struct MailPart {
    QString contentType;  // "application/pdf", "image/png", "text/html" …
    QString disposition;  // "attachment" or "inline"
    QString fileName;     // the name the receiver sees
    QString contentId;    // without the angle brackets; empty for none
    QByteArray data;
};

struct MailMessage {
    QString fromName, fromAddress;
    QStringList to, cc;
    QString subject;
    QString text;        // the coach's text: the body, or the plain twin of a page
    QString html;        // a page mail: the page, shown by the receiver's mail program
    QList<MailPart> parts;
    // A page mail: the text and the page are alternatives, the parts belong to the page.
    bool page() const { return !html.isEmpty(); }
};

// The mail's header lines (From, To, Cc, Subject, Date, Message-ID) as they are
// sent: names and subject on one line, non-ASCII text as encoded words.
QStringList mailHeaderLines(const MailMessage& message);

// A header word in ASCII: as it is when it is plain ASCII, else "=?UTF-8?B?…?=".
QString encodedHeaderWord(const QString& text);

} // namespace tactivo

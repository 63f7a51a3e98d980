#pragma once
// Sending a mail through the coach's SMTP server. Port 465 speaks TLS from the
// start; any other port switches to TLS when the server offers it. A password
// is only ever sent over TLS: with authentication on and no TLS to be had, the
// sending fails. Certificates are checked against the system's store.

#include "mail_message.h"

namespace tactivo {

struct SmtpServer {
    QString host;
    int port = 25;
    bool authenticate = false;
    QString user;
    QString caFile;  // certificates trusted besides the system's; empty for none
    int connectTimeoutSeconds = 30;
};

struct SmtpResult {
    bool sent = false;
    QString detail;  // why not, as the mail library says it (never the password)
};

// Sends `message`; `password` is used for this sending only and not kept.
SmtpResult SendSmtpMail(const MailMessage& message, const SmtpServer& server, const QString& password);

// The message the coach is shown when a mail cannot be sent.
QString mailFailureText();

} // namespace tactivo

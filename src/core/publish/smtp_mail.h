#pragma once
// Sending a mail through the coach's SMTP server. TLS from the start (implicit)
// or switched to when the server offers it (STARTTLS), as the settings say; by
// default port 465 speaks TLS from the start and any other port switches. A password
// is only ever sent over TLS: with authentication on and no TLS to be had, the
// sending fails. Certificates are checked against the system's store.

#include "mail_message.h"

namespace tactivo {

// How a connection comes to TLS.
enum class SmtpTls { ByPort, Implicit, StartTls };

// The setting's text ("implicit", "starttls", anything else by port) and back.
SmtpTls smtpTlsFromText(const QString& text);
QString smtpTlsText(SmtpTls tls);

struct SmtpServer {
    QString host;
    int port = 25;
    bool authenticate = false;
    QString user;
    QString caFile;  // certificates trusted besides the system's; empty for none
    int connectTimeoutSeconds = 30;
    SmtpTls tls = SmtpTls::ByPort;
    bool implicitTls() const { return tls == SmtpTls::Implicit || (tls == SmtpTls::ByPort && port == 465); }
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

/*
 * Converts the SMTP TLS mode to and from its setting text, and gives the coach's failure message.
 * SendSmtpMail looks up the mail module's entry point and hands it the message, its header lines,
 * the server and the password. The module itself fills in the result.
 */
#include "smtp_mail.h"
#include "mail_module.h"
#include "program_module.h"

namespace tactivo {

QString mailFailureText()
{
    return QStringLiteral("The program is unable to send this e-mail.\n\r\n\rPlease check your internet connection."
                          "\n\r\n\rAnd mail preferences under the options menu");
}

SmtpTls smtpTlsFromText(const QString& text)
{
    // Case and surrounding spaces are ignored, so " StartTLS " gives StartTls.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("implicit"))
        return SmtpTls::Implicit;
    if (t == QLatin1String("starttls"))
        return SmtpTls::StartTls;
    return SmtpTls::ByPort;
}

QString smtpTlsText(SmtpTls tls)
{
    switch (tls) {
    case SmtpTls::Implicit:
        return QStringLiteral("implicit");
    case SmtpTls::StartTls:
        return QStringLiteral("starttls");
    case SmtpTls::ByPort:
        break;
    }
    // ByPort becomes empty text, which smtpTlsFromText reads back as ByPort.
    return {};
}

SmtpResult SendSmtpMail(const MailMessage& message, const SmtpServer& server, const QString& password)
{
    SmtpResult result;
    const auto sendThroughModule = reinterpret_cast<SendThroughSmtp>(programModuleEntry(kMailModule, kMailModuleEntry, &result.detail));
    // When the module cannot be loaded, `sent` stays false and `detail` holds the loader's reason.
    if (sendThroughModule)
        sendThroughModule(message, mailHeaderLines(message), server, password, &result);
    return result;
}

} // namespace tactivo

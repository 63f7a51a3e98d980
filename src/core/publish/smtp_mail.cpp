#include "smtp_mail.h"
#include "mail_module.h"
#include "program_module.h"

namespace tactivo {

QString mailFailureText()
{
    return QStringLiteral("The program is unable to send this e-mail.\n\r\n\rPlease check your internet connection."
                          "\n\r\n\rAnd mail preferences under the options menu");
}

SmtpResult SendSmtpMail(const MailMessage& message, const SmtpServer& server, const QString& password)
{
    SmtpResult result;
    const auto sendThroughModule = reinterpret_cast<SendThroughSmtp>(programModuleEntry(kMailModule, kMailModuleEntry, &result.detail));
    if (sendThroughModule)
        sendThroughModule(message, mailHeaderLines(message), server, password, &result);
    return result;
}

} // namespace tactivo

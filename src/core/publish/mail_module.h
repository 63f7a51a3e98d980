#pragma once
// What the mail module offers: one sending through an SMTP server (libcurl's
// client). The module is loaded on first use; see program_module.h.

#include "smtp_mail.h"

namespace tactivo {

// Sends `message` with the header lines given (From, To, Subject …, made by
// the program) and fills `result`.
using SendThroughSmtp = void (*)(const MailMessage& message, const QStringList& headerLines, const SmtpServer& server,
                                 const QString& password, SmtpResult* result);
inline constexpr char kMailModule[] = "libtactivo_mail.so";
inline constexpr char kMailModuleEntry[] = "tactivo_send_smtp";

} // namespace tactivo

#pragma once
// The desktop's own mail program: whether one is registered for "mailto:", and
// handing it a file to attach to a new mail the coach completes there.

#include <QString>
#include <functional>

namespace tactivo {

// True when xdg-email is there and a program handles "mailto:" links. Asked
// once per run: the answer does not change while the program runs.
bool mailProgramRegistered();

// Opens a new mail with `subject` and the file attached; false when the mail
// program cannot be started.
using MailHandOver = std::function<bool(const QString& subject, const QString& file)>;
bool handToMailProgram(const QString& subject, const QString& file);

} // namespace tactivo

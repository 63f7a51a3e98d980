/*
 * Reduces names to control form: upper case, with only digits and A to Z kept. The login name
 * comes from the effective user's password entry, else from USER.
 */
#include "system_names.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace tactivo {

QString controlName(const QString& raw)
{
    QString out;
    for (const QChar c : raw.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            out += c;
    // Example: "é-" loses both characters and becomes "X".
    if (out.isEmpty())
        out = "X";
    out.truncate(255);
    return out;
}

QString loginName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return controlName(QString::fromLocal8Bit(pw->pw_name));
    return controlName(qEnvironmentVariable("USER"));
}

QString computerName()
{
    return controlName(QSysInfo::machineHostName());
}

} // namespace tactivo

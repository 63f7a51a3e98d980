/*
 * Turns a typed To or Cc field into checked addresses. checkAddressField trims the field, lets
 * expandgroups replace address-book group names by their members, strips every space, and lets
 * removeDuplicates drop repeats. It then splits the field on ";" and checks the two halves of each
 * entry with mailboxProblem and domainProblem, stopping at the first problem. oneHeaderLine
 * flattens any text meant for a single header line.
 */
#include "mail_addresses.h"

#include "../store/address_book.h"

#include <QRegularExpression>

namespace tactivo {

namespace {

// ASCII only: an accented letter such as "é" is refused in both halves of an address.
bool asciiLetterOrDigit(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool mailboxStart(QChar c)
{
    return asciiLetterOrDigit(c) || c == '+' || c == '.' || c == '\\' || c == '_';
}

// The entries of a field; empty ones (";;", a ";" at the end) are no entries.
QStringList entriesOf(const QString& field)
{
    QStringList entries;
    for (const QString& entry : field.split(';'))
        if (!entry.trimmed().isEmpty())
            entries << entry;
    return entries;
}

} // namespace

QString expandgroups(const QString& field, const TData1& data)
{
    QString result;
    for (const QString& entry : entriesOf(field)) {
        if (entry.contains('@')) {
            result += entry + ";";
            continue;
        }
        QString name = entry;
        // Stars are removed while more than two characters remain: "**ab" -> "ab", but "*a" stays
        // as it is.
        while (name.startsWith('*') && name.size() > 2)
            name.remove(0, 1);
        bool found = false;
        const QStringList members = MailGroupMembers(data, name, &found);
        if (!found) {
            // An entry naming no group stays as typed, stars included.
            result += entry + ";";
            continue;
        }
        for (const QString& member : members)
            result += member + ";";
    }
    return result;
}

QString removeDuplicates(const QString& field)
{
    QStringList kept;
    for (const QString& entry : entriesOf(field)) {
        bool seen = false;
        for (const QString& k : kept)
            seen = seen || k.compare(entry, Qt::CaseInsensitive) == 0;
        if (!seen)
            kept << entry;
    }
    QString result;
    for (const QString& k : kept)
        result += k + ";";
    return result;
}

QString mailboxProblem(const QString& mailbox)
{
    if (mailbox.isEmpty())
        return "No name given";
    QString problem;
    if (!mailboxStart(mailbox.front()))
        problem = "First character is invalid";
    // A bad character anywhere replaces the first-character message, so "-a" reports its first
    // character but "-a!" the character found.
    for (const QChar c : mailbox)
        if (!mailboxStart(c) && c != '-')
            problem = "Illigal character found";
    return problem;
}

QString domainProblem(const QString& domain)
{
    if (domain.isEmpty())
        return "No name given";
    if (!asciiLetterOrDigit(domain.front()))
        return "First character is invalid";
    if (!domain.contains('.'))
        return "No . found";
    // Each dot must be followed by a letter or digit: "a..b", "a.-b" and "a.b." fail, "club.org"
    // passes; a leading dot already failed the first-character check.
    for (qsizetype i = 0; i < domain.size(); ++i)
        if (domain[i] == '.' && (i + 1 >= domain.size() || !asciiLetterOrDigit(domain[i + 1])))
            return "Illigal character after a . ";
    for (const QChar c : domain)
        if (!asciiLetterOrDigit(c) && c != '-' && c != '.')
            return "Illigal character found";
    return {};
}

AddressFieldCheck checkAddressField(const QString& text, bool cc, const TData1& data)
{
    AddressFieldCheck check;
    // Spaces go after expansion but before removeDuplicates, so "a@x; a@x" collapses to one
    // address.
    QString field = expandgroups(text.trimmed(), data);
    field.remove(' ');
    field = removeDuplicates(field);
    // The cleaned field is kept even when a problem is found; addresses then hold only the entries
    // checked before it.
    check.field = field;
    const QString prefix = cc ? "CC:" : "";
    const QStringList entries = entriesOf(field);
    if (entries.isEmpty()) {
        check.problem = "No e-mail address";
        return check;
    }
    for (const QString& entry : entries) {
        // The first at sign splits the entry: "a@b@c" has the domain "b@c", which fails on its
        // "@".
        const qsizetype at = entry.indexOf('@');
        if (at < 0) {
            check.problem = cc ? "No @ found in CC:e-mail address" : "No @ found in e-mail address";
            return check;
        }
        if (const QString why = mailboxProblem(entry.left(at)); !why.isEmpty()) {
            check.problem = prefix + "E-mail address before a @ is not correct: " + why;
            return check;
        }
        if (const QString why = domainProblem(entry.mid(at + 1)); !why.isEmpty()) {
            check.problem = prefix + "E-mail address after a @ is not correct: " + why;
            return check;
        }
        check.addresses << entry;
    }
    return check;
}

QString oneHeaderLine(const QString& text)
{
    // A line break (CR LF, a lone CR or LF, or another control character) is one space.
    static const QRegularExpression breaks(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}\\x{2028}\\x{2029}]+"));
    // Each run of such characters becomes one space: "a\r\nb" -> "a b"; U+2028 and U+2029 are the
    // Unicode line and paragraph separators.
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

} // namespace tactivo

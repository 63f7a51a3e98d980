#pragma once
// The address fields of a mail: group names expanded into their members,
// spaces and repeated addresses removed, and every address checked before
// anything is sent.

#include <QString>
#include <QStringList>

namespace tactivo {

class TData1;

// Each ";"-separated entry without an at sign that names an address-book group
// (leading "*" removed, any letter case) becomes the group's addresses; every
// entry ends with ";".
QString expandgroups(const QString& field, const TData1& data);

// Keeps the first of entries that differ only in letter case.
QString removeDuplicates(const QString& field);

// Why the part before the at sign is not a mailbox, or nothing when it is.
QString mailboxProblem(const QString& mailbox);
// Why the part after the at sign is not a domain, or nothing when it is.
QString domainProblem(const QString& domain);

struct AddressFieldCheck {
    QString field;     // the field as it is written back: expanded, without spaces and repeats
    QString problem;   // the message for the coach; empty when every address is sound
    QStringList addresses;
};

// The checks of a "To:" (`cc` false) or "Cc:" field, with the messages the
// coach is shown. An address never carries a line break into a mail header:
// a line break is not a character any address may hold.
AddressFieldCheck checkAddressField(const QString& text, bool cc, const TData1& data);

// A text for a single-line mail header: line breaks and other control
// characters become spaces, the ends trimmed.
QString oneHeaderLine(const QString& text);

} // namespace tactivo

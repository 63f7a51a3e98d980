#pragma once
// The coach's address book: e-mail addresses with names and the groups they
// belong to, kept in slots of the settings table ("Group" 0–15, and "First",
// "Last", "Befor", "After" 0–999).

#include <QList>
#include <QString>

namespace tactivo {

class TData1;

struct MailGroup {
    int slot = 0;      // "Group" + slot
    QString name;
    int bit = 0;       // the group's bit in an address's mask (0–31)
    quint32 mask() const { return quint32(1) << (bit & 31); }
};

struct MailAddress {
    int slot = 0;      // "First"/"Last"/"Befor"/"After" + slot
    QString first, last;
    QString mailbox, domain;
    quint32 groups = 0;  // the masks of the groups the address belongs to
    QString address() const { return mailbox + "@" + domain; }
    // "First Last, a@b.c", or the address alone when there are no names.
    QString display() const;
};

inline constexpr int kMailGroupSlots = 16;
inline constexpr int kMailAddressSlots = 1000;

// Groups by name and addresses by what the windows show of them, as a coach
// reads a list: letter case aside.
void SortByName(QList<MailGroup>& groups);
void SortByName(QList<MailAddress>& addresses);

// The groups in use, by slot.
QList<MailGroup> LoadMailGroups(const TData1& data);
// The addresses in use (a domain is stored and the slot is marked), by slot.
QList<MailAddress> LoadMailAddresses(const TData1& data);

// The lowest free slot, or -1 when the book is full.
int FreeGroupSlot(const TData1& data);
int FreeAddressSlot(const TData1& data);

// Stores the group in its slot, in use, with its bit.
void StoreMailGroup(TData1& data, const MailGroup& group);
void DeleteMailGroup(TData1& data, int slot);
// Stores the address's four rows in its slot.
void StoreMailAddress(TData1& data, const MailAddress& address);
void DeleteMailAddress(TData1& data, int slot);

// The whole book, as a window holds it while the coach edits it.
struct MailBook {
    QList<MailGroup> groups;
    QList<MailAddress> addresses;
};
MailBook LoadMailBook(const TData1& data);

// Writes only the address's group mask to its "Befor" row.
void StoreMailAddressGroups(TData1& data, const MailAddress& address);
// Takes `mask` out of the group mask of every stored address.
void RemoveMailGroupMask(TData1& data, quint32 mask);

// The addresses of the group named `name` (any letter case), each "mailbox@domain";
// nothing when no group has that name. Addresses without a domain are left out.
QStringList MailGroupMembers(const TData1& data, const QString& name, bool* found = nullptr);

} // namespace tactivo

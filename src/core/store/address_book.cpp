/*
 * Stores mail groups and addresses as numbered parameter slots in TData1, with each key made of a
 * word plus a slot number. A group slot holds its name, an in-use flag and a bit index. An address
 * slot spreads over four keys: the names, the mailbox with a bitmask of group bits, and the
 * domain, which carries the in-use flag. Membership is a bit shared between the group's index and
 * each address's mask, so writing and clearing both must keep the same bit numbering.
 */
#include "address_book.h"

#include "data1.h"

#include <algorithm>

namespace tactivo {

namespace {

// For example, "Group" and 3 give "Group3".
QString slotKey(const char* word, int slot)
{
    return QString::fromLatin1(word) + QString::number(slot);
}

} // namespace

QString MailAddress::display() const
{
    QString names = first;
    if (!last.isEmpty())
        names += " " + last;
    // With no names at all the display is just the address, with no leading comma.
    if (first.isEmpty() && last.isEmpty())
        return address();
    return names + ", " + address();
}

QList<MailGroup> LoadMailGroups(const TData1& data)
{
    QList<MailGroup> groups;
    for (int g = 0; g < kMailGroupSlots; ++g) {
        const ParamValue v = data.GetParam(slotKey("Group", g));
        if (v.flag && !v.text.isEmpty())
            groups << MailGroup{g, v.text, v.number & 31};
    }
    return groups;
}

QList<MailAddress> LoadMailAddresses(const TData1& data)
{
    QList<MailAddress> addresses;
    for (int n = 0; n < kMailAddressSlots; ++n) {
        const ParamValue after = data.GetParam(slotKey("After", n));
        // An address slot is in use only when the "After" key has both text and the flag set; the
        // other keys are read without checks.
        if (after.text.isEmpty() || !after.flag)
            continue;
        const ParamValue before = data.GetParam(slotKey("Befor", n));
        addresses << MailAddress{n, data.GetParam(slotKey("First", n)).text, data.GetParam(slotKey("Last", n)).text,
                                 before.text, after.text, quint32(before.number)};
    }
    return addresses;
}

int FreeGroupSlot(const TData1& data)
{
    for (int g = 0; g < kMailGroupSlots; ++g) {
        const ParamValue v = data.GetParam(slotKey("Group", g));
        // The first slot that LoadMailGroups would skip, or -1 when every slot is taken.
        if (!v.flag || v.text.isEmpty())
            return g;
    }
    return -1;
}

int FreeAddressSlot(const TData1& data)
{
    for (int n = 0; n < kMailAddressSlots; ++n) {
        const ParamValue v = data.GetParam(slotKey("After", n));
        if (v.text.isEmpty() || !v.flag)
            return n;
    }
    return -1;
}

void StoreMailGroup(TData1& data, const MailGroup& group)
{
    data.SetParam(slotKey("Group", group.slot), group.name, true, group.bit);
}

void DeleteMailGroup(TData1& data, int slot)
{
    data.DeleteParam(slotKey("Group", slot));
}

void StoreMailAddress(TData1& data, const MailAddress& a)
{
    // Only the "After" key gets the flag that marks the slot in use; the group bitmask goes in the
    // number of the "Befor" key.
    data.SetParam(slotKey("First", a.slot), a.first, false, 0);
    data.SetParam(slotKey("Last", a.slot), a.last, false, 0);
    data.SetParam(slotKey("Befor", a.slot), a.mailbox, false, int(a.groups));
    data.SetParam(slotKey("After", a.slot), a.domain, true, 0);
}

void DeleteMailAddress(TData1& data, int slot)
{
    // Deleting all four keys makes the slot read as free to FreeAddressSlot.
    for (const char* word : {"First", "Last", "Befor", "After"})
        data.DeleteParam(slotKey(word, slot));
}

MailBook LoadMailBook(const TData1& data)
{
    return {LoadMailGroups(data), LoadMailAddresses(data)};
}

void StoreMailAddressGroups(TData1& data, const MailAddress& address)
{
    const QString key = slotKey("Befor", address.slot);
    const ParamValue before = data.GetParam(key);
    // Rewrites only the mailbox and the group mask, and keeps the flag the key already had.
    data.SetParam(key, address.mailbox, before.flag, int(address.groups));
}

void RemoveMailGroupMask(TData1& data, quint32 mask)
{
    for (int n = 0; n < kMailAddressSlots; ++n) {
        const QString key = slotKey("Befor", n);
        const ParamValue before = data.GetParam(key);
        // Clears the masked bits in each address: groups 0b1010 with mask 0b0010 become 0b1000.
        // Addresses with none of those bits are not rewritten.
        if (quint32(before.number) & mask)
            data.SetParam(key, before.text, before.flag, int(quint32(before.number) & ~mask));
    }
}

QStringList MailGroupMembers(const TData1& data, const QString& name, bool* found)
{
    if (found)
        *found = false;
    const QString wanted = name.trimmed().toLower();
    // The last group slot wins, as the groups are looked at from the top down.
    for (int g = kMailGroupSlots - 1; g >= 0; --g) {
        const ParamValue v = data.GetParam(slotKey("Group", g));
        // Names match after trimming and ignoring case.
        if (v.text.isEmpty() || v.text.trimmed().toLower() != wanted)
            continue;
        if (found)
            *found = true;
        // The stored bit index becomes a one-bit mask: index 3 gives mask 8.
        const quint32 mask = quint32(1) << (v.number & 31);
        QStringList members;
        for (int n = 0; n < kMailAddressSlots; ++n) {
            const ParamValue before = data.GetParam(slotKey("Befor", n));
            const ParamValue after = data.GetParam(slotKey("After", n));
            // A member is written as mailbox@domain; slots with an empty domain are left out.
            // found is already true, even if no address carries the bit.
            if ((quint32(before.number) & mask) && !after.text.isEmpty())
                members << before.text + "@" + after.text;
        }
        return members;
    }
    return {};
}

void SortByName(QList<MailGroup>& groups)
{
    // Sorts without regard to case; std::sort is not stable, so the order of groups with equal
    // names is unspecified.
    std::sort(groups.begin(), groups.end(), [](const MailGroup& a, const MailGroup& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

void SortByName(QList<MailAddress>& addresses)
{
    // Sorts by the display text, that is names first, then the address.
    std::sort(addresses.begin(), addresses.end(), [](const MailAddress& a, const MailAddress& b) {
        return a.display().compare(b.display(), Qt::CaseInsensitive) < 0;
    });
}

} // namespace tactivo

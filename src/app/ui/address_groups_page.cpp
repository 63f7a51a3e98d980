/*
 * Edits the mail groups of the address book it is given: a combo of groups sorted by name, a name
 * field, and a checklist of every address that marks the members of the current group. Membership
 * is a group's mask bit in an address's groups field, and checking an item changes that bit only
 * in memory. Adding, renaming and deleting a group store the change at once through the store
 * functions. filling_ guards both widgets while they are rebuilt, so changes made by the code are
 * not taken as user edits. Renames and deletions are signalled with the group's names.
 */
#include "address_groups_page.h"

#include "store/data1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace tactivo {

AddressGroupsPage::AddressGroupsPage(TData1& data, FrontEnd& front, MailBook& book, QWidget* parent)
    : QWidget(parent), data_(data), front_(front), book_(book)
{
    auto* grid = new QGridLayout(this);
    groups_ = new QComboBox(this);
    groups_->setObjectName("groups");
    auto* groupLabel = new QLabel("Group:", this);
    groupLabel->setBuddy(groups_);
    grid->addWidget(groupLabel, 0, 0);
    grid->addWidget(groups_, 0, 1);

    name_ = new QLineEdit(this);
    name_->setObjectName("groupName");
    // A group name is one word: typed into a mail field it must stay one entry.
    name_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{Nd}]*")), name_));
    auto* nameLabel = new QLabel("Name:", this);
    nameLabel->setBuddy(name_);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(name_, 1, 1);

    members_ = new QListWidget(this);
    members_->setObjectName("members");
    grid->addWidget(members_, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    const std::tuple<QPushButton**, const char*, const char*, void (AddressGroupsPage::*)()> made[] = {
        {&new_, "newGroup", "New", &AddressGroupsPage::newGroup},
        {&add_, "addGroup", "Add", &AddressGroupsPage::addGroup},
        {&update_, "updateGroup", "Update", &AddressGroupsPage::updateGroup},
        {&clear_, "clearGroup", "Clear", &AddressGroupsPage::clearGroup},
        {&reset_, "resetGroups", "Reset", &AddressGroupsPage::resetBook},
        {&delete_, "deleteGroup", "Delete", &AddressGroupsPage::deleteGroup},
    };
    for (const auto& [button, name, caption, slot] : made) {
        *button = new QPushButton(caption, this);
        (*button)->setObjectName(name);
        (*button)->setAutoDefault(false);
        connect(*button, &QPushButton::clicked, this, slot);
        buttons->addWidget(*button);
    }
    grid->addLayout(buttons, 3, 0, 1, 2);

    // A chosen group shows its name and members; while refresh rebuilds the combo the handler does
    // nothing.
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_)
            return;
        const MailGroup* group = currentGroup();
        name_->setText(group ? group->name : QString());
        showMembers();
    });
    connect(members_, &QListWidget::itemChanged, this, &AddressGroupsPage::memberChecked);
}

MailGroup* AddressGroupsPage::groupBySlot(int slot)
{
    for (MailGroup& g : book_.groups)
        if (g.slot == slot)
            return &g;
    return nullptr;
}

const MailGroup* AddressGroupsPage::currentGroup() const
{
    if (groups_->currentIndex() < 0)
        return nullptr;
    // Each combo item holds its group's slot as data; const_cast only reaches the non-const
    // lookup, and the result goes back out as const.
    return const_cast<AddressGroupsPage*>(this)->groupBySlot(groups_->currentData().toInt());
}

bool AddressGroupsPage::bitShared(const MailGroup& group) const
{
    // True when another group has the same mask; clearing that bit would then strip the other
    // group's members too.
    return std::any_of(book_.groups.begin(), book_.groups.end(),
                       [&](const MailGroup& g) { return g.slot != group.slot && g.mask() == group.mask(); });
}

bool AddressGroupsPage::nameTaken(const QString& name, int exceptSlot) const
{
    return std::any_of(book_.groups.begin(), book_.groups.end(), [&](const MailGroup& g) {
        // Names compare without regard to case; exceptSlot lets a renamed group keep its own name.
        return g.slot != exceptSlot && g.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void AddressGroupsPage::refresh()
{
    // The current group is remembered by slot, so it stays current after the re-sort, e.g. after a
    // rename moves it.
    const int keep = groups_->currentIndex() >= 0 ? groups_->currentData().toInt() : -1;
    QList<MailGroup> sorted = book_.groups;
    SortByName(sorted);
    filling_ = true;
    groups_->clear();
    for (const MailGroup& g : sorted)
        groups_->addItem(g.name, g.slot);
    const int row = groups_->findData(keep);
    // If it is gone, the first group becomes current, or none when there are no groups.
    groups_->setCurrentIndex(row >= 0 ? row : groups_->count() > 0 ? 0 : -1);
    filling_ = false;
    // The handler skipped all this while filling_ was set, so the name and members are shown here
    // once.
    const MailGroup* group = currentGroup();
    name_->setText(group ? group->name : QString());
    showMembers();
}

void AddressGroupsPage::selectGroup(const QString& name)
{
    for (int i = 0; i < groups_->count(); ++i)
        if (groups_->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            groups_->setCurrentIndex(i);
}

void AddressGroupsPage::clearName()
{
    name_->clear();
}

void AddressGroupsPage::showMembers()
{
    const MailGroup* group = currentGroup();
    QList<MailAddress> sorted = book_.addresses;
    SortByName(sorted);
    filling_ = true;
    members_->clear();
    for (const MailAddress& a : sorted) {
        auto* item = new QListWidgetItem(a.display(), members_);
        item->setData(Qt::UserRole, a.slot);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An address counts as a member when its groups field shares any bit with the group's
        // mask.
        item->setCheckState(group && (a.groups & group->mask()) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    // Without a group the checklist is disabled, since a check would have no group to change.
    members_->setEnabled(group != nullptr);
    enableButtons();
}

void AddressGroupsPage::memberChecked(QListWidgetItem* item)
{
    const MailGroup* group = currentGroup();
    // filling_ blocks the itemChanged signals that the setCheckState calls in showMembers raise.
    if (filling_ || !group)
        return;
    const int slot = item->data(Qt::UserRole).toInt();
    for (MailAddress& a : book_.addresses) {
        if (a.slot != slot)
            continue;
        // Only the in-memory bits change; nothing is stored here.
        if (item->checkState() == Qt::Checked)
            a.groups |= group->mask();
        else
            a.groups &= ~group->mask();
    }
}

void AddressGroupsPage::enableButtons()
{
    // New and Add stay enabled only while there are fewer groups than kMailGroupSlots.
    const bool room = book_.groups.size() < kMailGroupSlots;
    const bool chosen = currentGroup() != nullptr;
    new_->setEnabled(room);
    add_->setEnabled(room);
    update_->setEnabled(chosen);
    clear_->setEnabled(chosen);
    delete_->setEnabled(chosen);
}

void AddressGroupsPage::newGroup()
{
    name_->clear();
    name_->setFocus();
}

void AddressGroupsPage::addGroup()
{
    const QString name = name_->text().trimmed();
    // Empty and duplicate names are refused with a message and focus back on the field; without a
    // free slot no group is added.
    if (name.isEmpty()) {
        front_.information("An empty group name is not allowed.");
        return name_->setFocus();
    }
    if (nameTaken(name, -1)) {
        front_.information("Group " + name + " already exists.");
        return name_->setFocus();
    }
    const int slot = FreeGroupSlot(data_);
    if (slot < 0)
        return;
    const MailGroup group{slot, name, slot};
    // A new group starts without members, whatever an earlier owner of its bit left behind.
    if (!bitShared(group)) {
        // Both the stored rows and the in-memory book lose the bit, unless another group still
        // uses the same mask.
        RemoveMailGroupMask(data_, group.mask());
        for (MailAddress& a : book_.addresses)
            a.groups &= ~group.mask();
    }
    StoreMailGroup(data_, group);
    book_.groups << group;
    refresh();
    // refresh keeps the previously current group, so the new one is made current afterwards.
    groups_->setCurrentIndex(groups_->findData(slot));
}

void AddressGroupsPage::updateGroup()
{
    // currentGroup returns const, so the same group is fetched again through the non-const lookup
    // to rename it.
    MailGroup* group = currentGroup() ? groupBySlot(currentGroup()->slot) : nullptr;
    if (!group)
        return;
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        front_.information("An empty group name is not allowed.");
        return name_->setFocus();
    }
    if (nameTaken(name, group->slot)) {
        front_.information("A group " + name + " already exists.\rNo changes will be made.");
        return name_->setFocus();
    }
    const QString oldName = group->name;
    group->name = name;
    StoreMailGroup(data_, *group);
    refresh();
    // The signal goes out after the store and the combo are updated, carrying the old name as
    // entries still spell it.
    emit groupRenamed(oldName, name);
}

void AddressGroupsPage::clearGroup()
{
    const MailGroup* group = currentGroup();
    if (!group)
        return;
    // The bits are cleared only in memory, and the checklist then shows no members.
    for (MailAddress& a : book_.addresses)
        a.groups &= ~group->mask();
    showMembers();
}

void AddressGroupsPage::resetBook()
{
    // Reloading the stored book drops every membership change that has not been saved.
    book_ = LoadMailBook(data_);
    refresh();
}

void AddressGroupsPage::deleteGroup()
{
    const MailGroup* chosen = currentGroup();
    if (!chosen)
        return;
    // The copy is needed because removing the group below destroys the element chosen points to.
    const MailGroup group = *chosen;
    if (!front_.ask(MessageKind::Confirmation, "This will delete the e-mail group\r" + group.name + ".\rAre you sure?"))
        return;
    // The members stay in the book; the stored rows lose the group at once, so
    // that no later group of the same slot finds them as its members.
    if (!bitShared(group)) {
        for (MailAddress& a : book_.addresses)
            a.groups &= ~group.mask();
        RemoveMailGroupMask(data_, group.mask());
    }
    DeleteMailGroup(data_, group.slot);
    book_.groups.removeIf([&](const MailGroup& g) { return g.slot == group.slot; });
    refresh();
    // The signal is emitted last, with the name the group had.
    emit groupDeleted(group.name);
}

} // namespace tactivo

/*
 * Runs the picker behind a mail's address field: it matches the field's text against the stored
 * address book, lists the groups with members and every address as checkable items, and rebuilds
 * the field from what is checked. Address edits on the Select page are stored at once. Group
 * memberships are written by SaveEmailValues when Edit Groups is left or OK is pressed there.
 * chosen_ keeps the checked keys across list rebuilds, and filling_ stops check changes made by
 * the code from rewriting it. Each non-spontaneous show reloads the book and starts again from the
 * text given to setFieldText.
 */
#include "address_book_window.h"

#include "address_groups_page.h"
#include "publish/mail_addresses.h"
#include "store/data1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tactivo {

namespace {

// These are tab indices in the order the constructor adds the pages.
constexpr int kSelectPage = 0, kGroupsPage = 1;
// An entry's text in the mail field: the full address, or "* " + group name.
constexpr int kKeyRole = Qt::UserRole;
// The address's slot; -1 for a group.
constexpr int kSlotRole = Qt::UserRole + 1;

// The same prefix marks a group in the list keys, in chosen_ and in the text written back to the
// field.
const QString kGroupMark = QStringLiteral("* ");

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only a group with members is offered for picking.
bool hasMembers(const MailBook& book, const MailGroup& group)
{
    // A group has members when any address has a bit of the group's mask set in its groups field.
    return std::any_of(book.addresses.begin(), book.addresses.end(),
                       [&](const MailAddress& a) { return a.groups & group.mask(); });
}

QString fieldOf(const QStringList& entries)
{
    // Every entry is followed by a semicolon, the last one too, so {"a", "b"} gives "a;b;" and an
    // empty list gives an empty string.
    QString field;
    for (const QString& e : entries)
        field += e + ";";
    return field;
}

} // namespace

TForm13::TForm13(TData1& data, FrontEnd& front, HelpOpener help, QWidget* parent)
    : QDialog(parent), data_(data), front_(front), help_(std::move(help))
{
    setWindowTitle("Select addresses");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    layout->addWidget(pages_);

    auto* select = new QWidget(pages_);
    auto* grid = new QGridLayout(select);
    list_ = new QListWidget(select);
    list_->setObjectName("addresses");
    const std::tuple<QLineEdit**, const char*, const char*> fields[] = {
        {&first_, "firstName", "First name:"}, {&last_, "lastName", "Last name:"}, {&email_, "email", "E-mail:"}};
    int row = 0;
    // Each field takes two rows of column 1, its label above the edit, so row ends at 6 after the
    // three fields.
    for (const auto& [edit, name, caption] : fields) {
        *edit = new QLineEdit(select);
        (*edit)->setObjectName(name);
        auto* label = new QLabel(caption, select);
        label->setBuddy(*edit);
        grid->addWidget(label, row++, 1);
        grid->addWidget(*edit, row++, 1);
    }
    auto* addressButtons = new QHBoxLayout;
    const std::tuple<QPushButton**, const char*, const char*, void (TForm13::*)()> made[] = {
        {&new_, "newAddress", "New", &TForm13::newAddress},
        {&add_, "addAddress", "Add", &TForm13::addAddress},
        {&update_, "updateAddress", "Update", &TForm13::updateAddress},
        {&delete_, "deleteAddress", "Delete", &TForm13::deleteAddress},
    };
    for (const auto& [button, name, caption, slot] : made) {
        *button = new QPushButton(caption, select);
        (*button)->setObjectName(name);
        (*button)->setAutoDefault(false);
        connect(*button, &QPushButton::clicked, this, slot);
        addressButtons->addWidget(*button);
    }
    grid->addLayout(addressButtons, row++, 1);
    grid->setRowStretch(row, 1);
    // The buttons take row 6 and the stretch row 7, so the list spans rows 0 to 7 of column 0
    // beside all of them.
    grid->addWidget(list_, 0, 0, row + 1, 1);
    grid->setColumnStretch(0, 1);
    pages_->addTab(select, "Select");

    // The page gets book_ before any load; FormShow refreshes it after each reload of the book.
    groupsPage_ = new AddressGroupsPage(data_, front_, book_, pages_);
    pages_->addTab(groupsPage_, "Edit Groups");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cancel");
    auto* helpButton = new QPushButton("&Help", this);
    helpButton->setObjectName("help");
    for (QPushButton* b : {ok, cancel, helpButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TForm13::accept);
    connect(cancel, &QPushButton::clicked, this, &TForm13::reject);
    connect(helpButton, &QPushButton::clicked, this, &TForm13::openHelp);

    connect(list_, &QListWidget::itemChanged, this, [this] {
        // Only user clicks rebuild chosen_; during a fill it would be rebuilt from a half-filled
        // list and lose entries.
        if (!filling_)
            recomputeChosen();
    });
    connect(list_, &QListWidget::currentItemChanged, this, &TForm13::itemChosen);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A group item (slot -1) opens Edit Groups on double-click, and pageChanged then selects
        // that group there.
        if (item->data(kSlotRole).toInt() < 0)
            pages_->setCurrentIndex(kGroupsPage);
    });
    connect(email_, &QLineEdit::textChanged, this, &TForm13::enableButtons);
    connect(pages_, &QTabWidget::currentChanged, this, &TForm13::pageChanged);
    connect(groupsPage_, &AddressGroupsPage::groupRenamed, this, [this](const QString& oldName, const QString& newName) {
        // A checked group stays checked under its new name; names compare without regard to case.
        for (QString& entry : chosen_)
            if (sameIgnoringCase(entry, kGroupMark + oldName))
                entry = kGroupMark + newName;
    });
    connect(groupsPage_, &AddressGroupsPage::groupDeleted, this, [this](const QString& name) {
        // A deleted group drops out of the checked entries, so it cannot come back into the field.
        chosen_.removeIf([&](const QString& entry) { return sameIgnoringCase(entry, kGroupMark + name); });
    });
    resize(620, 420);
}

void TForm13::setFieldText(const QString& text)
{
    // result_ is set too, so fieldText returns the trimmed text even before the dialog has closed.
    original_ = text;
    result_ = text.trimmed();
}

void TForm13::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, e.g. restoring a minimized window; only a
    // show made by the application resets the form.
    if (!event->spontaneous())
        FormShow();
}

void TForm13::FormShow()
{
    for (QLineEdit* edit : {first_, last_, email_})
        edit->clear();
    groupsPage_->clearName();
    page_ = kSelectPage;
    pages_->setCurrentIndex(kSelectPage);
    // The book must be loaded before SplitList, which matches entries against it, and before
    // fillSelectList lists it.
    book_ = LoadMailBook(data_);
    SplitList(original_);
    fillSelectList({});
    groupsPage_->refresh();
    // The first group becomes current, or none when the book has no groups.
    groupsPage_->groupBox()->setCurrentIndex(groupsPage_->groupBox()->count() > 0 ? 0 : -1);
    result_ = original_.trimmed();
}

void TForm13::SplitList(const QString& text)
{
    unknown_.clear();
    chosen_.clear();
    for (const QString& raw : text.split(';')) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        QString known;
        if (entry.contains('@')) {
            // Addresses match without regard to case, and a known entry takes the book's spelling.
            for (const MailAddress& a : book_.addresses)
                if (sameIgnoringCase(a.address(), entry))
                    known = a.address();
        } else {
            // A group as the mail check finds it: leading "*"s off, any letter case.
            QString name = entry;
            // Asterisks come off while more than two characters remain, e.g. "** Team" becomes "*
            // Team", then " Team", then "Team" after the trim; "*x" keeps its asterisk.
            while (name.startsWith('*') && name.size() > 2)
                name.remove(0, 1);
            name = name.trimmed();
            for (const MailGroup& g : book_.groups)
                if (sameIgnoringCase(g.name, name) && hasMembers(book_, g))
                    known = kGroupMark + g.name;
        }
        // Unknown entries are kept verbatim and are written back ahead of the checked ones on OK.
        if (known.isEmpty())
            unknown_ << entry;
        else
            chosen_ << known;
    }
}

void TForm13::CheckEmailList()
{
    // The rollback restores the previous value on return, so a call from inside fillSelectList
    // leaves filling_ true until the outer fill ends.
    const QScopedValueRollback<bool> quiet(filling_, true);
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const QString key = item->data(kKeyRole).toString();
        // The comparison ignores case, so an entry typed in another case still checks its item.
        const bool chosen = std::any_of(chosen_.begin(), chosen_.end(),
                                        [&](const QString& entry) { return sameIgnoringCase(entry, key); });
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

void TForm13::SaveEmailValues()
{
    // Every address's group bits are written, not only the ones that changed.
    for (const MailAddress& a : book_.addresses)
        StoreMailAddressGroups(data_, a);
}

void TForm13::fillSelectList(const QString& currentKey)
{
    QList<MailGroup> groups;
    for (const MailGroup& g : book_.groups)
        if (hasMembers(book_, g))
            groups << g;
    SortByName(groups);
    QList<MailAddress> addresses = book_.addresses;
    SortByName(addresses);

    {
        const QScopedValueRollback<bool> quiet(filling_, true);
        list_->clear();
        // Each item carries its key, the text that goes into the field, and its slot; groups get
        // slot -1, so selectedAddress never returns one.
        const auto add = [this](const QString& text, const QString& key, int slot) {
            auto* item = new QListWidgetItem(text, list_);
            item->setData(kKeyRole, key);
            item->setData(kSlotRole, slot);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        };
        // Groups first, then the addresses.
        for (const MailGroup& g : groups)
            add(kGroupMark + g.name, kGroupMark + g.name, -1);
        for (const MailAddress& a : addresses)
            add(a.display(), a.address(), a.slot);
        // The checks follow chosen_, which survives the clear above.
        CheckEmailList();
        // An empty key leaves no row current; otherwise the item with exactly that key becomes
        // current.
        for (int i = 0; i < list_->count(); ++i)
            if (!currentKey.isEmpty() && list_->item(i)->data(kKeyRole).toString() == currentKey)
                list_->setCurrentRow(i);
    }
    // The buttons are set after filling_ is restored, since the address count and the selection
    // may have changed.
    enableButtons();
}

void TForm13::recomputeChosen()
{
    // The list rebuilds it from scratch, so chosen_ always matches the checked items in list
    // order.
    chosen_.clear();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            chosen_ << list_->item(i)->data(kKeyRole).toString();
}

const MailAddress* TForm13::selectedAddress() const
{
    const QListWidgetItem* item = list_->currentItem();
    // No current item and a group item both give slot -1, which matches no address.
    const int slot = item ? item->data(kSlotRole).toInt() : -1;
    for (const MailAddress& a : book_.addresses)
        if (slot >= 0 && a.slot == slot)
            return &a;
    return nullptr;
}

void TForm13::itemChosen(QListWidgetItem* item)
{
    // A null item comes from clearing or deselecting the list, and then the edits keep their text.
    if (item) {
        const MailAddress* a = selectedAddress();
        first_->setText(a ? a->first : QString());
        last_->setText(a ? a->last : QString());
        email_->setText(a ? a->address() : QString());
    }
    enableButtons();
}

void TForm13::pageChanged(int page)
{
    // A signal for the page already current is ignored, e.g. FormShow selecting Select while it is
    // already shown.
    if (page == page_)
        return;
    const int left = page_;
    page_ = page;
    // Leaving Edit Groups saves the membership bits before the Select list is rebuilt from them.
    if (left == kGroupsPage)
        SaveEmailValues();
    if (page == kSelectPage) {
        const QListWidgetItem* item = list_->currentItem();
        // The rebuild picks up groups that gained or lost members, and the current entry stays
        // current by key.
        fillSelectList(item ? item->data(kKeyRole).toString() : QString());
        return;
    }
    groupsPage_->refresh();
    // A group picked on the "Select" page is the one to edit.
    const QListWidgetItem* item = list_->currentItem();
    if (item && item->data(kSlotRole).toInt() < 0)
        groupsPage_->selectGroup(item->data(kKeyRole).toString().mid(kGroupMark.size()));
}

void TForm13::enableButtons()
{
    // New and Add stay enabled only while there are fewer addresses than kMailAddressSlots.
    const bool room = book_.addresses.size() < kMailAddressSlots;
    new_->setEnabled(room);
    add_->setEnabled(room);
    const bool selected = selectedAddress() != nullptr;
    // Update needs a selected address and a non-blank e-mail; Delete needs only the selection.
    update_->setEnabled(selected && !email_->text().trimmed().isEmpty());
    delete_->setEnabled(selected);
}

void TForm13::openHelp()
{
    if (help_)
        help_(page_ == kGroupsPage ? "Selecteditmailgroups" : "Selectemailaddresses");
}

QString TForm13::checkedAddress(int exceptSlot)
{
    const QString address = email_->text().trimmed();
    const qsizetype at = address.indexOf('@');
    // The parts are checked only when there is an @, and each check gives an empty string when it
    // finds nothing wrong.
    const QString mailbox = at < 0 ? QString() : mailboxProblem(address.left(at));
    const QString domain = at < 0 ? QString() : domainProblem(address.mid(at + 1));
    QString problem;
    // The checks run in order and only the first problem is reported, e.g. "" gives "No e-mail
    // address" and "a.b" gives "No @ found".
    if (address.isEmpty())
        problem = "No e-mail address";
    else if (at < 0)
        problem = "No @ found in e-mail address";
    else if (!mailbox.isEmpty())
        problem = "E-mail address before @ is not correct:\r" + mailbox;
    else if (!domain.isEmpty())
        problem = "E-mail address after @ is not correct:\r" + domain;
    else if (std::any_of(book_.addresses.begin(), book_.addresses.end(), [&](const MailAddress& a) {
                 // exceptSlot lets Update keep its own address unchanged; Add passes -1, so every
                 // stored address counts.
                 return a.slot != exceptSlot && sameIgnoringCase(a.address(), address);
             }))
        problem = "E-mail address:\r" + address + "\r" + "already exists.";
    if (problem.isEmpty())
        return address;
    // On any problem a message is shown, focus goes to the e-mail field and the empty result tells
    // the caller to stop.
    front_.information(problem);
    email_->setFocus();
    return {};
}

void TForm13::newAddress()
{
    // Clearing the current item also disables Update and Delete, through itemChosen.
    list_->setCurrentItem(nullptr);
    for (QLineEdit* edit : {first_, last_, email_})
        edit->clear();
    first_->setFocus();
}

void TForm13::addAddress()
{
    const QString address = checkedAddress(-1);
    const int slot = FreeAddressSlot(data_);
    // Both a valid address and a free slot are needed, otherwise nothing is stored.
    if (address.isEmpty() || slot < 0)
        return;
    const qsizetype at = address.indexOf('@');
    const MailAddress added{slot, first_->text().trimmed(), last_->text().trimmed(), address.left(at),
                            address.mid(at + 1), 0};
    StoreMailAddress(data_, added);
    // The in-memory book gets the address too, so the list and the buttons see it without a
    // reload.
    book_.addresses << added;
    for (QLineEdit* edit : {first_, last_, email_})
        edit->clear();
    fillSelectList({});
}

void TForm13::updateAddress()
{
    const MailAddress* selected = selectedAddress();
    if (!selected)
        return;
    const QString address = checkedAddress(selected->slot);
    if (address.isEmpty())
        return;
    // The old spelling is kept so that checked entries can be renamed after the change.
    const QString oldAddress = selected->address();
    const qsizetype at = address.indexOf('@');
    MailAddress changed = *selected;
    changed.first = first_->text().trimmed();
    changed.last = last_->text().trimmed();
    changed.mailbox = address.left(at);
    changed.domain = address.mid(at + 1);
    StoreMailAddress(data_, changed);
    // The in-memory entry is replaced by slot; selected points into this list, which is why
    // changed was copied first.
    for (MailAddress& a : book_.addresses)
        if (a.slot == changed.slot)
            a = changed;
    for (QString& entry : chosen_)
        if (sameIgnoringCase(entry, oldAddress))
            entry = changed.address();
    fillSelectList(changed.address());
}

void TForm13::deleteAddress()
{
    const MailAddress* selected = selectedAddress();
    if (!selected)
        return;
    // The copy is needed because removeIf below destroys the element that selected points to.
    const MailAddress gone = *selected;
    if (!front_.ask(MessageKind::Confirmation,
                    "This will delete the e-mail address\r" + gone.address() + ".\rAre you sure?"))
        return;
    DeleteMailAddress(data_, gone.slot);
    book_.addresses.removeIf([&](const MailAddress& a) { return a.slot == gone.slot; });
    // The address is also unchecked, so it cannot reappear in the field.
    chosen_.removeIf([&](const QString& entry) { return sameIgnoringCase(entry, gone.address()); });
    for (QLineEdit* edit : {first_, last_, email_})
        edit->clear();
    fillSelectList({});
}

void TForm13::accept()
{
    // OK pressed on Edit Groups first saves the memberships and rebuilds the list, so the field
    // reflects groups that gained or lost members.
    if (page_ == kGroupsPage) {
        SaveEmailValues();
        // The group entries as the "Select" page would show them now.
        const QListWidgetItem* item = list_->currentItem();
        fillSelectList(item ? item->data(kKeyRole).toString() : QString());
    }
    QStringList checked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            checked << list_->item(i)->data(kKeyRole).toString();
    // E.g. unknown "bob" and checked "* Team" give "bob;* Team;".
    result_ = fieldOf(unknown_) + fieldOf(checked);
    QDialog::accept();
}

void TForm13::reject()
{
    // Cancel hands back the original text, only trimmed.
    result_ = original_.trimmed();
    QDialog::reject();
}

void TForm13::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo

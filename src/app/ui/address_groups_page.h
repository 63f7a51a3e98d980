#pragma once
// The "Edit Groups" page of the address book: a combo box chooses a group, its
// name can be typed (letters and digits only), and the check list of every
// address sets the group's members. Groups are stored at once when added,
// renamed or deleted; memberships live in the window's book until it saves them.

#include "frontend.h"
#include "store/address_book.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tactivo {

class TData1;

class AddressGroupsPage : public QWidget {
    Q_OBJECT
public:
    AddressGroupsPage(TData1& data, FrontEnd& front, MailBook& book, QWidget* parent = nullptr);

    // Fills the combo box and the check list from the book, keeping the chosen
    // group when it is still there, else the first one.
    void refresh();
    // Chooses the group of that name (any letter case).
    void selectGroup(const QString& name);
    // The chosen group, or nullptr.
    const MailGroup* currentGroup() const;
    void clearName();

    QComboBox* groupBox() const { return groups_; }
    QLineEdit* nameEdit() const { return name_; }
    QListWidget* memberList() const { return members_; }

signals:
    void groupRenamed(const QString& oldName, const QString& newName);
    void groupDeleted(const QString& name);

private:
    void showMembers();
    void memberChecked(QListWidgetItem* item);
    void enableButtons();
    MailGroup* groupBySlot(int slot);
    // Another group has the same bit (only a book written elsewhere does that).
    bool bitShared(const MailGroup& group) const;
    bool nameTaken(const QString& name, int exceptSlot) const;

    void newGroup();
    void addGroup();
    void updateGroup();
    void clearGroup();
    void resetBook();
    void deleteGroup();

    TData1& data_;
    FrontEnd& front_;
    MailBook& book_;
    bool filling_ = false;

    QComboBox* groups_;
    QLineEdit* name_;
    QListWidget* members_;
    QPushButton* new_;
    QPushButton* add_;
    QPushButton* update_;
    QPushButton* clear_;
    QPushButton* reset_;
    QPushButton* delete_;
};

} // namespace tactivo

#pragma once
// "Select addresses": the coach's address book, opened from a "To:" or "Cc:"
// field of a mail. The "Select" page picks recipients among the addresses and
// the groups with members, and adds, changes or deletes addresses; the "Edit
// Groups" page makes groups and sets their members. OK hands back the field:
// first what the book does not know of the old text, then every checked entry.

#include "frontend.h"
#include "help.h"
#include "store/address_book.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace tactivo {

class AddressGroupsPage;
class TData1;

class TForm13 : public QDialog {
    Q_OBJECT
public:
    TForm13(TData1& data, FrontEnd& front, HelpOpener help = {}, QWidget* parent = nullptr);

    // The field's text; given before the window shows, which reads the book
    // afresh and checks what it knows of the text.
    void setFieldText(const QString& text);
    // The field's text after the window closed: the new one after OK, the
    // old one trimmed after Cancel.
    QString fieldText() const { return result_; }

    QTabWidget* pages() const { return pages_; }
    QListWidget* selectList() const { return list_; }
    AddressGroupsPage* groupsPage() const { return groupsPage_; }

    void accept() override;  // "OK"
    void reject() override;  // "Cancel", Escape and closing the window

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void SplitList(const QString& text);
    void CheckEmailList();
    void SaveEmailValues();

    // Lists the groups with members and every address, checks the chosen
    // ones and makes the entry `currentKey` the current one.
    void fillSelectList(const QString& currentKey);
    const MailAddress* selectedAddress() const;
    void recomputeChosen();
    void itemChosen(QListWidgetItem* item);
    void pageChanged(int page);
    void enableButtons();
    void openHelp();
    // The address typed into "E-mail:", checked; empty after a message.
    QString checkedAddress(int exceptSlot);

    void newAddress();
    void addAddress();
    void updateAddress();
    void deleteAddress();

    TData1& data_;
    FrontEnd& front_;
    HelpOpener help_;
    MailBook book_;
    QString original_, result_;
    QStringList unknown_;  // entries of the field the book does not know
    QStringList chosen_;   // the checked entries: full addresses and "* " + group name
    bool filling_ = false;
    int page_ = 0;

    QTabWidget* pages_;
    QListWidget* list_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLineEdit* email_;
    QPushButton* new_;
    QPushButton* add_;
    QPushButton* update_;
    QPushButton* delete_;
    AddressGroupsPage* groupsPage_;
};

} // namespace tactivo

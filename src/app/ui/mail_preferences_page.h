#pragma once
// "Mail Identity": who the coach is and which server sends the mail, for the
// program's own mail client.

#include "help.h"
#include "preferences_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tactivo {

class FrontEnd;
class TData1;

class MailPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    MailPreferencesPage(TData1& data, FrontEnd& front, HelpOpener help, QWidget* parent = nullptr);

    QVariantList values() const override;
    bool save() override;
    QString helpTopic() const override { return "Mailidentity"; }

    QCheckBox* internalClient() const { return internal_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* serverField() const { return server_; }
    QPushButton* moreButton() const { return more_; }

private:
    // The problem with the fields, with the field to go back to; empty when they are sound.
    QString problem(QLineEdit*& field) const;
    void enableFields(bool on);

    TData1& data_;
    FrontEnd& front_;
    QCheckBox* internal_;
    QLineEdit* name_;
    QLineEdit* address_;
    QLineEdit* server_;
    QPushButton* more_;
    QList<QWidget*> fieldWidgets_;
};

} // namespace tactivo

/*
 * Loads the coach's name, address and SMTP server from TData1 params into a page whose checkbox
 * turns the internal mail client on or off. Each edit emits edited(). save() checks the address
 * and server only while the internal client is on. It then splits the address at '@' into mailbox
 * and domain params, and stores the server with the checkbox as its flag.
 */
#include "mail_preferences_page.h"

#include "smtp_settings_dialog.h"
#include "frontend.h"
#include "publish/mail_addresses.h"
#include "store/data1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tactivo {

MailPreferencesPage::MailPreferencesPage(TData1& data, FrontEnd& front, HelpOpener help, QWidget* parent)
    : PreferencesPage(parent), data_(data), front_(front)
{
    auto* explanation = new QPlainTextEdit(this);
    explanation->setObjectName("explanation");
    explanation->setReadOnly(true);
    explanation->setPlainText(
        "The information below is needed before you can use the smtp send mail function. "
        "Without the internal mail client, plays are handed to the mail program of your desktop.");
    explanation->setMaximumHeight(4 * explanation->fontMetrics().lineSpacing());

    internal_ = new QCheckBox("Use internal mail client", this);
    internal_->setObjectName("internalClient");
    name_ = new QLineEdit(this);
    name_->setObjectName("name");
    name_->setMaxLength(100);
    address_ = new QLineEdit(this);
    address_->setObjectName("address");
    address_->setMaxLength(151);
    server_ = new QLineEdit(this);
    server_->setObjectName("server");
    server_->setMaxLength(100);
    more_ = new QPushButton("More ...", this);
    more_->setObjectName("moreServer");

    auto* nameLabel = new QLabel("Your name:", this);
    auto* addressLabel = new QLabel("Your e-mail address:", this);
    auto* serverLabel = new QLabel("Outgoing mail (SMTP) server:", this);
    nameLabel->setBuddy(name_);
    addressLabel->setBuddy(address_);
    serverLabel->setBuddy(server_);
    // Labels are listed with their fields, so enableFields greys the whole grid, More button
    // included.
    fieldWidgets_ = {nameLabel, name_, addressLabel, address_, serverLabel, server_, more_};

    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(addressLabel, 1, 0);
    grid->addWidget(address_, 1, 1, 1, 2);
    grid->addWidget(serverLabel, 2, 0);
    grid->addWidget(server_, 2, 1);
    grid->addWidget(more_, 2, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(internal_);
    layout->addLayout(grid);
    layout->addStretch();

    // The stored identity.
    name_->setText(data_.GetParam("Yournam").text);
    const QString mailbox = data_.GetParam("Yourmai").text, domain = data_.GetParam("Yourdns").text;
    // The address is rebuilt from its two params: mailbox "m" and domain "d" show as "m@d"; an
    // empty mailbox shows the domain alone.
    address_->setText(mailbox.isEmpty() ? domain : mailbox + "@" + domain);
    const ParamValue server = data_.GetParam("Yoursmt");
    server_->setText(server.text);
    // The client counts as on only when the server param's flag is set and it names a server.
    internal_->setChecked(server.flag && !server.text.isEmpty());
    enableFields(internal_->isChecked());

    connect(internal_, &QCheckBox::toggled, this, [this](bool on) {
        enableFields(on);
        emit edited();
    });
    for (QLineEdit* field : {name_, address_, server_})
        connect(field, &QLineEdit::textChanged, this, &PreferencesPage::edited);
    // The SMTP dialog runs modally on the stack, with its own copy of the help opener.
    connect(more_, &QPushButton::clicked, this, [this, help] { SmtpSettingsDialog(data_, help, this).exec(); });
}

void MailPreferencesPage::enableFields(bool on)
{
    for (QWidget* w : fieldWidgets_)
        w->setEnabled(on);
}

// A snapshot of the four inputs in a fixed order: checkbox, name, address, server.
QVariantList MailPreferencesPage::values() const
{
    return {internal_->isChecked(), name_->text(), address_->text(), server_->text()};
}

QString MailPreferencesPage::problem(QLineEdit*& field) const
{
    const QString address = address_->text().trimmed();
    // field names the input the returned problem is about; it moves to the server only once the
    // address has passed.
    field = address_;
    const qsizetype at = address.indexOf('@');
    // The split is at the first '@'; anything after it, further '@' signs included, is judged as
    // the domain. "abc" gives "No @ found in e-mail address".
    if (at < 0)
        return address.isEmpty() ? "No e-mail address" : "No @ found in e-mail address";
    if (const QString reason = mailboxProblem(address.left(at)); !reason.isEmpty())
        return "E-mail address before @ is not correct:\r" + reason;
    if (const QString reason = domainProblem(address.mid(at + 1)); !reason.isEmpty())
        return "E-mail address after @ is not correct:\r" + reason;
    field = server_;
    if (const QString reason = domainProblem(server_->text().trimmed()); !reason.isEmpty())
        return "Server name is not correct:\r" + reason;
    return {};
}

bool MailPreferencesPage::save()
{
    const QString name = name_->text().trimmed(), address = address_->text().trimmed();
    const QString server = server_->text().trimmed();
    if (internal_->isChecked()) {
        QLineEdit* field = nullptr;
        // The first problem found is reported, the page stays unsaved and focus returns to the
        // field it concerns.
        if (const QString text = problem(field); !text.isEmpty()) {
            front_.message(MessageKind::Information, text);
            field->setFocus();
            return false;
        }
        // Mailserv is written only while the internal client is on; otherwise its stored value
        // stays.
        data_.SetParam("Mailserv", server, true, 0);
    }
    const qsizetype at = address.indexOf('@');
    data_.SetParam("Yournam", name, true, 0);
    // An address without '@' is stored whole as the domain with an empty mailbox, which is how the
    // constructor shows it again.
    data_.SetParam("Yourmai", at < 0 ? QString() : address.left(at), true, 0);
    data_.SetParam("Yourdns", at < 0 ? address : address.mid(at + 1), true, 0);
    // The server text is kept even with the client off; the cleared flag is what makes the
    // checkbox load unchecked next time.
    data_.SetParam("Yoursmt", server, internal_->isChecked(), 0);
    return true;
}

} // namespace tactivo

/*
 * Shows and edits the mail-server settings kept in the params "Youruse", "Yourpor" and "Yourtls".
 * The constructor builds the fields and fills them from the stored params, and store() writes them
 * back. Only OK calls store(); Cancel leaves the params as they were.
 */
#include "smtp_settings_dialog.h"

#include "publish/smtp_mail.h"
#include "store/data1.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tactivo {

SmtpSettingsDialog::SmtpSettingsDialog(TData1& data, HelpOpener help, QWidget* parent)
    : QDialog(parent), data_(data)
{
    setWindowTitle("SMTP Server Settings");
    auto* layout = new QVBoxLayout(this);
    authenticate_ = new QCheckBox("My outgoing server (SMTP) requires authentication", this);
    layout->addWidget(authenticate_);
    auto* form = new QFormLayout;
    user_ = new QLineEdit(this);
    form->addRow("User Name:", user_);
    auto* portRow = new QHBoxLayout;
    port_ = new QLineEdit(this);
    // Only digits can be typed.
    port_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), port_));
    // The validator still lets through values such as 99999; store() turns anything outside
    // 1..65535 into the default.
    port_->setMaxLength(5);
    portRow->addWidget(port_);
    portRow->addWidget(new QLabel("(Default = 25)", this));
    form->addRow("Port:", portRow);
    // Servers that speak TLS from the start listen on ports other than 465 too.
    tls_ = new QComboBox(this);
    tls_->setObjectName("tls");
    // The empty data string stands for "by port"; store() saves it with a false flag.
    tls_->addItem("By port (TLS from the start on 465)", QString());
    tls_->addItem("TLS from the start (implicit)", smtpTlsText(SmtpTls::Implicit));
    tls_->addItem("Switch to TLS (STARTTLS)", smtpTlsText(SmtpTls::StartTls));
    form->addRow("Security:", tls_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this, [help] {
        if (help)
            help("SMTPServerSettings");
    });
    connect(authenticate_, &QCheckBox::toggled, user_, &QLineEdit::setEnabled);

    const ParamValue use = data_.GetParam("Youruse");
    authenticate_->setChecked(use.flag);
    user_->setText(use.text);
    // Set directly as well, because setChecked(false) on a box that is already unchecked emits no
    // toggled, so the connection alone would leave the field enabled.
    user_->setEnabled(use.flag);
    const ParamValue port = data_.GetParam("Yourpor");
    // A stored port that is unset or not positive shows as 25.
    port_->setText(QString::number(port.flag && port.number > 0 ? port.number : 25));
    // The stored text goes to the enum and back so it has the form of an item's data. findData
    // gives -1 when nothing matches, and max turns that into the first item.
    tls_->setCurrentIndex(std::max(0, tls_->findData(smtpTlsText(smtpTlsFromText(data_.GetParam("Yourtls").text)))));
}

void SmtpSettingsDialog::store()
{
    data_.SetParam("Youruse", user_->text().trimmed(), authenticate_->isChecked(), 0);
    bool ok = false;
    const int port = port_->text().toInt(&ok);
    // For example, "587" is stored as (true, 587), while "", "0", "25" and "70000" all become
    // (false, 25), so port 25 is never stored as set.
    if (!ok || port == 25 || port < 1 || port > 65535)
        data_.SetParam("Yourpor", QString(), false, 25);
    else
        data_.SetParam("Yourpor", QString(), true, port);
    const QString tls = tls_->currentData().toString();
    data_.SetParam("Yourtls", tls, !tls.isEmpty(), 0);
}

} // namespace tactivo

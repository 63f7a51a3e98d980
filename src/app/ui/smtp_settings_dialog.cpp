#include "smtp_settings_dialog.h"

#include "store/data1.h"

#include <QCheckBox>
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
    port_->setMaxLength(5);
    portRow->addWidget(port_);
    portRow->addWidget(new QLabel("(Default = 25)", this));
    form->addRow("Port:", portRow);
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
    user_->setEnabled(use.flag);
    const ParamValue port = data_.GetParam("Yourpor");
    port_->setText(QString::number(port.flag && port.number > 0 ? port.number : 25));
}

void SmtpSettingsDialog::store()
{
    data_.SetParam("Youruse", user_->text().trimmed(), authenticate_->isChecked(), 0);
    bool ok = false;
    const int port = port_->text().toInt(&ok);
    if (!ok || port == 25 || port < 1 || port > 65535)
        data_.SetParam("Yourpor", QString(), false, 25);
    else
        data_.SetParam("Yourpor", QString(), true, port);
}

} // namespace tactivo

#pragma once
// "SMTP Server Settings": whether the coach's mail server wants a user name
// and password, the port it listens on, and how the connection comes to TLS.

#include "help.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tactivo {

class TData1;

class SmtpSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SmtpSettingsDialog(TData1& data, HelpOpener help, QWidget* parent = nullptr);

    // Stores "Youruse", "Yourpor" and "Yourtls" from the fields; called by OK.
    void store();

private:
    TData1& data_;
    QCheckBox* authenticate_;
    QLineEdit* user_;
    QLineEdit* port_;
    QComboBox* tls_;
};

} // namespace tactivo

#pragma once
// "Send mail": the current play as a mail attachment, the single-play file, a
// PDF, or (with a mail server) an HTML mail with its pictures inline. With a
// mail server the program sends it; without one the desktop's mail program
// gets the file and the coach completes the mail there.

#include "publish/play_mail.h"
#include "system_mail.h"
#include "ui/help.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tactivo {

class FrontEnd;
class TData1;
class TInterface1;
struct RenderState;

class SendMailWindow : public QDialog {
    Q_OBJECT
public:
    SendMailWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd, HelpOpener help,
                   QWidget* parent = nullptr);

    // The play to send; set before the window is shown.
    void setPlay(const QString& category, const QString& play);

    // Who completes a mail without a server (the desktop's mail program by default).
    void setHandOver(MailHandOver handOver) { handOver_ = std::move(handOver); }
    // The address book the "..." buttons open (the coach's own by default): given
    // the field's text, the new text, or nothing to leave the field as it is.
    using AddressBook = std::function<std::optional<QString>(const QString& field)>;
    void setAddressBook(AddressBook book) { addressBook_ = std::move(book); }
    // The password of one sending; nothing when the coach cancelled. A dialog by default.
    using PasswordQuestion = std::function<std::optional<QString>()>;
    void setPasswordQuestion(PasswordQuestion ask) { askPassword_ = std::move(ask); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(int page);
    void next();
    void back();
    void send();
    // Checks both address fields as the mail is checked; false after telling why.
    bool AllOk(MailMessage& message);
    bool Sendmail(const MailMessage& checked);
    bool SendMapiMail();
    // Makes the mail's documents in the export window; false when they could not be made.
    bool makeFiles(const PlayMail& mail);
    void setBusy(bool busy);
    QString explanation() const;
    MailAttachment chosen() const;

    TData1& data_;
    TInterface1& files_;
    RenderState& state_;
    FrontEnd& front_;
    HelpOpener help_;
    QString category_, play_;
    bool smtp_ = false;
    int page_ = 1, previousPage_ = 1;
    QString failure_;  // why the last sending failed, as the mail library said
    MailHandOver handOver_ = handToMailProgram;
    AddressBook addressBook_;
    PasswordQuestion askPassword_;

    QStackedWidget* pages_;
    QRadioButton *tvo_, *html_, *pdf_;
    QCheckBox* animation_;
    QPlainTextEdit* explanation_;
    QLineEdit *to_, *cc_, *subject_;
    QPushButton *toBook_, *ccBook_;
    QPlainTextEdit* text_;
    QPushButton *back_, *next_, *send_, *cancel_, *helpButton_;
};

} // namespace tactivo

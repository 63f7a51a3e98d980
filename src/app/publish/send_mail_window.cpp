/*
 * A two-page mail dialog: page 1 picks the attachment format, and page 3, the second stacked page,
 * takes recipients, subject and text. smtp_, reloaded at each show, decides the route. With SMTP,
 * Next leads to page 3, and Send checks the addresses, builds the files, composes the message and
 * sends it through SendSmtpMail. Without SMTP, Send on page 1 writes a PDF or TVO file and passes
 * it to the handOver_ hook. failure_ carries the server's detail into the failure message.
 */
#include "send_mail_window.h"

#include "document_export_window.h"
#include "files/interface1.h"
#include "files/play_import.h"
#include "frontend.h"
#include "publish/category_export.h"
#include "publish/mail_addresses.h"
#include "store/data1.h"
#include "ui/address_book_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// Returns nullopt on Cancel, so a cancelled prompt differs from an empty password.
std::optional<QString> passwordDialog(QWidget* parent)
{
    bool ok = false;
    const QString password =
        QInputDialog::getText(parent, "Password", "Enter password:", QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return password;
}

} // namespace

SendMailWindow::SendMailWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                               HelpOpener help, QWidget* parent)
    : QDialog(parent), data_(data), files_(files), state_(state), front_(frontEnd), help_(std::move(help))
{
    setWindowTitle("Send mail");
    setModal(true);
    askPassword_ = [this] { return passwordDialog(this); };
    // Opens the address book with the field's text and returns what the book ends with.
    addressBook_ = [this](const QString& field) -> std::optional<QString> {
        TForm13 book(data_, front_, help_, this);
        book.setFieldText(field);
        book.exec();
        return book.fieldText();
    };
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    // Page 1: what the mail carries.
    auto* formatPage = new QWidget(pages_);
    auto* formatLayout = new QVBoxLayout(formatPage);
    auto* formats = new QGroupBox("File format attachment", formatPage);
    auto* formatButtons = new QHBoxLayout(formats);
    tvo_ = new QRadioButton("TVO", formats);
    html_ = new QRadioButton("HTML", formats);
    pdf_ = new QRadioButton("PDF", formats);
    animation_ = new QCheckBox("Animation", formats);
    for (QWidget* w : std::initializer_list<QWidget*>{tvo_, html_, pdf_, animation_}) {
        // Object names come from the lowered captions: "tvo", "html", "pdf" and "animation".
        w->setObjectName(qobject_cast<QAbstractButton*>(w)->text().toLower());
        formatButtons->addWidget(w);
    }
    formatLayout->addWidget(formats);
    explanation_ = new QPlainTextEdit(formatPage);
    explanation_->setReadOnly(true);
    formatLayout->addWidget(explanation_);
    pages_->addWidget(formatPage);
    // Animation can only be chosen while HTML is checked.
    connect(html_, &QRadioButton::toggled, animation_, &QCheckBox::setEnabled);

    // Page 3: who gets it, and what it says.
    auto* recipientPage = new QWidget(pages_);
    auto* form = new QFormLayout(recipientPage);
    // Assigns through the references, so to_, cc_, toBook_ and ccBook_ are set by these calls.
    auto addressRow = [&](const QString& label, QLineEdit*& field, QPushButton*& book) {
        auto* row = new QHBoxLayout;
        field = new QLineEdit(recipientPage);
        book = new QPushButton("...", recipientPage);
        book->setFixedWidth(32);
        row->addWidget(field);
        row->addWidget(book);
        form->addRow(label, row);
    };
    addressRow("To:", to_, toBook_);
    addressRow("Cc:", cc_, ccBook_);
    to_->setObjectName("to");
    cc_->setObjectName("cc");
    subject_ = new QLineEdit(recipientPage);
    subject_->setObjectName("subject");
    form->addRow("Subject:", subject_);
    text_ = new QPlainTextEdit(recipientPage);
    text_->setObjectName("text");
    form->addRow("Text:", text_);
    pages_->addWidget(recipientPage);
    // The init-capture copies the pointer, because a structured binding cannot be captured
    // directly under C++17.
    for (auto [button, field] : {std::pair{toBook_, to_}, std::pair{ccBook_, cc_}})
        connect(button, &QPushButton::clicked, this, [this, field = field] {
            if (!addressBook_)
                return;
            // nullopt from the address book leaves the field unchanged.
            if (const std::optional<QString> text = addressBook_(field->text()))
                field->setText(*text);
        });

    auto* buttons = new QHBoxLayout;
    back_ = new QPushButton("<  Back", this);
    next_ = new QPushButton("Next  >", this);
    send_ = new QPushButton("Send", this);
    cancel_ = new QPushButton("Cancel", this);
    helpButton_ = new QPushButton("&Help", this);
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, send_, cancel_, helpButton_}) {
        // Removing "&", "<" and ">" gives names such as "help", "back" and "next".
        b->setObjectName(b->text().remove('&').remove('<').remove('>').trimmed().toLower());
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(back_, &QPushButton::clicked, this, &SendMailWindow::back);
    connect(next_, &QPushButton::clicked, this, &SendMailWindow::next);
    connect(send_, &QPushButton::clicked, this, &SendMailWindow::send);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("sendmail");
    });
    resize(480, 360);
}

void SendMailWindow::setPlay(const QString& category, const QString& play)
{
    category_ = category;
    play_ = play;
}

QString SendMailWindow::explanation() const
{
    // The HTML line appears only with SMTP, and the animation line only without it, matching which
    // controls the coach can see.
    QStringList lines{"TVO is playbooks own file format; the playbook program is necessary to view this file.", "",
                      "With PDF the play can be viewed with the free acrobat reader."};
    if (smtp_)
        lines << "With HTML the play can be viewed with most e-mail programs.";
    lines << "";
    if (!smtp_)
        lines << "Animations can only be viewed with a playbook program.";
    return lines.join('\n');
}

void SendMailWindow::showEvent(QShowEvent* event)
{
    // Each show reloads the mail settings, clears the recipients and text, and proposes "category,
    // play" as the subject.
    smtp_ = LoadMailSettings(data_).smtp();
    setBusy(false);
    to_->clear();
    cc_->clear();
    text_->clear();
    explanation_->setPlainText(explanation());
    subject_->setText(category_ + ", " + play_);
    html_->setVisible(smtp_);
    animation_->setVisible(smtp_);
    // HTML is hidden without SMTP, so it falls back to TVO; if nothing is checked, TVO is chosen
    // too.
    if (!smtp_ && html_->isChecked())
        tvo_->setChecked(true);
    if (!tvo_->isChecked() && !html_->isChecked() && !pdf_->isChecked())
        tvo_->setChecked(true);
    animation_->setEnabled(html_->isChecked());
    showPage(1);
    QDialog::showEvent(event);
}

void SendMailWindow::showPage(int page)
{
    page_ = page;
    // Page numbers 1 and 3 map to stack indexes 0 and 1.
    pages_->setCurrentIndex(page == 1 ? 0 : 1);
    back_->setVisible(page == 3);
    next_->setVisible(page == 1 && smtp_);
    // Without SMTP the Send button shows on page 1 already, since no recipient page follows.
    send_->setVisible(page == 3 || !smtp_);
    for (QLineEdit* field : {to_, cc_, subject_})
        field->setReadOnly(page != 3);
    text_->setReadOnly(page != 3);
    if (page == 3)
        to_->setFocus();
}

void SendMailWindow::next()
{
    if (page_ != 1 || !smtp_)
        return;
    // previousPage_ lets back() return to the page that Next left.
    previousPage_ = page_;
    showPage(3);
}

void SendMailWindow::back()
{
    if (page_ == 3)
        showPage(previousPage_);
}

void SendMailWindow::setBusy(bool busy)
{
    for (QPushButton* b : {back_, next_, send_, cancel_, helpButton_, toBook_, ccBook_})
        b->setEnabled(!busy);
    for (QLineEdit* field : {to_, cc_, subject_})
        field->setReadOnly(busy || page_ != 3);
    text_->setReadOnly(busy || page_ != 3);
}

MailAttachment SendMailWindow::chosen() const
{
    // HTML counts only with SMTP; otherwise the choice is PDF or TVO.
    if (html_->isChecked() && smtp_)
        return MailAttachment::Html;
    return pdf_->isChecked() ? MailAttachment::Pdf : MailAttachment::Tvo;
}

bool SendMailWindow::AllOk(MailMessage& message)
{
    // The checker may rewrite the field, and its text replaces the coach's; any problem is shown
    // and the field focused.
    const AddressFieldCheck to = checkAddressField(to_->text(), false, data_);
    to_->setText(to.field);
    if (!to.problem.isEmpty()) {
        front_.information(to.problem);
        to_->setFocus();
        return false;
    }
    message.to = to.addresses;
    message.cc.clear();
    // Cc is checked only when not blank; a blank one sends with no copies.
    if (!cc_->text().trimmed().isEmpty()) {
        const AddressFieldCheck cc = checkAddressField(cc_->text(), true, data_);
        cc_->setText(cc.field);
        if (!cc.problem.isEmpty()) {
            front_.information(cc.problem);
            cc_->setFocus();
            return false;
        }
        message.cc = cc.addresses;
    }
    subject_->setText(subject_->text().trimmed());
    return true;
}

void SendMailWindow::send()
{
    bool sent = false;
    // The route follows page and SMTP: page 1 without SMTP hands over through the mail program,
    // page 3 sends by SMTP, and any other state does nothing.
    if (page_ == 1 && !smtp_) {
        setBusy(true);
        sent = SendMapiMail();
    } else if (page_ == 3) {
        MailMessage message;
        if (!AllOk(message))
            return;
        setBusy(true);
        sent = Sendmail(message);
    } else {
        return;
    }
    if (sent) {
        accept();
        return;
    }
    // What the mail server or the connection said helps the coach put it right.
    front_.information(mailFailureText() + (failure_.isEmpty() ? QString() : "\n\r\n\r(" + failure_ + ")"));
    setBusy(false);
}

bool SendMailWindow::makeFiles(const PlayMail& mail)
{
    // The export window builds the files for the request modally; its outcome decides success.
    DocumentExportWindow window(data_, files_, state_, front_, this);
    window.setRequest(mail.request, category_, play_);
    window.exec();
    return window.outcome().ok;
}

bool SendMailWindow::Sendmail(const MailMessage& checked)
{
    failure_.clear();
    const MailSettings settings = LoadMailSettings(data_);
    MailMessage message = checked;
    message.fromName = settings.fromName;
    message.fromAddress = settings.fromAddress;
    message.subject = subject_->text();
    message.text = text_->toPlainText();
    std::optional<QString> password;
    // Cancelling the password stops the send before any files are made, with failure_ left empty.
    if (settings.server.authenticate) {
        password = askPassword_ ? askPassword_() : std::nullopt;
        if (!password)
            return false;
    }
    const PlayMail mail = PlayMail::prepare(chosen(), animation_->isChecked(), category_, play_,
                                            data_.GetParam("Htmlpng").flag, data_.GetParam("Logopath").text,
                                            message.text);
    bool made = false;
    // TVO is written directly after the play's sequence is loaded; every other format goes through
    // the export window.
    if (mail.attachment == MailAttachment::Tvo) {
        files_.FillSequenceDataset(category_, play_);
        made = mail.writeTvo(data_, nullptr);
    } else {
        made = makeFiles(mail);
    }
    // The message is composed only when the files were made.
    made = made && mail.compose(message, nullptr);
    bool sent = false;
    if (made) {
        const SmtpResult result = SendSmtpMail(message, settings.server, password.value_or(QString()));
        sent = result.sent;
        failure_ = result.detail;
    }
    // The mail's files go, whether it went out or not.
    mail.cleanUp();
    return sent;
}

bool SendMailWindow::SendMapiMail()
{
    failure_.clear();
    // The mail program reads the file after this window has closed: it stays
    // in the program's own temporary folder, which goes when the program ends.
    const PlayMail mail = PlayMail::prepare(chosen(), false, category_, play_, data_.GetParam("Htmlpng").flag,
                                            data_.GetParam("Logopath").text, QString());
    QString file;
    if (mail.attachment == MailAttachment::Pdf) {
        // The PDF is exported straight to the request's document path as a one-play job.
        PlayExport job;
        job.mode = PlayExport::Mode::Play;
        job.title = category_;
        job.plays = {{category_, play_}};
        job.outputPath = mail.request.documentPath;
        job.logoPath = data_.GetParam("Logopath").text;
        DocumentSource source{data_, files_, state_, category_, play_, loadExportOptions(data_)};
        if (!ExportPdf(job, source).ok)
            return false;
        file = job.outputPath;
    } else {
        // A TVO file goes into the mail's folder, named baseName plus ".tvo".
        file = mail.folder + mail.baseName + ".tvo";
        files_.FillSequenceDataset(category_, play_);
        QString error;
        if (!SaveTvoFile(data_, file, category_, play_, &error)) {
            front_.information(error);
            return false;
        }
    }
    // Returns false when no handOver_ hook is set; otherwise the hook's answer is the outcome.
    return handOver_ && handOver_(subject_->text().trimmed(), file);
}

} // namespace tactivo

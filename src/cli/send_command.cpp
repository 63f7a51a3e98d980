// "send": a play by mail through the SMTP server of the mail settings, as the
// send window sends it.

#include "cli_commands.h"
#include "cli_support.h"

#include "publish/mail_addresses.h"
#include "publish/play_mail.h"
#include "store/names.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tactivo::cli {

namespace {

// The password from standard input: one line, not echoed on a terminal.
QString readPassword()
{
    // Echo is turned off only when standard input is a terminal; piped input is read as it comes.
    // The prompt goes to standard error, leaving standard output for results.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only the ECHO bit is cleared; the saved settings are restored after the line is read.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    // Exactly one line is read, without its newline.
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // A newline goes to standard error because the user's Enter was not echoed.
        std::cerr << std::endl;
    }
    QString password = QString::fromStdString(line);
    // The std::string is overwritten with zeros before it goes out of scope; the returned QString
    // is the copy that carries the password.
    std::fill(line.begin(), line.end(), '\0');
    return password;
}

} // namespace

// Checks the attachment kind, applies the server and sender options over the mail settings, checks
// the addresses, then builds the attachment, composes and sends the mail. The mail's files are
// cleaned up whatever the outcome.
int runSend(const QStringList& args)
{
    const QCommandLineOption asOpt("as", "tvo (the single-play file), html (a page with the pictures inline) or pdf.",
                                   "KIND");
    const QCommandLineOption animationOpt("animation", "html: the page around the animated GIF of the play.");
    const QCommandLineOption toOpt("to", "Addresses and address-book groups, separated by \";\".", "ADDRESSES");
    const QCommandLineOption ccOpt("cc", "Addresses and groups of the copy.", "ADDRESSES");
    const QCommandLineOption subjectOpt("subject", "The subject (default: CATEGORY, PLAY).", "TEXT");
    const QCommandLineOption textOpt("text", "The message text.", "TEXT");
    const QCommandLineOption serverOpt("server", "The SMTP server for this sending (default: the mail settings).",
                                       "HOST[:PORT]");
    const QCommandLineOption fromOpt("from", "The sender for this sending: NAME <MAILBOX@DOMAIN>.", "SENDER");
    const QCommandLineOption caOpt("ca-file", "Trust the certificates in FILE besides the system's.", "FILE");
    const QCommandLineOption tlsOpt("tls",
                                    "implicit (TLS from the start) or starttls (switch to TLS) for this sending; "
                                    "default: the mail settings, else TLS from the start on port 465 only.",
                                    "MODE");
    Invocation inv;
    parse(inv, args,
          "Sends a play by mail through the SMTP server of your mail settings, as the send window does. When the "
          "server requires authentication the password is read from standard input.",
          {"CATEGORY", "PLAY"}, Needs::Root, {asOpt, animationOpt, toOpt, ccOpt, subjectOpt, textOpt, serverOpt,
                                              fromOpt, caOpt, tlsOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    // --as has no default: without it the kind is empty and refused.
    const QString kind = p.value(asOpt).toLower();
    MailAttachment attachment;
    if (kind == "tvo")
        attachment = MailAttachment::Tvo;
    else if (kind == "html")
        attachment = MailAttachment::Html;
    else if (kind == "pdf")
        attachment = MailAttachment::Pdf;
    else {
        err() << "tactivo-cli: say what to send: --as tvo, html or pdf" << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    if (!book.loadWithSettings(category, name))
        return 1;

    MailSettings settings = LoadMailSettings(data);
    if (p.isSet(serverOpt)) {
        const QString server = p.value(serverOpt);
        // Only the last colon splits host from port: "smtp.host:587" gives host "smtp.host" and
        // port 587. "host:" or a port outside 1 to 65535 is refused.
        const qsizetype colon = server.lastIndexOf(':');
        settings.server.host = colon < 0 ? server : server.left(colon);
        if (colon >= 0) {
            bool ok = false;
            settings.server.port = server.mid(colon + 1).toInt(&ok);
            if (!ok || settings.server.port < 1 || settings.server.port > 65535) {
                err() << "tactivo-cli: --server takes HOST or HOST:PORT" << Qt::endl;
                return 1;
            }
        }
    }
    if (p.isSet(fromOpt)) {
        // The name is whatever precedes the angle brackets, trimmed, and may be empty: "Coach
        // <c@d>" gives "Coach" and "c@d", and "<c@d>" gives an empty name.
        static const QRegularExpression sender(R"(^\s*(.*?)\s*<([^<>]+)>\s*$)");
        const QRegularExpressionMatch m = sender.match(p.value(fromOpt));
        if (!m.hasMatch()) {
            err() << "tactivo-cli: --from takes NAME <MAILBOX@DOMAIN>" << Qt::endl;
            return 1;
        }
        settings.fromName = m.captured(1);
        settings.fromAddress = m.captured(2);
    }
    // The CA file is always set from the option and is empty when --ca-file is absent.
    settings.server.caFile = p.value(caOpt);
    if (p.isSet(tlsOpt)) {
        settings.server.tls = smtpTlsFromText(p.value(tlsOpt));
        // Any text that smtpTlsFromText does not turn into a mode gives ByPort, so ByPort is
        // refused here as an explicit choice.
        if (settings.server.tls == SmtpTls::ByPort) {
            err() << "tactivo-cli: --tls takes implicit or starttls" << Qt::endl;
            return 1;
        }
    }
    // The server check comes after the overrides, so --server can supply a server the mail
    // settings lack.
    if (!settings.smtp()) {
        err() << "tactivo-cli: no mail server: set one in the preferences or give --server HOST[:PORT]" << Qt::endl;
        return 1;
    }
    // at <= 0 refuses both a missing '@' (-1) and an empty mailbox (0); the mailbox and the domain
    // are then checked separately.
    const qsizetype at = settings.fromAddress.indexOf('@');
    if (at <= 0 || !mailboxProblem(settings.fromAddress.left(at)).isEmpty() ||
        !domainProblem(settings.fromAddress.mid(at + 1)).isEmpty()) {
        err() << "tactivo-cli: the sender's address is not correct: " << settings.fromAddress
              << " (set it in the preferences or give --from)" << Qt::endl;
        return 1;
    }

    // The addresses, checked as the send window checks them.
    MailMessage message;
    // The To field is always checked, while the copy is checked only when it has text other than
    // spaces.
    const AddressFieldCheck to = checkAddressField(p.value(toOpt), false, data);
    if (!to.problem.isEmpty()) {
        err() << "tactivo-cli: " << to.problem << Qt::endl;
        return 1;
    }
    message.to = to.addresses;
    if (!p.value(ccOpt).trimmed().isEmpty()) {
        const AddressFieldCheck cc = checkAddressField(p.value(ccOpt), true, data);
        if (!cc.problem.isEmpty()) {
            err() << "tactivo-cli: " << cc.problem << Qt::endl;
            return 1;
        }
        message.cc = cc.addresses;
    }
    message.fromName = settings.fromName;
    message.fromAddress = settings.fromAddress;
    // Without --subject the subject is "CATEGORY, PLAY".
    message.subject = p.isSet(subjectOpt) ? p.value(subjectOpt).trimmed() : category + ", " + name;
    message.text = p.value(textOpt);

    // The password is read only when the server authenticates, and before any files are made.
    const QString password = settings.server.authenticate ? readPassword() : QString();
    RenderState state = renderStateFor(data, inv.root);
    const PlayMail mail = PlayMail::prepare(attachment, p.isSet(animationOpt), category, name,
                                            data.GetParam("Htmlpng").flag, data.GetParam("Logopath").text,
                                            message.text);
    QString error;
    bool made = true;
    // A tvo attachment writes the play file; html and pdf build documents from the request that
    // PlayMail::prepare made.
    if (attachment == MailAttachment::Tvo) {
        made = mail.writeTvo(data, &error);
    } else {
        DocumentSource source{data, book.files, state, category, name, loadExportOptions(data)};
        const DocumentResult result = makeDocuments(mail.request, source);
        made = result.ok;
        error = result.error;
    }
    // Composing runs only when the attachment was made, and sending runs only when both succeeded.
    made = made && mail.compose(message, &error);
    SmtpResult sent;
    if (made)
        sent = SendSmtpMail(message, settings.server, password);
    // The files of the mail go, whether it went out or not.
    mail.cleanUp();
    if (!made) {
        err() << "tactivo-cli: " << error << Qt::endl;
        return 1;
    }
    if (!sent.sent) {
        // Each "\n\r" in the failure text becomes "\n" before it is printed.
        err() << QString(mailFailureText()).replace("\n\r", "\n") << Qt::endl;
        err() << "tactivo-cli: " << sent.detail << Qt::endl;
        return 1;
    }
    // The report names every recipient of To followed by CC.
    out() << "sent to " << (message.to + message.cc).join(", ") << Qt::endl;
    return 0;
}

} // namespace tactivo::cli

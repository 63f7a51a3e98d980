// Mail: the address rules, and every kind of mail sent to a real SMTP server
// on this machine (plain, and with STARTTLS and a password), read back as the
// receiver sees it.

#include "files/interface1.h"
#include "publish/document_request.h"
#include "publish/export_options.h"
#include "publish/mail_addresses.h"
#include "publish/mail_disposition.h"
#include "publish/play_mail.h"
#include "publish/smtp_mail.h"
#include "store/address_book.h"
#include "store/data1.h"
#include "smtp_sink.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Groups is a bit mask; the Setters group below uses bit 5. So ann, bob and cy belong to it, while
// dee, with only bit 0, does not.
void addAddress(TData1& data, int slot, const QString& mailbox, const QString& domain, quint32 groups)
{
    StoreMailAddress(data, MailAddress{slot, "First", "Last", mailbox, domain, groups});
}

// Gives a fixed sender, one recipient, subject and text that each test may change before sending;
// make() composes its attachments into this same message.
struct MailPlayBook : FixtureBook {
    MailMessage message;
    MailPlayBook()
    {
        files.FillPlayDataset();
        message.fromName = "Coach Smith";
        message.fromAddress = "coach@club.example";
        message.to = {"team@club.example"};
        message.subject = "Attack, Fast break";
        message.text = "Tonight's play.";
    }

    // Makes the files of the mail as the send window has them made.
    PlayMail make(MailAttachment kind, bool animation = false)
    {
        // Tvo mails need the sequence loaded before writeTvo; other kinds build their documents
        // with default ExportOptions. compose then puts the made files into message, which is what
        // the later sends carry.
        PlayMail mail = PlayMail::prepare(kind, animation, "Attack", "Fast break", true, QString(), message.text);
        if (kind == MailAttachment::Tvo) {
            files.FillSequenceDataset("Attack", "Fast break");
            // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function
            // returning a value; a failure is recorded and the mail is still returned.
            EXPECT_TRUE(mail.writeTvo(data, nullptr));
        } else {
            DocumentSource source{data, files, state, "Attack", "Fast break", ExportOptions()};
            EXPECT_TRUE(makeDocuments(mail.request, source).ok);
        }
        QString error;
        EXPECT_TRUE(mail.compose(message, &error)) << error.toStdString();
        return mail;
    }
};

// Hex SHA-256 of the bytes, compared with the hash the sink reports for a part to show an
// attachment arrived unchanged.
QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Keeps only the entries not marked multipart, the parts with content, in the order the sink lists
// them.
QList<QJsonObject> leafParts(const QJsonObject& message)
{
    QList<QJsonObject> parts;
    for (const QJsonValue& v : message["parts"].toArray())
        if (!v.toObject()["multipart"].toBool())
            parts << v.toObject();
    return parts;
}

} // namespace

// An empty problem means the name passes; the other expected problem strings are compared exactly,
// trailing space included.
TEST(Mail, AddressRules)
{
    const struct {
        QString mailbox, problem;
    } mailboxes[] = {
        {"", "No name given"}, {"7even", ""}, {"-dash", "First character is invalid"},
        {"a.b_c+d\\e-f", ""}, {"a b", "Illigal character found"}, {"a\r\nBcc", "Illigal character found"},
    };
    for (const auto& c : mailboxes)
        EXPECT_EQ(mailboxProblem(c.mailbox), c.problem) << c.mailbox.toStdString();
    const struct {
        QString domain, problem;
    } domains[] = {
        {"", "No name given"}, {"club", "No . found"}, {".club.org", "First character is invalid"},
        {"club..org", "Illigal character after a . "}, {"club.org.", "Illigal character after a . "},
        {"cl_ub.org", "Illigal character found"}, {"club-7.org", ""},
    };
    for (const auto& c : domains)
        EXPECT_EQ(domainProblem(c.domain), c.problem) << c.domain.toStdString();

    // "*SETTERS" expands to the addresses with bit 5 set: ann, bob and cy, but not dee. A repeat
    // differing only in case is kept once, in its first spelling. Spaces are dropped, and every
    // written field ends in ";", even when a problem is found.
    TData1 data;
    StoreMailGroup(data, MailGroup{2, "Setters", 5});
    addAddress(data, 0, "ann", "club.org", 1u << 5);
    addAddress(data, 1, "bob", "club.org", (1u << 5) | 1u);
    addAddress(data, 4, "cy", "club.org", 1u << 5);
    addAddress(data, 5, "dee", "club.org", 1u);
    const struct {
        QString field;
        bool cc;
        QString written, problem;
    } fields[] = {
        {"*SETTERS", false, "ann@club.org;bob@club.org;cy@club.org;", ""},
        {"Ann@Club.org; ann@club.org;x@y.z", false, "Ann@Club.org;x@y.z;", ""},
        {" a b@club.org ", false, "ab@club.org;", ""},
        {"", false, "", "No e-mail address"},
        {"nobody", false, "nobody;", "No @ found in e-mail address"},
        {"nobody", true, "nobody;", "No @ found in CC:e-mail address"},
        {"ann@club", false, "ann@club;", "E-mail address after a @ is not correct: No . found"},
        {"-x@club.org", true, "-x@club.org;", "CC:E-mail address before a @ is not correct: First character is invalid"},
    };
    // The cc flag only changes the wording of the problem, marking it as about the CC field; the
    // rewritten field is the same.
    for (const auto& c : fields) {
        const AddressFieldCheck check = checkAddressField(c.field, c.cc, data);
        EXPECT_EQ(check.field, c.written) << c.field.toStdString();
        EXPECT_EQ(check.problem, c.problem) << c.field.toStdString();
    }
}

// One local sink receives four mails in turn. received counts them so sink.message(n) reads the
// n-th, and each PlayMail's folder is removed with cleanUp after its send.
TEST(Mail, EveryKindArrivesWhole)
{
    SmtpSink sink;
    ASSERT_GT(sink.port, 0) << "the local SMTP server did not start";
    MailPlayBook book;
    SmtpServer server{"127.0.0.1", sink.port};
    int received = 0;

    // The single-play file, as an attachment beside the text.
    PlayMail tvo = book.make(MailAttachment::Tvo);
    const QByteArray tvoBytes = readBytes(tvo.folder + "Fast break.tvo");
    book.message.cc = {"assistant@club.example"};
    // The subject holds a CR LF and a header line. The receiver must see one subject with the
    // break turned into a space, so the text cannot start a header of its own.
    book.message.subject = "Tonight\r\nBcc: stranger@elsewhere.example é";
    ASSERT_TRUE(SendSmtpMail(book.message, server, {}).sent);
    tvo.cleanUp();
    EXPECT_FALSE(QDir(tvo.folder).exists());
    QJsonObject m = sink.message(++received);
    EXPECT_EQ(m["rcpt_tos"].toArray().toVariantList(),
              (QVariantList{"team@club.example", "assistant@club.example"}));
    EXPECT_EQ(m["subject"].toString(), "Tonight Bcc: stranger@elsewhere.example é");
    EXPECT_EQ(m["from"].toString(), "Coach Smith <coach@club.example>");
    QList<QJsonObject> parts = leafParts(m);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["type"].toString(), "text/plain");
    EXPECT_EQ(parts[1]["disposition"].toString(), "attachment");
    EXPECT_EQ(parts[1]["filename"].toString(), "Fast break.tvo");
    EXPECT_EQ(parts[1]["sha256"].toString(), sha256(tvoBytes));

    // The page with its pictures as inline parts named by Content-ID.
    book.message.cc.clear();
    book.message.subject = "Attack, Fast break";
    book.message.text = "Tonight's play.";
    PlayMail html = book.make(MailAttachment::Html);
    const QByteArray picture = readBytes(html.request.pictureFolder + "fast_break-1.png");
    const SmtpResult sent = SendSmtpMail(book.message, server, {});
    ASSERT_TRUE(sent.sent) << sent.detail.toStdString();
    html.cleanUp();
    m = sink.message(++received);
    parts = leafParts(m);
    QStringList types, cids;
    for (const QJsonObject& p : parts) {
        types << p["type"].toString();
        cids << p["cid"].toString();
    }
    // Only the first three types are fixed: the text part, then two HTML parts. The picture parts
    // after them are found by Content-ID, whatever their order.
    EXPECT_EQ(types.mid(0, 3), (QStringList{"text/plain", "text/html", "text/html"}));
    EXPECT_TRUE(parts[0]["text"].toString().startsWith("Tonight's play.\n\nAttack\nPlayname : Fast break"))
        << parts[0]["text"].toString().toStdString();
    // The page refers to its picture by a cid: URL and the picture travels as an inline part with
    // that Content-ID, so the receiver can show it from the mail itself.
    EXPECT_TRUE(parts[1]["text"].toString().contains(R"(src="cid:fast_break-1.png")"));
    EXPECT_EQ(parts[2]["disposition"].toString(), "inline");
    EXPECT_TRUE(cids.contains("<fast_break-1.png>"));
    EXPECT_TRUE(cids.contains("<black.png>"));
    for (const QJsonObject& p : parts)
        if (p["cid"].toString() == "<fast_break-1.png>") {
            EXPECT_EQ(p["type"].toString(), "image/png");
            EXPECT_EQ(p["disposition"].toString(), "inline");
            EXPECT_EQ(p["sha256"].toString(), sha256(picture));
        }

    // The animated page carries its GIF.
    PlayMail animated = book.make(MailAttachment::Html, true);
    ASSERT_TRUE(SendSmtpMail(book.message, server, {}).sent);
    animated.cleanUp();
    bool gif = false;
    for (const QJsonObject& p : leafParts(sink.message(++received)))
        gif = gif || (p["cid"].toString() == "<fast_break.gif>" && p["type"].toString() == "image/gif");
    EXPECT_TRUE(gif);

    // The PDF.
    book.message.html.clear();
    book.message.text = "Tonight's play.";
    PlayMail pdf = book.make(MailAttachment::Pdf);
    const QByteArray pdfBytes = readBytes(pdf.request.documentPath);
    ASSERT_TRUE(SendSmtpMail(book.message, server, {}).sent);
    pdf.cleanUp();
    parts = leafParts(sink.message(++received));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1]["type"].toString(), "application/pdf");
    EXPECT_EQ(parts[1]["sha256"].toString(), sha256(pdfBytes));
}

// openssl makes a self-signed certificate for 127.0.0.1. The sink uses it for STARTTLS and a
// login, and the client can trust it only through caFile.
TEST(Mail, APasswordOnlyTravelsEncrypted)
{
    ScratchDir keys;
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keys.file("key.pem"), "-out",
                              keys.file("cert.pem")});
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    MailPlayBook book;
    {
        SmtpSink sink({"--starttls", keys.file("cert.pem"), keys.file("key.pem"), "--auth", "coach", "s3cret"});
        ASSERT_GT(sink.port, 0);
        SmtpServer server{"127.0.0.1", sink.port, true, "coach", keys.file("cert.pem")};
        const SmtpResult result = SendSmtpMail(book.message, server, "s3cret");
        ASSERT_TRUE(result.sent) << result.detail.toStdString();
        const QJsonObject m = sink.message();
        EXPECT_TRUE(m["tls"].toBool());
        EXPECT_EQ(m["login"].toString(), "coach");
        // A certificate the machine does not trust stops the sending.
        server.caFile.clear();
        EXPECT_FALSE(SendSmtpMail(book.message, server, "s3cret").sent);
    }
    {
        // No encryption offered: the password stays at home.
        SmtpSink plain;
        SmtpServer server{"127.0.0.1", plain.port, true, "coach"};
        const SmtpResult result = SendSmtpMail(book.message, server, "s3cret");
        EXPECT_FALSE(result.sent);
        EXPECT_FALSE(result.detail.contains("s3cret"));
        EXPECT_TRUE(plain.message(1, 500).isEmpty());
    }
}

TEST(Mail, AServerThatIsDownIsReported)
{
    MailPlayBook book;
    int port = 0;
    {
        // The sink is destroyed at the end of the block, so its port most likely has no listener
        // when the client connects; a failed connection is all the test needs.
        SmtpSink gone;  // a port that was free a moment ago
        port = gone.port;
    }
    const SmtpResult result = SendSmtpMail(book.message, SmtpServer{"127.0.0.1", port}, {});
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.detail.isEmpty());
    // The text is compared exactly, its "\n\r" pairs included.
    EXPECT_EQ(mailFailureText(), "The program is unable to send this e-mail.\n\r\n\rPlease check your internet "
                                 "connection.\n\r\n\rAnd mail preferences under the options menu");
}

// Accents are dropped and spaces become underscores in the base name, so "Réception übung 2" gives
// "reception_ubung_2". The coach's LF line breaks become CR LF.
TEST(Mail, NamesInsideAMailAreAsciiAndTheCoachsLinesStay)
{
    const PlayMail mail = PlayMail::prepare(MailAttachment::Html, false, "Réception", "Réception übung 2", true,
                                            QString(), "Serve & pass\nSecond line");
    EXPECT_EQ(mail.baseName, "reception_ubung_2");
    EXPECT_EQ(mail.request.mailText, "Serve & pass\r\nSecond line");
    mail.cleanUp();
    // Without "Use internal mail client" the server is not used, whatever its name.
    TData1 data;
    // The third argument of SetParam is the "Use internal mail client" switch; with it false, the
    // server name alone does not turn SMTP on.
    data.SetParam("Yoursmt", "mail.club.example", false, 0);
    EXPECT_FALSE(LoadMailSettings(data).smtp());
    data.SetParam("Yoursmt", "mail.club.example", true, 0);
    EXPECT_TRUE(LoadMailSettings(data).smtp());
}

TEST(Mail, AttachmentNamesTravelInTheFormMailProgramsRead)
{
    // Plain ASCII stays quoted as it is; anything else in the RFC 2231 form.
    EXPECT_EQ(contentDispositionValue("attachment", "Fast break.tvo"), "attachment; filename=\"Fast break.tvo\"");
    // An empty disposition becomes "attachment", and quote, backslash, CR and LF are removed from
    // the name rather than escaped.
    EXPECT_EQ(contentDispositionValue("", "a\"b\\c\r\nd.pdf"), "attachment; filename=\"abcd.pdf\"");
    EXPECT_EQ(contentDispositionValue("attachment", QString::fromUtf8("Réception 2.tvo")),
              "attachment; filename*0*=UTF-8''R%C3%A9ception%202.tvo");
    // A long name goes in pieces, none cutting a byte's %XX apart.
    const QByteArray value = contentDispositionValue("inline", QString::fromUtf8("é").repeated(40));
    EXPECT_TRUE(value.contains("filename*0*=UTF-8''%C3%A9")) << value.toStdString();
    EXPECT_TRUE(value.contains("; filename*1*=%")) << value.toStdString();
    for (const QByteArray& piece : value.split(';'))
        EXPECT_FALSE(piece.endsWith('%') || piece.chopped(1).endsWith('%')) << piece.toStdString();

    // And the receiver reads the name back.
    SmtpSink sink;
    ASSERT_GT(sink.port, 0) << "the local SMTP server did not start";
    MailPlayBook book;
    // The name mixes accents and a dash outside ASCII. The sink decodes the RFC 2231 pieces and
    // must return exactly this string.
    MailPart part{"application/octet-stream", "attachment", QString::fromUtf8("Réception übung — 2.tvo"), {}, "x"};
    book.message.parts << part;
    ASSERT_TRUE(SendSmtpMail(book.message, SmtpServer{"127.0.0.1", sink.port}, {}).sent);
    const QList<QJsonObject> parts = leafParts(sink.message());
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1]["filename"].toString(), QString::fromUtf8("Réception übung — 2.tvo"));
}

// Cases traced: port 2465 with no TLS setting is not implicit, and a stored "implicit" makes it
// so. At port 465 a stored "starttls" wins, but once the setting is cleared, port 465 alone gives
// implicit TLS.
TEST(Mail, TlsFromTheStartOnAnyPortWhenTheSettingsSaySo)
{
    TData1 data;
    data.SetParam("Yourpor", QString(), true, 2465);
    EXPECT_FALSE(LoadMailSettings(data).server.implicitTls());
    data.SetParam("Yourtls", "implicit", true, 0);
    EXPECT_TRUE(LoadMailSettings(data).server.implicitTls());
    data.SetParam("Yourpor", QString(), true, 465);
    data.SetParam("Yourtls", "starttls", true, 0);
    EXPECT_FALSE(LoadMailSettings(data).server.implicitTls());
    data.SetParam("Yourtls", "", false, 0);
    EXPECT_TRUE(LoadMailSettings(data).server.implicitTls());

    ScratchDir keys;
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keys.file("key.pem"), "-out",
                              keys.file("cert.pem")});
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    // The sink speaks TLS from its first byte. SmtpTls::Implicit makes the client do the handshake
    // before any SMTP command, and the five-second connect timeout keeps a mismatch from hanging
    // the test.
    SmtpSink sink({"--implicit", keys.file("cert.pem"), keys.file("key.pem")});
    ASSERT_GT(sink.port, 0);
    MailPlayBook book;
    SmtpServer server{"127.0.0.1", sink.port};
    server.caFile = keys.file("cert.pem");
    server.connectTimeoutSeconds = 5;
    server.tls = SmtpTls::Implicit;
    const SmtpResult result = SendSmtpMail(book.message, server, {});
    ASSERT_TRUE(result.sent) << result.detail.toStdString();
    EXPECT_TRUE(sink.message()["tls"].toBool());
}

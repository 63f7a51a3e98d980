#include "play_mail.h"

#include "../files/play_import.h"
#include "../files/private_temp.h"
#include "../files/text_codec.h"
#include "../store/data1.h"
#include "../store/names.h"
#include "play_html.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace tactivo {

namespace {

// The files a mail reads back are our own, but never more than this.
constexpr qint64 kLargestPart = qint64(256) << 20;

bool readMailPart(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kLargestPart) {
        if (error)
            *error = "Cannot read " + QDir::toNativeSeparators(path);
        return false;
    }
    bytes = file.readAll();
    return true;
}

QString imageType(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == "png")
        return "image/png";
    if (suffix == "gif")
        return "image/gif";
    return "image/jpeg";
}

} // namespace

PlayMail PlayMail::prepare(MailAttachment attachment, bool animation, const QString& category, const QString& play,
                           bool pngPictures, const QString& logoPath, const QString& mailText)
{
    PlayMail mail;
    mail.attachment = attachment;
    mail.animation = attachment == MailAttachment::Html && animation;
    mail.category = category;
    mail.play = play;
    // A folder per mail: two mails never share or remove each other's files.
    mail.folder = privateTemporaryFolder() + "mail-" + QUuid::createUuid().toString(QUuid::Id128) + "/";
    QDir().mkpath(mail.folder + "fig");
    // Names inside a mail (files, Content-IDs) must be plain ASCII.
    mail.baseName = asciiName(WebSafeName(play));
    DocumentRequest& r = mail.request;
    r.kind = attachment == MailAttachment::Pdf ? DocumentRequest::Kind::Pdf : DocumentRequest::Kind::Html;
    r.documentPath = mail.folder + mail.baseName + (attachment == MailAttachment::Pdf ? ".pdf" : ".html");
    r.pictureFolder = mail.folder + "fig/";
    r.baseName = mail.baseName;
    r.pictureFormat = mail.animation ? "gif" : (pngPictures ? "png" : "jpg");
    r.logoFormat = pngPictures ? "png" : "jpg";
    r.jpegQuality = 100;
    r.mail = true;
    // The coach's lines end as a typed text's always have.
    r.mailText = QString(mailText).replace("\r\n", "\n").replace("\n", "\r\n");
    r.logoPath = logoPath;
    return mail;
}

bool PlayMail::writeTvo(const TData1& data, QString* error) const
{
    // The name the receiver sees is the play's own, without the characters a file cannot hold.
    const QString name = removechars(play).trimmed();
    return SaveTvoFile(data, folder + (name.isEmpty() ? baseName : name) + ".tvo", category, play, error);
}

bool PlayMail::compose(MailMessage& message, QString* error) const
{
    message.parts.clear();
    message.html.clear();
    QByteArray bytes;
    switch (attachment) {
    case MailAttachment::Tvo: {
        const QString name = removechars(play).trimmed();
        const QString path = folder + (name.isEmpty() ? baseName : name) + ".tvo";
        if (!readMailPart(path, bytes, error))
            return false;
        message.parts << MailPart{"application/octet-stream", "attachment", QFileInfo(path).fileName(), {}, bytes};
        return true;
    }
    case MailAttachment::Pdf:
        if (!readMailPart(request.documentPath, bytes, error))
            return false;
        message.parts << MailPart{"application/pdf", "attachment", QFileInfo(request.documentPath).fileName(), {},
                                  bytes};
        return true;
    case MailAttachment::Html:
        break;
    }
    QByteArray page, twin;
    if (!readMailPart(request.documentPath, page, error) || !readMailPart(plainTwinPath(request.documentPath), twin, error))
        return false;
    message.text = message.text + "\r\n\r\n" + decodeText(twin);
    message.html = decodeText(page);
    message.parts << MailPart{"text/html; charset=utf-8", "inline", QFileInfo(request.documentPath).fileName(), {},
                              message.html.toUtf8()};
    // Every picture the page shows by Content-ID travels with it, named as the page names it.
    static const QRegularExpression cid(R"re(src="cid:([^"]+)")re");
    QStringList named;
    for (auto it = cid.globalMatch(message.html); it.hasNext();) {
        const QString name = QUrl::fromPercentEncoding(it.next().captured(1).toLatin1());
        if (named.contains(name))
            continue;
        named << name;
        if (!readMailPart(request.pictureFolder + name, bytes, error))
            return false;
        message.parts << MailPart{imageType(name), "inline", name, name, bytes};
    }
    return true;
}

MailSettings LoadMailSettings(const TData1& data)
{
    MailSettings s;
    s.fromName = data.GetParam("Yournam").text;
    s.fromAddress = data.GetParam("Yourmai").text + "@" + data.GetParam("Yourdns").text;
    // The server is used only while "Use internal mail client" is ticked.
    const ParamValue server = data.GetParam("Yoursmt");
    s.server.host = server.flag ? server.text.trimmed() : QString();
    const ParamValue port = data.GetParam("Yourpor");
    s.server.port = port.flag && port.number > 0 && port.number < 65536 ? port.number : 25;
    // "Yourtls": "implicit" or "starttls"; empty or missing goes by the port.
    s.server.tls = smtpTlsFromText(data.GetParam("Yourtls").text);
    const ParamValue user = data.GetParam("Youruse");
    s.server.authenticate = user.flag;
    s.server.user = user.text;
    return s;
}

void PlayMail::cleanUp() const
{
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

} // namespace tactivo

#pragma once
// What a mail of a play carries, made in a folder of its own: the play's
// single-play file, its PDF, or its HTML page with the pictures (or the
// animation) as inline parts; and the folder removed again afterwards,
// whether the mail went out or not.

#include "document_request.h"
#include "mail_message.h"
#include "smtp_mail.h"

namespace tactivo {

enum class MailAttachment { Tvo, Html, Pdf };

struct PlayMail {
    MailAttachment attachment = MailAttachment::Tvo;
    bool animation = false;   // Html: the page around the animated GIF
    QString category, play;
    QString folder;           // where the files are made; ends with "/"
    QString baseName;         // the web-safe play name
    DocumentRequest request;  // Html and Pdf: the documents to make (by the export window)

    // Prepares the mail's folder (a fresh one in the private temporary folder)
    // and the request of its documents; `pngPictures` by the "Htmlpng" setting.
    static PlayMail prepare(MailAttachment attachment, bool animation, const QString& category, const QString& play,
                            bool pngPictures, const QString& logoPath, const QString& mailText);

    // The single-play file of the loaded play (Tvo); false with `error` set.
    bool writeTvo(const TData1& data, QString* error) const;

    // The parts of the mail, read from the files made: for a page, the page and
    // its plain twin as the mail's alternatives (`message.html`, `message.text`
    // after the coach's text) and every picture the page shows as an inline part.
    bool compose(MailMessage& message, QString* error) const;

    // Removes the folder and everything in it.
    void cleanUp() const;
};

// The sender and the server of the mail settings: "Yournam", "Yourmai" + "@" +
// "Yourdns", the server "Yoursmt" at "Yourpor" (25 unless another is set), the
// way to TLS "Yourtls" ("implicit", "starttls", else by the port), and
// "Youruse" when it requires authentication.
struct MailSettings {
    QString fromName, fromAddress;
    SmtpServer server;
    bool smtp() const { return !server.host.isEmpty(); }
};
MailSettings LoadMailSettings(const TData1& data);

} // namespace tactivo

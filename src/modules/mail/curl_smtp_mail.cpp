// The mail module: sending through the coach's SMTP server with libcurl. It
// lives in a library of its own so that the program loads libcurl (and the TLS,
// Kerberos and LDAP libraries it brings) only when a mail is sent.

#include "publish/mail_disposition.h"
#include "publish/mail_module.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tactivo {

namespace {

// Whether the text may travel as it is: ASCII in lines short enough for a mail server.
bool sevenBit(const QByteArray& bytes)
{
    qsizetype line = 0;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) > 0x7E)
            return false;
        line = c == '\n' ? 0 : line + 1;
        if (line > 900)
            return false;
    }
    return true;
}

// A text part in UTF-8: 7bit when it can, else quoted-printable.
void textPart(curl_mime* mime, const QString& text, const char* type)
{
    // Every line ends in CR LF, as mail lines must, whatever ends the text's lines.
    const QByteArray bytes =
        QString(text).replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n").toUtf8();
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_data(part, bytes.constData(), size_t(bytes.size()));
    curl_mime_type(part, QByteArray(type).append("; charset=utf-8").constData());
    curl_mime_encoder(part, sevenBit(bytes) ? "7bit" : "quoted-printable");
}

void filePart(curl_mime* mime, const MailPart& p)
{
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_data(part, p.data.constData(), size_t(p.data.size()));
    curl_mime_type(part, p.contentType.toUtf8().constData());
    curl_mime_encoder(part, "base64");
    curl_slist* headers = nullptr;
    // The file name in the form mail programs read (the library's own would
    // put raw UTF-8 into the header).
    headers = curl_slist_append(
        headers, ("Content-Disposition: " + contentDispositionValue(p.disposition, p.fileName)).constData());
    if (!p.contentId.isEmpty())
        headers = curl_slist_append(headers, ("Content-ID: <" + p.contentId + ">").toUtf8().constData());
    curl_mime_headers(part, headers, 1);
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The body of the mail: the text and its files, or the page with its text
// twin as alternatives, related to the page's pictures.
curl_mime* mailBody(CURL* curl, const MailMessage& m)
{
    curl_mime* top = curl_mime_init(curl);
    if (!m.page()) {
        textPart(top, m.text, "text/plain");
        for (const MailPart& p : m.parts)
            filePart(top, p);
        return top;
    }
    curl_mime* related = curl_mime_init(curl);
    curl_mime* alternative = curl_mime_init(curl);
    textPart(alternative, m.text, "text/plain");
    textPart(alternative, m.html, "text/html");
    curl_mimepart* texts = curl_mime_addpart(related);
    curl_mime_subparts(texts, alternative);
    curl_mime_type(texts, "multipart/alternative");
    for (const MailPart& p : m.parts)
        filePart(related, p);
    curl_mimepart* page = curl_mime_addpart(top);
    curl_mime_subparts(page, related);
    curl_mime_type(page, "multipart/related");
    return top;
}

SmtpResult sendMail(const MailMessage& message, const QStringList& headerLines, const SmtpServer& server, const QString& password)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    SmtpResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.detail = QStringLiteral("the mail library cannot start");
        return result;
    }
    CURL* c = curl.get();
    const bool tlsFromStart = server.implicitTls();
    const QByteArray url = QString("%1://%2:%3").arg(tlsFromStart ? "smtps" : "smtp", server.host).arg(server.port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A password only ever travels encrypted.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(server.authenticate ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = server.caFile.toUtf8();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
    // A server that stops answering ends the attempt instead of hanging it.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    QByteArray user, secret;
    if (server.authenticate) {
        user = server.user.toUtf8();
        secret = password.toUtf8();
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, secret.constData());
    }
    const QByteArray from = ("<" + message.fromAddress + ">").toUtf8();
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    curl_slist* list = nullptr;
    for (const QString& address : message.to + message.cc)
        list = curl_slist_append(list, ("<" + address + ">").toUtf8().constData());
    recipients.reset(list);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    std::unique_ptr<curl_slist, ListDeleter> headers;
    curl_slist* headerList = nullptr;
    for (const QString& line : headerLines)
        headerList = curl_slist_append(headerList, line.toUtf8().constData());
    headers.reset(headerList);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    std::unique_ptr<curl_mime, MimeDeleter> body(mailBody(c, message));
    curl_easy_setopt(c, CURLOPT_MIMEPOST, body.get());
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(c);
    // The secret lives no longer than this attempt.
    secret.fill('\0');
    curl_easy_setopt(c, CURLOPT_PASSWORD, "");
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    result.detail = QString::fromUtf8(*error ? error : curl_easy_strerror(code));
    if (code == CURLE_USE_SSL_FAILED)
        result.detail += " (the server offers no encryption, and the password is never sent without it)";
    return result;
}

} // namespace

} // namespace tactivo

extern "C" __attribute__((visibility("default"))) void tactivo_send_smtp(const tactivo::MailMessage& message,
                                                                        const QStringList& headerLines,
                                                                        const tactivo::SmtpServer& server,
                                                                        const QString& password,
                                                                        tactivo::SmtpResult* result)
{
    *result = tactivo::sendMail(message, headerLines, server, password);
}

#pragma once
// The HTML pages of a play for mail and export: the page with one picture per
// sequence, the page around the animated GIF, the header block both can carry,
// and the plain-text twin of the page. Pictures are addressed as inline mail
// parts ("cid:"), so the mail can carry them beside the page.

#include "document_request.h"
#include "html_page.h"

namespace tactivo {

// The page with pictures, written to the request's document path, its pictures
// into the picture folder. With the "gif" picture format, the animated page.
DocumentResult CreateHTML(const DocumentRequest& request, DocumentSource& source);

// The page around the animated GIF of the whole play.
DocumentResult CreateFlashHTML(const DocumentRequest& request, DocumentSource& source);

// The plain-text twin of the page: the page path with ".txt" for ".html".
DocumentResult CreatePlain(const DocumentRequest& request, DocumentSource& source);

// The header block (logo, category, black rule) as lines with CR LF ends; the
// logo copy and the rule picture are written into the picture folder. False
// with `error` set when a picture cannot be written.
bool MailHtmlHeader(const DocumentRequest& request, const QString& category, int width, bool plain,
                    QString& html, QString* error);

// The twin's file name for a page path.
QString plainTwinPath(const QString& pagePath);

} // namespace tactivo

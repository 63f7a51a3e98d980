/*
 * Sends a document request to the PDF maker or the HTML maker; after a good HTML page a plain-text
 * twin follows when mailing or asked, and a failed twin's result is returned instead.
 */
#include "document_request.h"

#include "play_html.h"
#include "play_pdf.h"

namespace tactivo {

DocumentResult makeDocuments(const DocumentRequest& request, DocumentSource& source)
{
    if (request.kind != DocumentRequest::Kind::Html) {
        source.step(0, 5);
        return CreatePDF(request, source);
    }
    DocumentResult result = CreateHTML(request, source);
    if (result.ok && (request.mail || request.plainTwin)) {
        const DocumentResult twin = CreatePlain(request, source);
        if (!twin.ok)
            return twin;
    }
    return result;
}

} // namespace tactivo

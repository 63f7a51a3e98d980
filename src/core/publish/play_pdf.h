#pragma once
// The PDF document of a play: each visible sequence as its picture with the
// text beside it, running on below and across pages when it is long.

#include "document_request.h"

class QPainter;

namespace tactivo {

class PageFrame;

// Writes the PDF to the request's document path (title: the play name,
// subject: "Volleyball").
DocumentResult CreatePDF(const DocumentRequest& request, DocumentSource& source);

// Prints the play into `frame`, whose painter is active on its device: header,
// play title, the sequence blocks and the last page number.
bool PrintmailReport(PageFrame& frame, DocumentSource& source);

} // namespace tactivo

#pragma once
// The PDF document of a play: each visible sequence as its picture with the
// text beside it, running on below and across pages when it is long.

#include "document_request.h"

class QImage;
class QPainter;

namespace tactivo {

class PageFrame;
class TextFlow;

// Writes the PDF to the request's document path (title: the play name,
// subject: "Volleyball").
DocumentResult CreatePDF(const DocumentRequest& request, DocumentSource& source);

// The subject of every PDF document of a play, a category or the play list.
inline constexpr char kPdfSubject[] = "Volleyball";

// The document metadata of our PDFs: `title` and the subject.
QByteArray pdfMetadata(const QString& title);

// One sequence block at the frame's offset: the picture from the left margin,
// 2.2 wide and 2.7 high, with the text (none: the picture alone) beside it and
// running on below it over the text width, across pages headed `title` whose
// numbers stand `numberBelow` under the text area. The offset moves below the
// block, at least below its picture when no page break came in between.
void PrintSequenceBlock(PageFrame& frame, const QImage& picture, TextFlow* text, const QString& title,
                        double numberBelow = 0.1);

// Prints the play into `frame`, whose painter is active on its device: header,
// play title, the sequence blocks and the last page number.
bool PrintmailReport(PageFrame& frame, DocumentSource& source);

} // namespace tactivo

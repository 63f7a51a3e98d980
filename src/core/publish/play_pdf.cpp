/*
 * Builds a play's PDF in memory and saves it in one write. CreatePDF sets up a QPdfWriter over a
 * byte buffer. PrintmailReport then loads the play and walks its sequences, and PrintSequenceBlock
 * lays each one out through the shared PageFrame. The frame's offset (measured from the top
 * margin) and position (measured from the page top) carry the layout from one block to the next.
 * When PdfPictures is supported, the frame hands the drawings over, and finish() merges them into
 * the bytes once the painter has ended; the subject is added last.
 */
#include "play_pdf.h"

#include "../files/interface1.h"
#include "../files/safe_save.h"
#include "../render/drawing.h"
#include "../render/render_state.h"
#include "../store/data1.h"
#include "page_frame.h"
#include "pdf_pictures.h"
#include "pdf_info.h"
#include "sequence_plain_text.h"
#include "smooth_render.h"
#include "text_flow.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

namespace tactivo {

namespace {

// The picture of a block: supersampled at scale 1 when smoothing is on and
// works, else painted plainly at twice the size.
QImage blockPicture(DocumentSource& source, int sequence, SmoothingFactor& factor)
{
    QImage picture;
    // A zero factor skips smoothing. If RenderForExport fails, the plain path below still produces
    // a picture.
    if (factor.factor > 0 && RenderForExport(picture, source.data, source.state, sequence, 1.0, factor))
        return picture;
    // 578 by 722 is 289 by 361 doubled, matching the scale 2.0 given to getimage; the white fill
    // is the background for whatever getimage leaves unpainted.
    picture = QImage(578, 722, QImage::Format_RGB32);
    picture.fill(Qt::white);
    getimage(picture, source.data, source.state, sequence, 2.0);
    return picture;
}

} // namespace

// The title is HTML-escaped before it goes into the XML packet, so a play name holding < or &
// cannot break it. Both %2 places take kPdfSubject.
QByteArray pdfMetadata(const QString& title)
{
    // The PDF writer has no subject field of its own; the document's metadata
    // carries it, and withPdfSubject() puts it in the information dictionary.
    const QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
        "<dc:subject><rdf:Bag><rdf:li>%2</rdf:li></rdf:Bag></dc:subject>"
        "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%2</rdf:li></rdf:Alt></dc:description>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
                            .arg(title.toHtmlEscaped(), QString::fromLatin1(kPdfSubject));
    return xmp.toUtf8();
}

// Lengths are in inches, since they are multiplied by the frame's dpi wherever TextFlow needs
// device units. With a left margin of 0.75, for example, the picture spans 0.75 to 2.95 and the
// text beside it starts at 3.15.
void PrintSequenceBlock(PageFrame& frame, const QImage& picture, TextFlow* text, const QString& title,
                        double numberBelow)
{
    QPainter& painter = frame.painter();
    const double dpi = frame.dpi();
    // pageBreak turns off the minimum block height at the end, and pageJustStarted keeps the
    // closing blank line off the top of a freshly begun page.
    bool pageBreak = false;
    bool pageJustStarted = false;
    const double top = frame.topMargin + frame.offset;
    frame.drawPicture(picture, frame.leftMargin, top, frame.leftMargin + 2.2, top + 2.7);
    frame.position = top;
    if (text) {
        // Beside the picture.
        const double besideX = frame.leftMargin + 2.4;
        text->setWidth((frame.pageWidth - frame.rightMargin - besideX) * dpi);
        // print() stops within the 2.7 inch height of the picture and returns the height it used
        // in device units; dividing by dpi turns that back into inches.
        frame.position = top + text->print(painter, frame.toDevice(besideX, top), 2.7 * dpi) / dpi;

        // The rest below the picture, over the full text width, page after page.
        if (text->textLeft()) {
            // 2.8 puts the running text 0.1 below the bottom of the picture.
            frame.position = frame.topMargin + 2.8 + frame.offset;
            // If even that start lies below the text area, the rest begins on a new page.
            if (frame.position > frame.textBottom()) {
                frame.StartNewPage(title, numberBelow);
                pageBreak = true;
                frame.position = frame.topMargin + frame.offset;
            }
            text->setWidth(frame.textWidth() * dpi);
            while (text->textLeft()) {
                const double room = frame.textBottom() - frame.position;
                pageJustStarted = false;
                // Room can be zero or negative when the position is already at the text bottom;
                // nothing is printed then, and the check below starts a page.
                if (room > 0) {
                    const double printed =
                        text->print(painter, frame.toDevice(frame.leftMargin, frame.position), room * dpi) / dpi;
                    frame.position += printed;
                    if (printed <= 0 && frame.position <= frame.topMargin + frame.offset)
                        break;  // a line taller than a whole page: give up on it rather than loop
                }
                if (text->textLeft()) {
                    frame.StartNewPage(title, numberBelow);
                    pageBreak = true;
                    pageJustStarted = true;
                    frame.position = frame.topMargin + frame.offset;
                }
            }
        }
    }
    frame.setFont("Arial", 10);
    if (!pageJustStarted)
        frame.newLine();
    // next is measured from the top margin. For example, with previousOffset 1.0 and text ending
    // at topMargin + 2.5, 2.5 is below 3.7, so next becomes 3.85.
    double next = frame.position - frame.topMargin;
    // A text shorter than the picture: the next block starts below the picture.
    if (!pageBreak && frame.previousOffset + 2.7 > next)
        next = frame.previousOffset + 2.7 + 0.15;
    // Both values are set, so the next block measures its own picture bottom from here.
    frame.offset = frame.previousOffset = next;
}

bool PrintmailReport(PageFrame& frame, DocumentSource& source)
{
    const ExportOptions& options = source.options;
    frame.InitPageFrame();
    if (options.pdfHeader)
        frame.PrintPDFHeader(source.category);
    TData1& data = source.data;
    data.ClearLoadedPlay();
    // Any result other than Loaded makes CreatePDF report that the play cannot be read.
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return false;
    source.step(2, 5);
    // One factor serves every block and is passed by reference into each render.
    SmoothingFactor factor{"Antiexp2", data.GetParam("Antiexp2").number};
    bool first = true;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        // Animation-only sequences get no block. The first visible sequence prints the play title;
        // later ones start a page unless 2.8 inches, a picture plus its gap, still fit.
        if (data.IsAnimationOnly(sequence))
            continue;
        if (first) {
            frame.PrintPlayTitle(source.play);
            first = false;
        } else if (frame.textBottom() < frame.topMargin + frame.offset + 2.8) {
            frame.StartNewPage(source.category);
        }
        const bool plain = options.pdfPlain;
        const QString stored = data.GetSequenceText(sequence);
        // With the plain option, the stored text is converted by plainSequenceText, and the flow
        // is told it is plain.
        TextFlow text(plain ? plainSequenceText(stored) : stored, plain, frame.device(), "Arial", 10);
        PrintSequenceBlock(frame, blockPicture(source, sequence, factor), &text, source.category);
    }
    source.step(4, 5);
    frame.PrintPageNumber(0.2);
    return true;
}

// The inner scope destroys the painter, writer and buffer before the bytes are used. A failure
// inside it returns before anything is written to disk.
DocumentResult CreatePDF(const DocumentRequest& request, DocumentSource& source)
{
    source.say("Creating temporary files");
    // The PDF is made in memory and written in one go, so a failed run never
    // leaves half a document behind.
    QByteArray bytes;
    PdfPictures pictures;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPdfWriter(writer, source.play, QPageSize::A4);
        writer.setDocumentXmpMetadata(pdfMetadata(source.play));
        QPainter painter(&writer);
        if (!painter.isActive())
            return DocumentResult::failure("Cannot start the PDF document");
        PageFrame frame(painter, writer, source.options.pdfHeader, request.logoPath);
        // Without support, the drawings are painted straight through the painter.
        if (PdfPictures::supported())
            frame.deferPictures(&pictures);
        if (!PrintmailReport(frame, source))
            return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
        painter.end();
    }
    if (PdfPictures::supported())
        bytes = pictures.finish(bytes);
    if (bytes.isEmpty())
        return DocumentResult::failure("Cannot place the pictures in the PDF document");
    bytes = withPdfSubject(bytes, QString::fromLatin1(kPdfSubject));
    QString error;
    if (!saveKeepingPrevious(request.documentPath, bytes, QString(), &error))
        return DocumentResult::failure("Cannot write " + QDir::toNativeSeparators(request.documentPath) + ": " + error);
    source.say("Ready");
    // A default DocumentResult is what this function returns on success.
    return {};
}

} // namespace tactivo

// The PDF booklet of a category, a play or the play list: an optional contents
// page, then every play's sequence blocks one after another, laid out as the
// mail's PDF of one play.

#include "category_export.h"

#include "../files/interface1.h"
#include "../files/safe_save.h"
#include "../render/drawing.h"
#include "../render/render_state.h"
#include "../store/data1.h"
#include "../store/text_key.h"
#include "page_frame.h"
#include "pdf_pictures.h"
#include "pdf_info.h"
#include "play_pdf.h"
#include "sequence_plain_text.h"
#include "smooth_render.h"
#include "text_flow.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace tactivo {

namespace {

// Lays out one run of the booklet on the page frame. ExportPdf runs it twice when a contents page
// is wanted: first a counting run, whose playPages become the knownPages of the real run, which
// prints them in the contents.
class Booklet {
public:
    Booklet(const PlayExport& job, DocumentSource& source, const QList<int>& knownPages, bool counting,
            PageFrame& frame)
        : job_(job), source_(source), o_(source.options), knownPages_(knownPages), counting_(counting), f_(frame)
    {
    }

    void run();
    // For each play, the page its title lands on. It stays 0 for a play that could not be read,
    // and the contents then prints that play without a number.
    QList<int> playPages;
    QStringList notes;

private:
    // A single play never gets a contents page, whatever pdfContents says.
    bool withContents() const { return job_.severalPlays() && o_.pdfContents; }
    // Play-list pages are headed by the list's title; the other modes head each page with the
    // play's own category.
    QString titleOf(const ExportedPlay& p) const { return job_.mode == PlayExport::Mode::List ? job_.title : p.category; }
    void contents();
    void play(int index);
    QImage picture(int sequence);

    const PlayExport& job_;
    DocumentSource& source_;
    const ExportOptions& o_;
    const QList<int>& knownPages_;
    const bool counting_;
    PageFrame& f_;
    // Set from the "Antiexp2" setting at the start of run(); a factor of 0 or less skips the
    // supersampled render in picture().
    SmoothingFactor factor_{"Antiexp2", 0};
};

QImage Booklet::picture(int sequence)
{
    if (counting_) {
        // The silent run only needs the layout; a blank stands in for the picture.
        QImage blank(10, 10, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    TData1& data = source_.data;
    QImage image;
    // At 100 percent the fallback 578 x 722 canvas is the 289 x 361 base at scale 2, the same size
    // the formula below would give.
    if (o_.pdfImageSize >= 100) {
        // Full size: supersampled at scale 1 where that works, else painted at twice the size.
        if (factor_.factor > 0 && RenderForExport(image, data, source_.state, sequence, 1.0, factor_))
            return image;
        image = QImage(578, 722, QImage::Format_RGB32);
        image.fill(Qt::white);
        getimage(image, data, source_.state, sequence, 2.0);
        return image;
    }
    // A smaller picture makes a smaller file; a fifth of the size is as coarse as it gets.
    const double scale = 2.0 * std::max(o_.pdfImageSize, 20) / 100.0;
    image = QImage(int(std::lround(289 * scale)), int(std::lround(361 * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    getimage(image, data, source_.state, sequence, scale);
    return image;
}

void Booklet::contents()
{
    const QString title = job_.title;
    if (o_.pdfHeader)
        f_.PrintPDFHeader(title);
    else
        f_.position = f_.topMargin;
    f_.setFont("Arial", 12, true);
    f_.printLine("Contents", f_.leftMargin, f_.textWidth(), Qt::AlignLeft);
    f_.setFont("Arial", 12);
    f_.newLine();
    f_.newLine();
    QString category;
    // The first play's category always prints; after that a heading prints only when the category
    // changes under textEquals, with a blank line before it.
    for (int i = 0; i < job_.plays.size(); ++i) {
        const ExportedPlay& p = job_.plays[i];
        if (i == 0 || !textEquals(p.category, category)) {
            // A category heads its plays (a play list mixes several).
            category = p.category;
            if (i > 0)
                f_.newLine();
            f_.setFont("Arial", 12);
            f_.printLine(category, f_.leftMargin, f_.textWidth(), Qt::AlignLeft);
            f_.newLine();
        }
        // When the page is full, the play line goes on a new page headed by the same title,
        // starting below the header offset.
        if (f_.position > f_.textBottom()) {
            f_.StartNewPage(title);
            f_.position = f_.topMargin + f_.offset;
        }
        f_.setFont("Arial", 10);
        f_.printLine(p.play, f_.leftMargin + 0.5, f_.textWidth() - 1.5, Qt::AlignLeft);
        // Numbers come only from knownPages_. It is empty in the counting run, so that run's
        // contents page has the same lines without numbers; a 0 entry (an unread play) also prints
        // no number.
        if (i < knownPages_.size() && knownPages_[i] > 0)
            f_.printLine(QString::number(knownPages_[i]), f_.leftMargin + 1.0, f_.textWidth() - 1.5, Qt::AlignRight);
        f_.newLine();
    }
}

void Booklet::play(int index)
{
    const ExportedPlay& p = job_.plays[index];
    TData1& data = source_.data;
    // Cleared first so that a play that fails to load leaves nothing of the previous play loaded.
    data.ClearLoadedPlay();
    if (source_.files.FillSequenceDataset(p.category, p.play) != LoadResult::Loaded) {
        notes << "Cannot read the play " + p.category + " / " + p.play + ": it is left out";
        return;
    }
    const QString title = titleOf(p);
    // Example: in a play list with category breaks on, plays A/x, A/y, B/z break only before B/z.
    // With pdfPlayOnNewPage, every play but the first starts a page.
    const bool breakBefore =
        index > 0 && (o_.pdfPlayOnNewPage || (job_.mode == PlayExport::Mode::List && o_.pdfCategoryOnNewPage &&
                                              !textEquals(p.category, job_.plays[index - 1].category)));
    // The first play starts on a fresh page only when a contents page comes before it.
    if (breakBefore || (index == 0 && withContents()))
        f_.StartNewPage(title);
    // Recorded before the loop so that a play whose sequences are all animation-only still has a
    // number; it is recorded again below once a page break may have moved the title.
    playPages[index] = f_.pageCounter + 1;
    bool first = true;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        // Starts a new page when too little room is left; the first block asks for more because
        // the play title prints with it.
        if (f_.textBottom() < f_.topMargin + f_.offset + (first ? 2.95 : 2.8))
            f_.StartNewPage(title);
        if (first) {
            playPages[index] = f_.pageCounter + 1;
            f_.PrintPlayTitle(p.play);
            first = false;
        }
        const QString stored = data.GetSequenceText(sequence);
        // With pdfPlain, the stored text is reduced to plain text before it is laid out.
        TextFlow text(o_.pdfPlain ? plainSequenceText(stored) : stored, o_.pdfPlain, f_.device(), "Arial", 10);
        PrintSequenceBlock(f_, picture(sequence), &text, title);
    }
    if (first) {
        // A play with nothing to show still stands where the contents say it is.
        if (f_.textBottom() < f_.topMargin + f_.offset + 0.3)
            f_.StartNewPage(title);
        playPages[index] = f_.pageCounter + 1;
        f_.PrintPlayTitle(p.play);
    }
}

void Booklet::run()
{
    TData1& data = source_.data;
    factor_.factor = data.GetParam("Antiexp2").number;
    f_.InitPageFrame();
    playPages = QList<int>(job_.plays.size(), 0);
    if (withContents()) {
        contents();
    } else if (o_.pdfHeader) {
        // Without contents, the header names the job title for several plays, and otherwise the
        // single play's category through titleOf.
        f_.PrintPDFHeader(job_.severalPlays() ? job_.title : titleOf(job_.plays.front()));
    }
    const int count = int(job_.plays.size());
    for (int i = 0; i < count; ++i) {
        // Progress runs 1..count out of count + 1; ExportPdf gives the last step once the file is
        // saved. The counting run reports no progress.
        if (!counting_)
            source_.step(i + 1, count + 1);
        play(i);
    }
    // The last page's number sits where every other page has it.
    f_.PrintPageNumber(0.1);
    // Leaves no play loaded once the booklet is done.
    data.ClearLoadedPlay();
}

// One run of the booklet on a PDF writer in memory.
QByteArray runBooklet(const PlayExport& job, DocumentSource& source, const QList<int>& knownPages, bool counting,
                      QList<int>& pages, QStringList& notes, QString& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The document title is the category or list title, or the play's name for a single play.
    // front() relies on ExportPdf refusing an empty job.
    const QString title = job.severalPlays() ? job.title : job.plays.front().play;
    QPdfWriter writer(&buffer);
    setUpPdfWriter(writer, title, QPageSize::A4);
    writer.setDocumentXmpMetadata(pdfMetadata(title));
    QPainter painter(&writer);
    if (!painter.isActive()) {
        error = QStringLiteral("Cannot start the PDF document");
        return {};
    }
    PageFrame frame(painter, writer, source.options.pdfHeader, job.logoPath);
    PdfPictures pictures(!counting);
    // Where supported, the frame hands its pictures to PdfPictures, and finish() places them into
    // the bytes after the painter has ended.
    if (PdfPictures::supported())
        frame.deferPictures(&pictures);
    Booklet booklet(job, source, knownPages, counting, frame);
    booklet.run();
    painter.end();
    pages = booklet.playPages;
    notes = booklet.notes;
    // The counting run's bytes go unused; its caller takes only the page numbers and the error.
    if (counting || !PdfPictures::supported())
        return bytes;
    bytes = pictures.finish(bytes);
    if (bytes.isEmpty())
        error = QStringLiteral("Cannot place the pictures in the PDF document");
    return bytes;
}

} // namespace

DocumentResult ExportPdf(const PlayExport& job, DocumentSource& source)
{
    // This check also guards every front() call in the booklet.
    if (job.plays.isEmpty())
        return DocumentResult::failure("There are no plays to export");
    QString error;
    QList<int> pages;
    QStringList notes;
    // Two passes happen only for several plays with pdfContents; otherwise one run is made with no
    // known pages.
    if (job.severalPlays() && source.options.pdfContents) {
        source.say("Calculating page numbers");
        runBooklet(job, source, {}, true, pages, notes, error);
        if (!error.isEmpty())
            return DocumentResult::failure(error);
    }
    source.say("Generating pages");
    // A copy, because the same call refills pages with the second run's numbers.
    const QList<int> known = pages;
    // notes are replaced by this run's notes, so the counting run's notes do not appear twice.
    QByteArray bytes = runBooklet(job, source, known, false, pages, notes, error);
    if (bytes.isEmpty())
        return DocumentResult::failure(error.isEmpty() ? QStringLiteral("Cannot make the PDF document") : error);
    bytes = withPdfSubject(bytes, QString::fromLatin1(kPdfSubject));
    if (!saveKeepingPrevious(job.outputPath, bytes, QString(), &error))
        return DocumentResult::failure("Cannot write " + QDir::toNativeSeparators(job.outputPath) + ": " + error);
    // Completes the count + 1 steps begun in Booklet::run.
    source.step(int(job.plays.size()) + 1, int(job.plays.size()) + 1);
    source.say("Ready");
    DocumentResult result;
    result.notes = notes;
    return result;
}

} // namespace tactivo

#pragma once
// The page frame of every printed or PDF report: margins, the header with logo
// and title, play titles, page numbers and page breaks, with a vertical print
// position the report's blocks advance. Lengths are inches from the paper's
// top-left corner. It paints on any paged device, so the PDF documents and the
// printouts share it.

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QString>

class QPainter;
class QPdfWriter;
class QPagedPaintDevice;
class QTextDocument;

namespace tactivo {

class PdfPictures;

class PageFrame {
public:
    // `painter` is active on `device`. `showHeader` repeats the header on every
    // new page; `logoPath` names the logo (none when the file is missing).
    PageFrame(QPainter& painter, QPagedPaintDevice& device, bool showHeader, QString logoPath);

    // Page size and margins: the device's unprintable edges, at least 0.5 at the
    // top, 0.5 + 0.1 at the bottom, 0.75 on the left and 0.5 on the right.
    void InitPageFrame();
    // Logo, title on the right and a black rule; the blocks start below it.
    void PrintPDFHeader(const QString& title);
    // The name in bold on its own line; the blocks start below it.
    void PrintPlayTitle(const QString& name);
    // The next page number, right-aligned, `below` under the text area.
    void PrintPageNumber(double below = 0.1);
    // Numbers this page (`numberBelow` under the text area), starts the next and
    // repeats the header there.
    void StartNewPage(const QString& title, double numberBelow = 0.1);

    // Geometry, in inches.
    double pageWidth = 0, pageHeight = 0;
    double topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;
    double offset = 0, previousOffset = 0;  // from the top margin
    double position = 0;                    // top of the next line, from the paper's top
    int pageCounter = 0;

    double textWidth() const { return pageWidth - leftMargin - rightMargin; }
    double textBottom() const { return pageHeight - bottomMargin; }

    // Painting at page positions.
    void setFont(const QString& family, double points, bool bold = false);
    // Prints one line at the current position in a tab from `x` over `width`.
    void printLine(const QString& text, double x, double width, Qt::Alignment alignment);
    void newLine();
    void newPage();
    void drawLine(double x1, double y1, double x2, double y2);
    // A drawing goes in `lossless`ly; a logo, often a photograph, as a compact JPEG.
    void drawPicture(const QImage& picture, double x1, double y1, double x2, double y2, bool lossless = true);
    // Drawings go in through `pictures`' stand-ins (a PDF made in memory).
    void deferPictures(PdfPictures* pictures) { pictures_ = pictures; }

    QPainter& painter() { return painter_; }
    QPagedPaintDevice& device() { return device_; }
    // Device units per inch, and a page position in device units.
    double dpi() const;
    QPointF toDevice(double x, double y) const;

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    bool showHeader_;
    QString logoPath_;
    QFont font_;
    double wasteLeft_ = 0, wasteTop_ = 0;  // where the device's painting starts
    PdfPictures* pictures_ = nullptr;
};

// Prepares a PDF writer for the reports: title, maker, paper, no margins of its
// own (the page frame keeps them) and 300 dots per inch.
void setUpPdfWriter(QPdfWriter& writer, const QString& title, QPageSize::PageSizeId paper);

} // namespace tactivo

#include "page_frame.h"

#include "logo_picture.h"
#include "pdf_pictures.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace tactivo {

PageFrame::PageFrame(QPainter& painter, QPagedPaintDevice& device, bool showHeader, QString logoPath)
    : painter_(painter), device_(device), showHeader_(showHeader), logoPath_(std::move(logoPath))
{
}

// The vertical logical resolution serves both axes, so inches turn into device units by one
// factor.
double PageFrame::dpi() const
{
    return device_.logicalDpiY();
}

// Example: with wasteLeft_ 0.25 and 300 dpi, x = 1 inch lands at (1 - 0.25) × 300 = 225 device
// units.
QPointF PageFrame::toDevice(double x, double y) const
{
    // The painter's origin is the corner of the device's printable area.
    return {(x - wasteLeft_) * dpi(), (y - wasteTop_) * dpi()};
}

void PageFrame::InitPageFrame()
{
    const QPageLayout layout = device_.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    pageWidth = full.width();
    pageHeight = full.height();
    // The unprintable edges are the gaps between the full page and its paint rectangle; toDevice
    // subtracts them because the painter's coordinates start at the paint rectangle.
    wasteLeft_ = paint.left() - full.left();
    wasteTop_ = paint.top() - full.top();
    const double wasteRight = full.right() - paint.right(), wasteBottom = full.bottom() - paint.bottom();
    // Each margin is the larger of the unprintable edge and its minimum.
    topMargin = std::max(wasteTop_, 0.5);
    bottomMargin = std::max(wasteBottom, 0.5) + 0.1;
    leftMargin = std::max(wasteLeft_, 0.75);
    rightMargin = std::max(wasteRight, 0.5);
    // A fresh frame starts at the top margin with no header offset, and the count restarts so the
    // first PrintPageNumber prints 1.
    offset = previousOffset = 0;
    position = topMargin;
    pageCounter = 0;
}

void PageFrame::setFont(const QString& family, double points, bool bold)
{
    font_ = QFont(family);
    font_.setPointSizeF(points);
    font_.setBold(bold);
    painter_.setFont(font_);
}

void PageFrame::printLine(const QString& text, double x, double width, Qt::Alignment alignment)
{
    // drawLine leaves its own pen on the painter, so the pen is reset to black and the font set
    // again from font_ for each line.
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    const QFontMetricsF metrics(font_, &device_);
    const QPointF at = toDevice(x, position);
    // The box is one font height tall and `width` inches wide; AlignTop puts the text's top at
    // `position`, and TextSingleLine keeps a long line from wrapping.
    const QRectF box(at.x(), at.y(), width * dpi(), metrics.height());
    painter_.drawText(box, int(alignment | Qt::AlignTop) | Qt::TextSingleLine, text);
}

void PageFrame::newLine()
{
    // Advances by the font's line spacing in inches: at 300 dpi a spacing of 50 device units moves
    // `position` by about 0.167.
    position += QFontMetricsF(font_, &device_).lineSpacing() / dpi();
}

void PageFrame::newPage()
{
    device_.newPage();
}

void PageFrame::drawLine(double x1, double y1, double x2, double y2)
{
    // The thinnest line the device draws (a cosmetic pen of width 0).
    painter_.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void PageFrame::drawPicture(const QImage& picture, double x1, double y1, double x2, double y2, bool lossless)
{
    // A drawing's flat colours compress far better without loss than as JPEG,
    // and keep their edges sharp on paper.
    painter_.setRenderHint(QPainter::LosslessImageRendering, lossless);
    const QRectF area(toDevice(x1, y1), toDevice(x2, y2));
    if (lossless && pictures_ && PdfPictures::takes(picture))
        painter_.drawImage(area, pictures_->standIn(picture));
    else
        painter_.drawImage(area, picture);
}

void PageFrame::PrintPDFHeader(const QString& title)
{
    // With a logo the title sits 0.5 below the top margin, the rule at 0.73 and the blocks at 0.8;
    // without one these are 0, 0.23 and 0.3.
    const QImage logo = readLogoPicture(logoPath_);
    const bool hasLogo = !logo.isNull();
    if (hasLogo)
        drawPicture(logo, leftMargin, topMargin, leftMargin + 1.0236, topMargin + 0.7087, false);
    setFont("Arial", 13);
    position = topMargin + (hasLogo ? 0.5 : 0.0);
    printLine(title, leftMargin, textWidth(), Qt::AlignRight);
    const double rule = topMargin + (hasLogo ? 0.73 : 0.23);
    drawLine(leftMargin, rule, pageWidth - rightMargin, rule);
    offset = previousOffset = hasLogo ? 0.8 : 0.3;
    position = topMargin + offset;
    setFont("Arial", 10);
}

void PageFrame::PrintPlayTitle(const QString& name)
{
    setFont("Arial", 10, true);
    position = topMargin + offset;
    printLine(name, leftMargin, textWidth(), Qt::AlignLeft);
    setFont("Arial", 10, false);
    newLine();
    offset = position - topMargin + 0.02;
    previousOffset = offset;
}

void PageFrame::PrintPageNumber(double below)
{
    setFont("Arial", 10);
    // Measured from the top margin, the text area's height plus `below` puts the
    // number just under the text area, inside the bottom margin.
    position = topMargin + (pageHeight - topMargin - bottomMargin) + below;
    // The count goes up before printing, so the number shown is this page's. Example: on 11-inch
    // paper with a 0.6 bottom margin and `below` 0.1, the number's top sits at 11 - 0.6 + 0.1 =
    // 10.5 inches.
    ++pageCounter;
    printLine(QString::number(pageCounter), leftMargin, textWidth(), Qt::AlignRight);
}

void PageFrame::StartNewPage(const QString& title, double numberBelow)
{
    // The number is printed before the device moves on, because it belongs to the page being
    // closed; the blocks then restart at the top margin, below a header only when showHeader_ is
    // set.
    PrintPageNumber(numberBelow);
    newPage();
    position = topMargin;
    offset = previousOffset = 0;
    if (showHeader_)
        PrintPDFHeader(title);
}

void setUpPdfWriter(QPdfWriter& writer, const QString& title, QPageSize::PageSizeId paper)
{
    writer.setTitle(title);
    writer.setCreator("Tactivo");
    writer.setPageSize(QPageSize(paper));
    // Zero margins make the whole sheet the paint rectangle, so InitPageFrame finds no unprintable
    // edges and its minimum margins alone apply.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
}

} // namespace tactivo

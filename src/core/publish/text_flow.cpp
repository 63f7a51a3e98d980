/*
 * Lays out stored RTF or plain text in a QTextDocument on the target device and prints it in whole
 * lines across several calls. done_ is how far down the current layout has been printed. print
 * draws the lines that fit below done_ and moves done_ on. setWidth first cuts the printed lines
 * away and restarts at 0, since a new width changes every line's position. textLeft and
 * neededHeight measure only what lies below done_.
 */
#include "text_flow.h"

#include "../files/rtf_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace tactivo {

namespace {

void prepare(QTextDocument& doc, QPaintDevice& device)
{
    // Laying out against the print device gives line heights in that device's units, which is what
    // print's heights use.
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDocumentMargin(0);
}

// Calls `f(block, line, top, bottom)` for every laid-out line, in order.
template <typename F>
void forEachLine(const QTextDocument& doc, F f)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        // Line positions are relative to their block, so the block's top is added to put every
        // line in document coordinates.
        const double y0 = doc.documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (!f(b, line, y0 + line.y(), y0 + line.y() + line.height()))
                return;
        }
    }
}

} // namespace

TextFlow::TextFlow(const QString& stored, bool plain, QPaintDevice& device, const QString& family, double points)
    : doc_(std::make_unique<QTextDocument>()), device_(device)
{
    prepare(*doc_, device_);
    QFont font(family);
    font.setPointSizeF(points);
    doc_->setDefaultFont(font);
    if (plain)
        doc_->setPlainText(QString(stored).replace("\r\n", "\n"));
    else
        rtfToDocument(stored, *doc_);
}

void TextFlow::setWidth(double width)
{
    if (done_ > 0) {
        // Keep only what is not printed yet: from the first line below the printed height.
        int from = -1;
        // The half-unit margin lets a line whose top sits just under done_ count as printed
        // despite rounding.
        forEachLine(*doc_, [&](const QTextBlock& b, const QTextLine& line, double top, double) {
            if (top + 0.5 < done_)
                return true;
            from = b.position() + line.textStart();
            return false;
        });
        auto rest = std::make_unique<QTextDocument>();
        prepare(*rest, device_);
        rest->setDefaultFont(doc_->defaultFont());
        // When every line was printed, `from` stays -1 and the new document is empty.
        if (from >= 0) {
            QTextCursor c(doc_.get());
            c.setPosition(from);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            QTextCursor(rest.get()).insertFragment(c.selection());
        }
        doc_ = std::move(rest);
        done_ = 0;
    }
    doc_->setTextWidth(width);
}

double TextFlow::print(QPainter& painter, QPointF topLeft, double height)
{
    double cut = done_;
    forEachLine(*doc_, [&](const QTextBlock&, const QTextLine&, double top, double bottom) {
        if (top + 0.5 < done_)
            return true;
        // The scan stops at the first line that does not fit. With done_ 0, height 50 and lines at
        // 0-20, 20-40 and 40-60, cut becomes 40. When the first line alone is taller than
        // `height`, nothing is printed and 0 is returned.
        if (bottom > done_ + height)
            return false;
        cut = bottom;
        return true;
    });
    const double printed = cut - done_;
    if (printed > 0) {
        painter.save();
        // The shift puts document height done_ at topLeft, and the clip keeps lines below cut from
        // showing.
        painter.translate(topLeft.x(), topLeft.y() - done_);
        const QRectF clip(0, done_, doc_->textWidth(), printed);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc_->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    done_ = cut;
    return printed;
}

bool TextFlow::textLeft() const
{
    bool left = false;
    forEachLine(*doc_, [&](const QTextBlock& b, const QTextLine& line, double top, double) {
        if (top + 0.5 < done_)
            return true;
        // An empty last paragraph is no text left.
        left = !(b.next().isValid() == false && b.text().trimmed().isEmpty() && line.lineNumber() == 0);
        // Stops at the first unprinted line that counts as text.
        return !left;
    });
    return left;
}

double TextFlow::neededHeight() const
{
    // At the current width this is the layout's full height minus the part already printed.
    return doc_->size().height() - done_;
}

} // namespace tactivo

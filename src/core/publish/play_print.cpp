/*
 * Prints a selection of plays, in one of five layouts, to a paged device or into a PDF. printPlays
 * gathers the selected readable plays with their visible sequences and texts, then runs a
 * PlayPrinter over a PageFrame. When a contents page is wanted, a first counting run on a
 * throwaway PDF writer with the same page layout records the page each play starts on, and the
 * real run prints those numbers. The layout methods share the frame's offset and position, and a
 * play's data is loaded only when one of its pictures is drawn.
 */
#include "play_print.h"

#include "../files/interface1.h"
#include "../render/drawing.h"
#include "../render/render_state.h"
#include "../store/data1.h"
#include "../store/text_key.h"
#include "drawing_colours.h"
#include "bmp_palette.h"
#include "image_files.h"
#include "page_frame.h"
#include "pdf_pictures.h"
#include "play_pdf.h"
#include "rotation_sheet_page.h"
#include "text_flow.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>
#include <vector>

namespace tactivo {

namespace {

// This is the distance of page numbers under the text area, passed to every newPage and to the
// final PrintPageNumber.
constexpr double kPageNumberBelow = 0.2;
// This is the horizontal gap in inches between columns, used by both columnGeometry and columnX.
constexpr double kColumnGap = 0.15;

// A selected play as the layouts walk it: its visible sequences and their texts.
struct PrintedPlay {
    QString category, play;
    // sequences and texts run in parallel: texts[i] is the stored text of sequence number
    // sequences[i].
    std::vector<int> sequences;
    QStringList texts;
};

// One instance serves one run and holds references the caller keeps alive. With counting_ set it
// draws blank frames and loads nothing. It fills playPages, and prints knownPages_ (from an
// earlier counting run) in the contents.
class PlayPrinter {
public:
    PlayPrinter(TData1& data, TInterface1& files, RenderState& state, const PrintOptions& options,
                const std::vector<PrintedPlay>& plays, const QList<int>& knownPages, bool counting,
                PageFrame& frame)
        : data_(data), files_(files), state_(state), o_(options), plays_(plays), knownPages_(knownPages),
          counting_(counting), f_(frame)
    {
    }

    // The whole report; false when the paper is too small.
    bool run();
    // This is indexed like plays_ and holds the page number on which each play starts.
    QList<int> playPages;

private:
    void contents();
    void rows();
    void columns();
    void newspaper();
    void fullPage();
    void rotationSheets();

    void newPage(const QString& category) { f_.StartNewPage(headerTitle(category), kPageNumberBelow); }
    QString headerTitle(const QString& category) const { return o_.titleInHeader ? o_.headerText : category; }
    // Page numbers recorded in playPages are pageCounter + 1.
    int currentPage() const { return f_.pageCounter + 1; }
    // The quality is clamped to 1..5 and is used as the render scale: 3 gives 867 by 1083 pixel
    // pictures.
    double quality() const { return std::clamp(o_.imageQuality, 1, 5); }
    // The sequence's picture; blank in the silent run.
    QImage picture(const PrintedPlay& play, int sequence, double scale);
    std::unique_ptr<TextFlow> textOf(const PrintedPlay& play, int index) const;
    void titleAt(const QString& name, double x, double width);

    // Column geometry.
    void columnGeometry();
    // Column i starts after i columns and i gaps. pictureX centres a picture narrower than its
    // column: with c_ 2.0 and p_ 1.6 the picture is inset by 0.2.
    double columnX(int i) const { return f_.leftMargin + i * (c_ + kColumnGap); }
    double pictureX(int i) const { return columnX(i) + (c_ - p_) / 2; }

    TData1& data_;
    TInterface1& files_;
    RenderState& state_;
    const PrintOptions& o_;
    const std::vector<PrintedPlay>& plays_;
    const QList<int>& knownPages_;
    const bool counting_;
    PageFrame& f_;
    // This remembers, by address into plays_, which play's data is loaded, so consecutive pictures
    // of one play load it only once.
    const PrintedPlay* loaded_ = nullptr;
    // c_ is the column width, p_ the picture width and h_ the picture height, all in inches and
    // set by columnGeometry.
    double c_ = 0, p_ = 0, h_ = 0;
};

QImage PlayPrinter::picture(const PrintedPlay& play, int sequence, double scale)
{
    // The counting run needs only the layout, so it draws a framed blank instead of loading and
    // rendering the play.
    if (counting_) {
        QImage blank(361, 289, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QPainter p(&blank);
        p.setPen(Qt::black);
        p.drawRect(0, 0, blank.width() - 1, blank.height() - 1);
        return blank;
    }
    if (loaded_ != &play) {
        data_.ClearLoadedPlay();
        files_.FillSequenceDataset(play.category, play.play);
        loaded_ = &play;
    }
    // Adding 0.5 rounds to the nearest pixel, so the picture keeps the 289 by 361 proportion at
    // any scale.
    QImage image(int(289 * scale + 0.5), int(361 * scale + 0.5), QImage::Format_RGB32);
    image.fill(Qt::white);
    getimage(image, data_, state_, sequence, scale);
    // Mode 2 converts to 24-bit RGB. Modes 3 and 4 try to reduce the picture to the drawing's
    // colours, within 8 and 4 bits per pixel respectively. Every other mode keeps the rendered
    // picture.
    switch (o_.printMode) {
    case 2: return image.convertToFormat(QImage::Format_RGB888);
    case 3:
    case 4: {
        const std::vector<int> colours = DrawingColours(data_, state_, data_.GetDrawingnr(sequence));
        // The picture is encoded as a BMP over the drawing's colours, and the bit depth of that
        // file shows whether the colours fit.
        const QByteArray reduced = imageFileBytes(image, ImageFormat::Bmp, colours, false);
        QImage fewer;
        // More colours than the palette holds keeps the picture as drawn.
        if (bmpBitsPerPixel(reduced) <= (o_.printMode == 3 ? 8 : 4) && fewer.loadFromData(reduced, "BMP"))
            return fewer;
        return image;
    }
    default: return image;
    }
}

std::unique_ptr<TextFlow> PlayPrinter::textOf(const PrintedPlay& play, int index) const
{
    // A null text means no text in every layout: PrintSequenceBlock draws the picture alone, and
    // the other layouts skip the text step.
    if (o_.noText)
        return nullptr;
    // The stored text as it is, rich text through the bridge.
    return std::make_unique<TextFlow>(play.texts.value(index), false, f_.device(), "Arial",
                                      std::clamp(o_.fontSize, 7, 14));
}

void PlayPrinter::titleAt(const QString& name, double x, double width)
{
    // The name is printed in bold, and the font is set back to regular for whatever follows.
    f_.setFont("Arial", 10, true);
    f_.printLine(name, x, width, Qt::AlignLeft);
    f_.setFont("Arial", 10, false);
}

bool PlayPrinter::run()
{
    f_.InitPageFrame();
    // Pages under 4.5 inches in either direction are refused; printPlays reports that as the paper
    // being too small.
    if (f_.pageWidth < 4.5 || f_.pageHeight < 4.5)
        return false;
    // This is reset on each run, so a play with no visible sequences keeps 0 until some layout
    // records a page for it.
    playPages = QList<int>(int(plays_.size()), 0);
    // A list-only report is the contents alone, with no layout run.
    if (o_.listOnly) {
        contents();
        f_.PrintPageNumber(kPageNumberBelow);
        return true;
    }
    if (o_.contents) {
        contents();
    } else {
        // Without contents, the layout starts on this first page under the optional header. With
        // contents, every layout opens its own first page after them.
        f_.offset = f_.previousOffset = 0;
        f_.position = f_.topMargin;
        if (o_.showHeader) {
            QString category = plays_.empty() ? QString() : plays_.front().category;
            // For All, the header names the first category of the category list, falling back to
            // the first play's category.
            if (o_.selection == PrintOptions::Selection::All)
                category = data_.CategoryList().value(0, category);
            f_.PrintPDFHeader(headerTitle(category));
        }
    }
    switch (o_.layout) {
    case PrintOptions::Layout::Rows: rows(); break;
    case PrintOptions::Layout::Columns: columns(); break;
    case PrintOptions::Layout::Newspaper: newspaper(); break;
    case PrintOptions::Layout::FullPage: fullPage(); break;
    case PrintOptions::Layout::RotationSheet: rotationSheets(); break;
    }
    f_.PrintPageNumber(kPageNumberBelow);
    return true;
}

void PlayPrinter::contents()
{
    // The report's title heads the contents; "Contents" when it has none.
    const QString heading = o_.headerText.isEmpty() ? QStringLiteral("Contents") : o_.headerText;
    f_.offset = f_.previousOffset = 0;
    f_.position = f_.topMargin;
    if (o_.showHeader)
        f_.PrintPDFHeader(heading);
    f_.setFont("Arial", 16, true);
    f_.printLine(heading, f_.leftMargin, f_.textWidth(), Qt::AlignHCenter);
    f_.setFont("Arial", 12, true);
    f_.newLine();
    f_.newLine();
    if (!o_.listOnly) {
        f_.printLine("Contents", f_.leftMargin, f_.textWidth(), Qt::AlignHCenter);
        f_.newLine();
    }
    // full(needed) tells whether `needed` more inches would pass the text bottom.
    const auto full = [&](double needed) { return f_.position + needed > f_.textBottom(); };
    const auto breakPage = [&] {
        newPage(heading);
        f_.position = f_.topMargin + f_.offset;
    };
    QString category;
    for (size_t k = 0; k < plays_.size(); ++k) {
        const PrintedPlay& play = plays_[k];
        // Every change of category, compared with textEquals, starts a heading. Asking for 0.4
        // inches first keeps a heading from ending a page.
        if (k == 0 || !textEquals(play.category, category)) {
            category = play.category;
            if (full(0.4))
                breakPage();
            f_.setFont("Arial", 12);
            f_.newLine();
            f_.printLine(category, f_.leftMargin, f_.textWidth(), Qt::AlignLeft);
            f_.newLine();
        }
        f_.setFont("Arial", 10);
        f_.printLine(play.play, f_.leftMargin + 0.5, f_.textWidth() - 1.5, Qt::AlignLeft);
        // The number is printed on the same line as the name, before the single newLine. The
        // counting run, which has no known pages, therefore takes the same space.
        if (k < size_t(knownPages_.size()) && knownPages_[int(k)] > 0)
            f_.printLine(QString::number(knownPages_[int(k)]), f_.leftMargin + 1.0, f_.textWidth() - 1.5,
                         Qt::AlignRight);
        f_.newLine();
        if (full(0.3))
            breakPage();
    }
}

void PlayPrinter::rows()
{
    // A preview renders at scale 1; otherwise the quality scale is used.
    const double scale = o_.preview ? 1.0 : quality();
    for (size_t k = 0; k < plays_.size(); ++k) {
        const PrintedPlay& play = plays_[k];
        // A new page starts for the first play after the contents, for any later play when
        // playOnNewPage is set, or at a change of category when categoryOnNewPage is set.
        if ((k == 0 && o_.contents) ||
            (k > 0 && (o_.playOnNewPage ||
                       (o_.categoryOnNewPage && !textEquals(play.category, plays_[k - 1].category)))))
            newPage(play.category);
        bool first = true;
        // This is recorded before the first block and recorded again below if that block moves to
        // a new page.
        playPages[int(k)] = currentPage();
        for (size_t s = 0; s < play.sequences.size(); ++s) {
            if (first) {
                // The first block asks for 0.15 more than later blocks, since the play title is
                // printed above it.
                if (f_.textBottom() < f_.topMargin + f_.offset + 2.95)
                    newPage(play.category);
                playPages[int(k)] = currentPage();
                if (!o_.hidePlayName)
                    f_.PrintPlayTitle(play.play);
                first = false;
            } else if (f_.textBottom() < f_.topMargin + f_.offset + 2.8) {
                newPage(play.category);
            }
            std::unique_ptr<TextFlow> text = textOf(play, int(s));
            PrintSequenceBlock(f_, picture(play, play.sequences[s], scale), text.get(), play.category,
                               kPageNumberBelow);
        }
    }
}

// Usable height is the page less its margins and 0.6, less 0.8 with an existing logo or 0.3 with a
// header only. For example, an 8.5 inch width with margins 0.75 and 0.5 and 3 columns gives c_ =
// (8.5 − 1.25 − 0.3) / 3 ≈ 2.317 and h_ ≈ 2.894. A taller h_ than allowed is capped, and p_
// shrinks in proportion.
void PlayPrinter::columnGeometry()
{
    const int n = std::max(1, o_.columns);
    double g = f_.pageHeight - f_.topMargin - f_.bottomMargin - 0.6;
    if (o_.showHeader)
        g -= (!o_.logoPath.isEmpty() && QFileInfo::exists(o_.logoPath)) ? 0.8 : 0.3;
    c_ = (f_.pageWidth - f_.leftMargin - f_.rightMargin - (n - 1) * kColumnGap) / n;
    h_ = c_ * 361 / 289;
    p_ = c_;
    if (h_ > g) {
        h_ = g;
        p_ = g * 289 / 361;
    }
}

void PlayPrinter::columns()
{
    columnGeometry();
    const int n = std::max(1, o_.columns);
    const double scale = quality();
    struct Entry {
        size_t play;
        int index;  // of the sequence in its play
    };
    // Every visible sequence of every play becomes one entry, in order; rows take up to n
    // consecutive entries.
    std::vector<Entry> entries;
    for (size_t k = 0; k < plays_.size(); ++k)
        for (size_t s = 0; s < plays_[k].sequences.size(); ++s)
            entries.push_back({k, int(s)});
    // This is a provisional page for every play, plus one when the contents come first, because
    // the first row then opens a new page.
    for (size_t k = 0; k < plays_.size(); ++k)
        playPages[int(k)] = currentPage() + (o_.contents ? 1 : 0);

    // splits(j) is true when entry j must start a new row, and with it a new page.
    const auto splits = [&](size_t j) {
        const PrintedPlay& a = plays_[entries[j - 1].play];
        const PrintedPlay& b = plays_[entries[j].play];
        return (o_.categoryOnNewPage && !textEquals(a.category, b.category)) ||
               (o_.playOnNewPage && entries[j - 1].play != entries[j].play);
    };
    // titled is the last play whose name was printed, so a play running on into later rows is
    // named only once.
    const PrintedPlay* titled = nullptr;
    // After a row with text, the next row always starts a new page, since its texts may have run
    // over several pages.
    bool afterText = false;
    size_t next = 0;
    while (next < entries.size()) {
        const QString category = plays_[entries[next].play].category;
        if ((next == 0 && o_.contents) || (next > 0 && (afterText || splits(next))))
            newPage(category);
        std::vector<size_t> row{next};
        // The row grows until it has n entries, the entries run out, or splits() calls for a
        // break.
        for (size_t j = next + 1; j < entries.size() && int(row.size()) < n && !splits(j); ++j)
            row.push_back(j);
        next = row.back() + 1;
        for (size_t i = 0; i < row.size(); ++i) {
            const size_t k = entries[row[i]].play;
            // Index 0 is a play's first visible sequence. The backward loop stops at the first
            // play that has sequences, and unsigned e-- > 0 ends at play 0.
            if (entries[row[i]].index == 0) {
                playPages[int(k)] = currentPage();
                // Plays before it without a visible sequence share its page.
                for (size_t e = k; e-- > 0 && plays_[e].sequences.empty();)
                    playPages[int(e)] = currentPage();
            }
        }

        // The play names over the row.
        if (!o_.hidePlayName) {
            f_.position = f_.topMargin + f_.offset;
            bool any = false;
            for (size_t i = 0; i < row.size(); ++i) {
                const PrintedPlay& play = plays_[entries[row[i]].play];
                if (&play == titled)
                    continue;
                titleAt(play.play, columnX(int(i)), c_);
                titled = &play;
                any = true;
            }
            if (any) {
                f_.newLine();
                // The offset moves below the line of names plus 0.02, and the pictures hang from
                // there.
                f_.offset = f_.position - f_.topMargin + 0.02;
            }
        }

        // The pictures.
        const double top = f_.topMargin + f_.offset;
        for (size_t i = 0; i < row.size(); ++i) {
            const PrintedPlay& play = plays_[entries[row[i]].play];
            f_.drawPicture(picture(play, play.sequences[size_t(entries[row[i]].index)], scale), pictureX(int(i)),
                           top, pictureX(int(i)) + p_, top + h_);
        }
        f_.offset += h_ + 0.1;

        if (o_.noText) {
            afterText = false;
            // With no text, a new page starts only when another row of height h_ plus 0.25 would
            // not fit and entries remain.
            if (f_.pageHeight - f_.topMargin - f_.bottomMargin < f_.offset + h_ + 0.25 && next < entries.size())
                newPage(category);
            continue;
        }

        // The texts under their pictures, page after page while any runs on.
        afterText = true;
        const double dpi = f_.dpi();
        std::vector<std::unique_ptr<TextFlow>> texts;
        for (size_t i = 0; i < row.size(); ++i) {
            texts.push_back(textOf(plays_[entries[row[i]].play], entries[row[i]].index));
            texts.back()->setWidth(c_ * dpi);
        }
        double room = f_.pageHeight - f_.topMargin - f_.bottomMargin - f_.offset - 0.3;
        for (;;) {
            const double at = f_.topMargin + f_.offset;
            bool printed = false;
            for (size_t i = 0; i < row.size(); ++i)
                if (texts[i]->textLeft() && room > 0)
                    printed = texts[i]->print(f_.painter(), f_.toDevice(pictureX(int(i)), at), room * dpi) > 0 ||
                              printed;
            const bool left = std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t->textLeft(); });
            if (!left)
                break;
            const bool fresh = f_.offset <= f_.previousOffset;
            if (!printed && fresh)
                break;  // a line taller than a whole page: give up on it rather than loop
            newPage(category);
            // On a fresh page each column continues from the same top, with room down to the text
            // bottom.
            room = f_.textBottom() - (f_.topMargin + f_.offset);
        }
    }
}

// Pictures and texts fill one column downward, then the next. columnTop is the offset where the
// columns of the current page begin, below the header on the first page. nextColumn returns the
// offset to it and opens a new page after the last column.
void PlayPrinter::newspaper()
{
    columnGeometry();
    const int n = std::max(1, o_.columns);
    const double scale = quality();
    const double dpi = f_.dpi();
    int column = 0;
    double columnTop = f_.offset;
    QString category;
    const auto startPage = [&] {
        newPage(category);
        column = 0;
        columnTop = f_.offset;
    };
    const auto nextColumn = [&] {
        ++column;
        f_.offset = columnTop;
        if (column >= n)
            startPage();
    };
    const auto fits = [&](double needed) { return f_.textBottom() >= f_.topMargin + f_.offset + needed; };
    for (size_t k = 0; k < plays_.size(); ++k) {
        const PrintedPlay& play = plays_[k];
        category = play.category;
        if ((k == 0 && o_.contents) ||
            (k > 0 && (o_.playOnNewPage ||
                       (o_.categoryOnNewPage && !textEquals(play.category, plays_[k - 1].category)))))
            startPage();
        playPages[int(k)] = currentPage();
        for (size_t s = 0; s < play.sequences.size(); ++s) {
            if (s == 0) {
                // A play's first picture needs h_ + 0.3, plus 0.3 for its name unless names are
                // hidden.
                if (!fits(h_ + 0.3 + (o_.hidePlayName ? 0.0 : 0.3)))
                    nextColumn();
                playPages[int(k)] = currentPage();
                if (!o_.hidePlayName) {
                    f_.position = f_.topMargin + f_.offset;
                    titleAt(play.play, columnX(column), c_);
                    f_.newLine();
                    f_.offset = f_.position - f_.topMargin + 0.02;
                }
            }
            if (!fits(h_ + 0.3))
                nextColumn();
            const double top = f_.topMargin + f_.offset;
            f_.drawPicture(picture(play, play.sequences[s], scale), pictureX(column), top, pictureX(column) + p_,
                           top + h_);
            f_.offset += h_ + 0.1;
            // When less than 0.3 remains under the picture, the text begins in the next column.
            if (f_.textBottom() <= f_.topMargin + f_.offset + 0.3)
                nextColumn();
            std::unique_ptr<TextFlow> text = textOf(play, int(s));
            if (!text)
                continue;
            text->setWidth(c_ * dpi);
            // Room is measured from the page height less the margins and 0.3, not from textBottom.
            double room = f_.pageHeight - f_.topMargin - f_.bottomMargin - f_.offset - 0.3;
            double printed = room > 0 ? text->print(f_.painter(), f_.toDevice(pictureX(column), f_.topMargin + f_.offset),
                                                    room * dpi) / dpi
                                      : 0;
            f_.position = f_.topMargin + f_.offset + printed;
            // idle counts consecutive columns with nothing printed; more than n of them ends the
            // loop.
            int idle = 0;
            while (text->textLeft() && idle <= n) {
                nextColumn();
                room = f_.pageHeight - f_.topMargin - f_.bottomMargin - f_.offset - 0.3;
                printed = room > 0 ? text->print(f_.painter(),
                                                 f_.toDevice(pictureX(column), f_.topMargin + f_.offset), room * dpi) /
                                         dpi
                                   : 0;
                f_.position = f_.topMargin + f_.offset + printed;
                // A line taller than a whole column: give up on it rather than loop.
                idle = printed > 0 ? 0 : idle + 1;
            }
            f_.setFont("Arial", 10);
            f_.newLine();
            // The 10 point font sets the height of the blank line, and the offset follows the end
            // of the text.
            f_.offset = f_.position - f_.topMargin;
        }
    }
}

void PlayPrinter::fullPage()
{
    // A page per sequence: the picture over the text width, as tall as leaves
    // room for a few lines of text under it, and the text running on below.
    const double scale = quality();
    const double dpi = f_.dpi();
    // A sequence uses the current page only while that page holds nothing; after the contents it
    // is not empty.
    bool pageEmpty = !o_.contents;
    for (size_t k = 0; k < plays_.size(); ++k) {
        const PrintedPlay& play = plays_[k];
        // This is provisional: the next page, unless the current page is still empty or the play
        // has no visible sequences.
        playPages[int(k)] = currentPage() + (pageEmpty || play.sequences.empty() ? 0 : 1);
        for (size_t s = 0; s < play.sequences.size(); ++s) {
            if (!pageEmpty)
                newPage(play.category);
            pageEmpty = false;
            if (s == 0)
                playPages[int(k)] = currentPage();
            if (!o_.hidePlayName)
                f_.PrintPlayTitle(play.play);
            const double top = f_.topMargin + f_.offset;
            // For example, a 7.0 inch text width gives h ≈ 8.74. With top 1.0 and text bottom
            // 10.0, most is 7.5, so h becomes 7.5 and p ≈ 6.0. h never drops below 1.0.
            double p = f_.textWidth(), h = p * 361 / 289;
            const double most = f_.textBottom() - top - 1.5;
            if (h > most) {
                h = std::max(most, 1.0);
                p = h * 289 / 361;
            }
            const double x = f_.leftMargin + (f_.textWidth() - p) / 2;
            f_.drawPicture(picture(play, play.sequences[s], scale), x, top, x + p, top + h);
            f_.position = top + h + 0.15;
            std::unique_ptr<TextFlow> text = textOf(play, int(s));
            if (!text)
                continue;
            text->setWidth(f_.textWidth() * dpi);
            while (text->textLeft()) {
                const double room = f_.textBottom() - f_.position;
                const double printed =
                    room > 0 ? text->print(f_.painter(), f_.toDevice(f_.leftMargin, f_.position), room * dpi) / dpi : 0;
                f_.position += printed;
                if (!text->textLeft())
                    break;
                if (printed <= 0 && f_.position <= f_.topMargin + f_.offset)
                    break;  // a line taller than a whole page: give up on it rather than loop
                newPage(play.category);
                f_.position = f_.topMargin + f_.offset;
            }
        }
    }
}

// Each play gets its own page; printRotationSheetPage draws it from the loaded data, with the
// counting flag passed on.
void PlayPrinter::rotationSheets()
{
    for (size_t k = 0; k < plays_.size(); ++k) {
        const PrintedPlay& play = plays_[k];
        if (k > 0 || o_.contents)
            newPage(play.category);
        playPages[int(k)] = currentPage();
        if (!counting_) {
            data_.ClearLoadedPlay();
            files_.FillSequenceDataset(play.category, play.play);
            // Setting loaded_ keeps picture() from loading the same play again.
            loaded_ = &play;
        }
        printRotationSheetPage(f_, data_, state_, play.category, play.play, quality(), counting_);
    }
}

// The selected plays in play-table order, each with its visible sequences;
// plays whose files cannot be read are named in `notes`.
std::vector<PrintedPlay> selectedPlays(TData1& data, TInterface1& files, const PrintOptions& o, QStringList& notes)
{
    // The play table is filled first; every selection reads from it.
    files.FillPlayDataset();
    std::vector<PrintedPlay> plays;
    // A List selection follows the listed pairs, duplicates included, and the forEach below
    // returns at once for it.
    if (o.selection == PrintOptions::Selection::List) {
        // The list's own order, a play as often as it is listed; rows naming no play are skipped.
        for (const auto& [category, play] : o.listed)
            if (const std::optional<PlayRow> row = data.PlayDataset1.find({category, play}))
                plays.push_back({row->Category, row->Drillname, {}, {}});
    }
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (o.selection == PrintOptions::Selection::List)
            return;
        // All takes every row. Category needs a matching category. Play needs both its category
        // and its name to match.
        if (o.selection != PrintOptions::Selection::All && !textEquals(r.Category, o.category))
            return;
        if (o.selection == PrintOptions::Selection::Play && !textEquals(r.Drillname, o.play))
            return;
        plays.push_back({r.Category, r.Drillname, {}, {}});
    });
    std::vector<PrintedPlay> readable;
    for (PrintedPlay& play : plays) {
        // Each play is loaded once to test that it can be read and to collect its visible
        // sequences. A readable play with none of them still stays in the result.
        data.ClearLoadedPlay();
        if (files.FillSequenceDataset(play.category, play.play) != LoadResult::Loaded) {
            notes << "Cannot read the play " + play.category + " / " + play.play + ": it is left out";
            continue;
        }
        for (int s = 1; s <= data.SequenceCount(); ++s) {
            if (data.IsAnimationOnly(s))
                continue;
            play.sequences.push_back(s);
            play.texts << data.GetSequenceText(s);
        }
        readable.push_back(std::move(play));
    }
    // Nothing is left loaded; picture() and rotationSheets() load each play again when they draw
    // it.
    data.ClearLoadedPlay();
    return readable;
}

} // namespace

// At least 0.75 inches are kept on the left and 0.5 on the right, and each column takes 2 inches.
// For example, 8.5 inches with 0.25 of waste per side leaves 7.25, which gives 3 columns. The
// result is clamped to 1..7.
int MaximumPrintColumns(double widthInches, double wasteLeft, double wasteRight)
{
    const double room = widthInches - std::max(wasteLeft, 0.75) - std::max(wasteRight, 0.5);
    return std::clamp(int(room / 2), 1, 7);
}

namespace {

// Prints on `device`; the drawings go in through `pictures` when it is given.
PrintResult printPlays(TData1& data, TInterface1& files, RenderState& state, const PrintOptions& options,
                       QPagedPaintDevice& device, PdfPictures* pictures)
{
    PrintResult result;
    const std::vector<PrintedPlay> plays = selectedPlays(data, files, options, result.notes);
    // The error names what the selection asked for.
    if (plays.empty()) {
        result.ok = false;
        result.error = options.selection == PrintOptions::Selection::Play ? "No such play: " + options.category + " / " + options.play
                       : options.selection == PrintOptions::Selection::Category ? "No plays to print in the category " + options.category
                                                                               : QStringLiteral("No plays to print");
        return result;
    }
    const QString tooSmall = QStringLiteral("Paper format to small.\nPlease change to another size");
    QList<int> pages;
    // Only a contents page with layouts after it needs the counting run; a list-only report prints
    // no page numbers.
    if (options.contents && !options.listOnly) {
        // A silent first run on a throwaway device of the same page works out
        // where each play starts, for the contents page of the real run.
        QByteArray scratch;
        QBuffer buffer(&scratch);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The same page layout and resolution give the same line heights and page breaks as the
        // real device.
        writer.setPageLayout(device.pageLayout());
        writer.setResolution(int(device.logicalDpiY()));
        QPainter painter(&writer);
        PageFrame frame(painter, writer, options.showHeader, options.logoPath);
        // The counting run's pictures go to their own PdfPictures, which is discarded with the
        // scratch bytes.
        PdfPictures dropped(false);
        if (PdfPictures::supported())
            frame.deferPictures(&dropped);
        PlayPrinter counting(data, files, state, options, plays, pages, true, frame);
        if (!counting.run()) {
            result.ok = false;
            result.error = tooSmall;
            return result;
        }
        // Only the pages are kept; the scratch writer and its buffer end with this scope.
        pages = counting.playPages;
    }
    QPainter painter(&device);
    if (!painter.isActive()) {
        result.ok = false;
        result.error = QStringLiteral("Cannot start printing");
        return result;
    }
    PageFrame frame(painter, device, options.showHeader, options.logoPath);
    // PrintPlays passes nullptr here, so pictures are deferred only for PrintPlaysToPdf.
    frame.deferPictures(pictures);
    PlayPrinter printer(data, files, state, options, plays, pages, false, frame);
    const bool printed = printer.run();
    painter.end();
    // The printer may have left a play loaded; it is cleared whether or not the run succeeded.
    data.ClearLoadedPlay();
    if (!printed) {
        result.ok = false;
        result.error = tooSmall;
        return result;
    }
    result.pages = frame.pageCounter;
    result.playPages = printer.playPages;
    for (const PrintedPlay& play : plays)
        result.plays << play.category + "/" + play.play;
    return result;
}

} // namespace

PrintResult PrintPlays(TData1& data, TInterface1& files, RenderState& state, const PrintOptions& options,
                       QPagedPaintDevice& device)
{
    // This prints to the caller's device directly, with no deferred pictures.
    return printPlays(data, files, state, options, device, nullptr);
}

PrintResult PrintPlaysToPdf(TData1& data, TInterface1& files, RenderState& state, const PrintOptions& options,
                            const QPageLayout& layout, QByteArray& pdf)
{
    pdf.clear();
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The Letter page set here is replaced by the caller's layout on the next line.
    setUpPdfWriter(writer, options.headerText, QPageSize::Letter);
    writer.setPageLayout(layout);
    const bool deferred = PdfPictures::supported();
    PdfPictures pictures;
    PrintResult result = printPlays(data, files, state, options, writer, deferred ? &pictures : nullptr);
    if (result.ok && deferred) {
        // Merging happens only after printPlays has ended its painter, so the bytes hold the whole
        // document.
        pdf = pictures.finish(pdf);
        if (pdf.isEmpty()) {
            result.ok = false;
            result.error = QStringLiteral("Cannot place the pictures in the PDF document");
        }
    }
    // On any failure the output is emptied, so the caller never gets a partial document.
    if (!result.ok)
        pdf.clear();
    return result;
}

} // namespace tactivo

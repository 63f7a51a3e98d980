#pragma once
// The pieces every HTML page of a play is built of: the head, the title block,
// a sequence block, the footer, and the page's lines with their CR LF ends.

#include <QByteArray>
#include <QString>

class QImage;

namespace tactivo {

// Lines of a page; every line ends with CR LF unless written with `raw`.
struct HtmlPage {
    QString text;
    void line(const QString& s) { text += s + "\r\n"; }
    void raw(const QString& s) { text += s; }
};

// The address the credit line of every page points to.
inline constexpr auto kMakerAddress = "https://tactivo.app/";

// The font element the sequence texts and small links are set in.
inline constexpr auto kHtmlTextFont = R"(<font face=arial color=#000000 size=4 style="font-size: 10pt">)";

QString htmlTableOpen(int width);

// Doctype, head with `title` (escaped here) and the opening body element.
void htmlHead(HtmlPage& page, const QString& title);

// The play's name in bold over the page width; with `anchor`, a link target before it.
void htmlTitleBlock(HtmlPage& page, const QString& play, int width, bool plain, const QString& anchor = {});

// One sequence block: the picture floating left with the numbered text beside it.
// `alt` is the picture's alternative text; none when empty.
// With `exported`, the text's elements are closed (see `closeOpenElements`).
void htmlSequenceBlock(HtmlPage& page, int width, const QString& pictureSource, int number, const QString& storedText,
                       bool plain, const QString& alt, bool exported = false);

// The numbered text of a sequence beside an animation: number, text and a blank line.
void htmlNumberedText(HtmlPage& page, int number, const QString& storedText, bool plain, bool exported = false);

// The footer with the credit line. `exported` pages open the maker's page in a
// new window and close the font, body and html elements; mail pages keep the
// footer they always had (font and body left open).
void htmlFooter(HtmlPage& page, int width, bool exported);

// The sequence text as one HTML line: with `plain`, its formatting dropped first.
QString sequenceHtml(const QString& stored, bool plain);

// The HTML of a text with every element it leaves open closed at its end and
// closing tags that close nothing dropped, so a kept page stays well formed.
// List items may stay open, as HTML allows; the look in a browser is the same.
QString closeOpenElements(const QString& html);

// The text of the coach as HTML text: "&", "<", ">" and '"' escaped.
QString htmlText(const QString& text);

// ".jpg" for "jpg", ".png" for "png", nothing for any other format.
QString pictureExtension(const QString& format);

// The picture as a JPEG (at `quality`) or PNG file, by `extension`.
QByteArray encodedPicture(const QImage& image, const QString& extension, int quality);

// Writes the page's text atomically; false with the reason in `error`. With
// `declareCharset` the head names the encoding the text was written in.
bool writeHtmlText(const QString& path, const QString& text, QString* error, bool declareCharset = false);

// The path of `target` relative to the folder of `page`, with "/" separators, escaped for an attribute.
QString relativeSource(const QString& page, const QString& target);

} // namespace tactivo

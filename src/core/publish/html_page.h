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
// `forPhones` adds what a page read on a phone needs: the viewport, pictures
// that shrink to the screen, tables that reflow and text of a readable size.
void htmlHead(HtmlPage& page, const QString& title, bool forPhones = false);

// The play's name in bold over the page width; with `anchor`, a link target before it.
void htmlTitleBlock(HtmlPage& page, const QString& play, int width, bool plain, const QString& anchor = {});

// One sequence block: the picture floating left with the numbered text beside it.
// `alt` is the picture's alternative text; none when empty.
void htmlSequenceBlock(HtmlPage& page, int width, const QString& pictureSource, int number, const QString& storedText,
                       bool plain, const QString& alt);

// The numbered text of a sequence beside an animation: number, text and a blank line.
void htmlNumberedText(HtmlPage& page, int number, const QString& storedText, bool plain);

// The footer with the credit line. `exported` pages open the maker's page in a
// new window and close the font, body and html elements; mail pages keep the
// footer they always had (font and body left open).
void htmlFooter(HtmlPage& page, int width, bool exported);

// The sequence text as one HTML line: with `plain`, its formatting dropped first.
QString sequenceHtml(const QString& stored, bool plain);

// The text of the coach as HTML text or attribute value: "&", "<", ">", '"'
// and "'" escaped.
QString htmlText(const QString& text);

// ".jpg" for "jpg", ".png" for "png", nothing for any other format.
QString pictureExtension(const QString& format);

// The picture as a JPEG (at `quality`) or PNG file, by `extension`.
QByteArray encodedPicture(const QImage& image, const QString& extension, int quality);

// Writes the page's text atomically; false with the reason in `error`. With
// `declareCharset` the head names the encoding the text was written in.
bool writeHtmlText(const QString& path, const QString& text, QString* error, bool declareCharset = false);

// A relative path as an address for src and href: each segment percent-encoded,
// so "?", "#", "%" and the like name the file instead of starting a query.
QString urlPath(const QString& path);

// The address of `target` relative to the folder of `page` (see `urlPath`).
QString relativeSource(const QString& page, const QString& target);

// The picture of the `number`th shown sequence of a play whose pictures are
// named `base`: the separator keeps "set" 12 and "set1" 2 apart.
QString sequencePictureName(const QString& base, int number, const QString& extension);

} // namespace tactivo

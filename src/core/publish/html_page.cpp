/*
 * Writes the pieces of a play's HTML page into an HtmlPage in the order a page is built: head,
 * title block, sequence blocks or numbered texts, footer. The remaining functions support them by
 * escaping text and converting a sequence's stored text. They also encode pictures, write the page
 * with an encoding declaration, and give the percent-encoded relative addresses and file names of
 * the pictures the page refers to.
 */
#include "html_page.h"

#include "../files/text_codec.h"
#include "image_files.h"
#include "rich_text_html.h"
#include "sequence_plain_text.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace tactivo {

QString htmlTableOpen(int width)
{
    return QString(R"(<table width="%1" cellspacing="0" cellpadding="0" border="0">)").arg(width);
}

void htmlHead(HtmlPage& page, const QString& title, bool forPhones)
{
    page.line(R"(<!doctype html public "-//w3c//dtd html 4.0 transitional//en">)");
    page.line("");
    page.line("<html>");
    page.line("<head>");
    // The title is escaped. The head gets no charset here; writeHtmlText can insert one right
    // after "<head>".
    page.line("<title>" + htmlText(title) + "</title>");
    if (forPhones) {
        // The layout tables are as wide as a desktop page and the texts are set in
        // points by their font elements: on a narrow screen the tables become one
        // column, the picture stands above its text, and no text is below 16 pixels.
        page.line(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)");
        page.line("<style>");
        page.line("img, video { max-width: 100%; height: auto; }");
        page.line("table { max-width: 100%; }");
        // Screens 640 px wide or narrower count as phones.
        page.line("@media (max-width: 640px) {");
        page.line("  table, tbody, tr, td { display: block; width: auto !important; }");
        page.line(R"(  div[style*="float"] { float: none !important; })");
        page.line("  body, td, div, font, a, b, i, u, li { font-size: 16px !important; }");
        page.line("}");
        page.line("</style>");
    }
    page.line("</head>");
    page.line(R"(<body bgcolor="#FFFFFF" text=black link="#003399" vlink="#003399" alink="#003399">)");
}

void htmlTitleBlock(HtmlPage& page, const QString& play, int width, bool plain, const QString& anchor)
{
    page.line(htmlTableOpen(width));
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width));
    page.line(R"(<div align="left">)");
    // Plain pages use a heading element; others use the arial font at 12 pt, closed the same way
    // below.
    page.line(plain ? "<h4>" : R"(<font face=arial color=#000000 size=3 style="font-size: 12pt">)");
    // The anchor is escaped as an attribute value and placed before the bold name.
    const QString target = anchor.isEmpty() ? QString() : QString(R"(<a name="%1"></a>)").arg(htmlText(anchor));
    page.line(target + "<b>" + htmlText(play) + "</b>");
    page.line(plain ? "</h4>" : "</font>");
    page.line("</div>");
    page.line("</td>");
    page.line("</table>");
}

void htmlSequenceBlock(HtmlPage& page, int width, const QString& pictureSource, int number, const QString& storedText,
                       bool plain, const QString& alt)
{
    page.line(htmlTableOpen(width));
    page.line("<tr><td>");
    page.line(R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)");
    const QString altText = alt.isEmpty() ? QString() : QString(R"( alt="%1")").arg(htmlText(alt));
    page.line(QString(R"(  <img src="%1" width=260 height=325 border=0%2>)").arg(pictureSource, altText));
    page.line("</DIV>");
    if (!plain)
        page.line(kHtmlTextFont);
    // Written raw so that the number and the closing font share a line: "<b>3)</b> </font>". In
    // plain mode the text follows on the same line as the number.
    page.raw(QString("<b>%1)</b> ").arg(number));
    if (!plain) {
        page.raw("</font>");
        page.line("");
    }
    page.line(sequenceHtml(storedText, plain));
    page.line("</td></tr>");
    page.line("</table>");
    page.line("");
}

void htmlNumberedText(HtmlPage& page, int number, const QString& storedText, bool plain)
{
    if (!plain)
        page.line(kHtmlTextFont);
    // Unlike in a sequence block, the number and the font each end their own line.
    page.line(QString("<b>%1)</b> ").arg(number));
    if (!plain)
        page.line("</font>");
    page.line(sequenceHtml(storedText, plain));
    page.line("<br><br>");
}

void htmlFooter(HtmlPage& page, int width, bool exported)
{
    page.line(htmlTableOpen(width));
    page.line("<tr><td>");
    page.line(R"(<div align=right><font face=arial color=#000000 size=2 style="font-size: 9pt">)");
    // Only exported pages open the credit link in a new window.
    const QString target = exported ? QStringLiteral(R"( target="_blank")") : QString();
    page.line(QString(R"(Created with <a href="%1"%2>Tactivo</a>)").arg(kMakerAddress, target));
    // The font element is closed only on exported pages, and the body likewise below; mail pages
    // leave both open.
    if (exported)
        page.line("</font>");
    page.line("</div>");
    page.line("</td></tr>");
    page.line("</table>");
    if (exported)
        page.line("</body>");
    page.line("</html>");
}

QString sequenceHtml(const QString& stored, bool plain)
{
    // With plain, the formatting is removed before createhtml_text turns the stored text into
    // HTML.
    return createhtml_text(plain ? plainSequenceText(stored) : stored);
}

QString htmlText(const QString& text)
{
    // toHtmlEscaped covers &, <, > and the double quote. The apostrophe is replaced afterwards, so
    // its "&" is not escaped again: "Tom's" gives "Tom&#39;s".
    return text.toHtmlEscaped().replace(u'\'', QLatin1String("&#39;"));
}

QString pictureExtension(const QString& format)
{
    // Only the exact lowercase names match; "JPG" gives nothing.
    if (format == "jpg")
        return ".jpg";
    if (format == "png")
        return ".png";
    return {};
}

QByteArray encodedPicture(const QImage& image, const QString& extension, int quality)
{
    // Anything but ".jpg", the empty extension included, gives PNG.
    return extension == ".jpg" ? jpegBytes(image, quality) : pngBytes(image);
}

bool writeHtmlText(const QString& path, const QString& text, QString* error, bool declareCharset)
{
    QByteArray bytes = encodeText(text);
    if (declareCharset) {
        // A browser opening the file needs to know which of the two encodings it got.
        const bool utf8 = bytes == text.toUtf8() && bytes.size() != text.size();
        QString declared = text;
        // The marker is the head line as htmlHead writes it. 8 is the length of "<head>" plus CR
        // LF, so the meta line follows it; a page without that line gets no declaration.
        const qsizetype head = declared.indexOf("<head>\r\n");
        if (head >= 0)
            declared.insert(head + 8, QString(R"(<meta http-equiv="Content-Type" content="text/html; charset=%1">)")
                                              .arg(utf8 ? "utf-8" : "windows-1252") + "\r\n");
        // Encoded again, since the inserted line changed the text.
        bytes = encodeText(declared);
    }
    QString why;
    // Pages are saved the same way as picture files.
    if (writeImageFile(path, bytes, &why))
        return true;
    if (error)
        *error = "Cannot write " + QDir::toNativeSeparators(path) + ": " + why;
    return false;
}

QString urlPath(const QString& path)
{
    // Splitting on "/" keeps the separators, and each segment is encoded on its own: "a b/c#1.png"
    // gives "a%20b/c%231.png".
    QStringList segments = path.split(u'/');
    for (QString& s : segments)
        s = QString::fromLatin1(QUrl::toPercentEncoding(s));
    return segments.join(u'/');
}

QString relativeSource(const QString& page, const QString& target)
{
    const QString folder = QFileInfo(page).absolutePath();
    // Both paths are made absolute first. A target in a sibling folder gives "../" segments, which
    // pass the encoding unchanged.
    return urlPath(QDir(folder).relativeFilePath(QFileInfo(target).absoluteFilePath()));
}

QString sequencePictureName(const QString& base, int number, const QString& extension)
{
    // For example, base "set", number 12 and ".png" give "set-12.png".
    return base + "-" + QString::number(number) + extension;
}

} // namespace tactivo

#include "html_page.h"

#include "../files/text_codec.h"
#include "image_files.h"
#include "rich_text_html.h"
#include "sequence_plain_text.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace tactivo {

QString htmlTableOpen(int width)
{
    return QString(R"(<table width="%1" cellspacing="0" cellpadding="0" border="0">)").arg(width);
}

void htmlHead(HtmlPage& page, const QString& title)
{
    page.line(R"(<!doctype html public "-//w3c//dtd html 4.0 transitional//en">)");
    page.line("");
    page.line("<html>");
    page.line("<head>");
    page.line("<title>" + htmlText(title) + "</title>");
    page.line("</head>");
    page.line(R"(<body bgcolor="#FFFFFF" text=black link="#003399" vlink="#003399" alink="#003399">)");
}

void htmlTitleBlock(HtmlPage& page, const QString& play, int width, bool plain, const QString& anchor)
{
    page.line(htmlTableOpen(width));
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width));
    page.line(R"(<div align="left">)");
    page.line(plain ? "<h4>" : R"(<font face=arial color=#000000 size=3 style="font-size: 12pt">)");
    const QString target = anchor.isEmpty() ? QString() : QString(R"(<a name="%1"></a>)").arg(htmlText(anchor));
    page.line(target + "<b>" + htmlText(play) + "</b>");
    page.line(plain ? "</h4>" : "</font>");
    page.line("</div>");
    page.line("</td>");
    page.line("</table>");
}

void htmlSequenceBlock(HtmlPage& page, int width, const QString& pictureSource, int number, const QString& storedText,
                       bool plain, const QString& alt, bool exported)
{
    page.line(htmlTableOpen(width));
    page.line("<tr><td>");
    page.line(R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)");
    const QString altText = alt.isEmpty() ? QString() : QString(R"( alt="%1")").arg(alt);
    page.line(QString(R"(  <img src="%1" width=260 height=325 border=0%2>)").arg(pictureSource, altText));
    page.line("</DIV>");
    if (!plain)
        page.line(kHtmlTextFont);
    page.raw(QString("<b>%1)</b> ").arg(number));
    if (!plain) {
        page.raw("</font>");
        page.line("");
    }
    const QString text = sequenceHtml(storedText, plain);
    page.line(exported ? closeOpenElements(text) : text);
    page.line("</td></tr>");
    page.line("</table>");
    page.line("");
}

void htmlNumberedText(HtmlPage& page, int number, const QString& storedText, bool plain, bool exported)
{
    if (!plain)
        page.line(kHtmlTextFont);
    page.line(QString("<b>%1)</b> ").arg(number));
    if (!plain)
        page.line("</font>");
    const QString text = sequenceHtml(storedText, plain);
    page.line(exported ? closeOpenElements(text) : text);
    page.line("<br><br>");
}

void htmlFooter(HtmlPage& page, int width, bool exported)
{
    page.line(htmlTableOpen(width));
    page.line("<tr><td>");
    page.line(R"(<div align=right><font face=arial color=#000000 size=2 style="font-size: 9pt">)");
    const QString target = exported ? QStringLiteral(R"( target="_blank")") : QString();
    page.line(QString(R"(Created with <a href="%1"%2>Tactivo</a>)").arg(kMakerAddress, target));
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
    return createhtml_text(plain ? plainSequenceText(stored) : stored);
}

QString closeOpenElements(const QString& html)
{
    static const QRegularExpression tag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>)");
    static const QStringList voids{"br", "img", "hr", "meta", "param", "embed", "wbr"};
    QString out;
    QStringList open;
    qsizetype done = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2).toLower();
        out += html.mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        if (voids.contains(name)) {
            out += m.captured();
        } else if (m.captured(1).isEmpty()) {
            open << name;
            out += m.captured();
        } else if (const qsizetype at = open.lastIndexOf(name); at >= 0) {
            // Closing an element closes what is still open inside it.
            for (qsizetype j = open.size() - 1; j > at; --j)
                if (open[j] != "li")
                    out += "</" + open[j] + ">";
            open.resize(at);
            out += m.captured();
        }
    }
    out += html.mid(done);
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        if (open[i] != "li")
            out += "</" + open[i] + ">";
    return out;
}

QString htmlText(const QString& text)
{
    return text.toHtmlEscaped();
}

QString pictureExtension(const QString& format)
{
    if (format == "jpg")
        return ".jpg";
    if (format == "png")
        return ".png";
    return {};
}

QByteArray encodedPicture(const QImage& image, const QString& extension, int quality)
{
    return extension == ".jpg" ? jpegBytes(image, quality) : pngBytes(image);
}

bool writeHtmlText(const QString& path, const QString& text, QString* error, bool declareCharset)
{
    QByteArray bytes = encodeText(text);
    if (declareCharset) {
        // A browser opening the file needs to know which of the two encodings it got.
        const bool utf8 = bytes == text.toUtf8() && bytes.size() != text.size();
        QString declared = text;
        const qsizetype head = declared.indexOf("<head>\r\n");
        if (head >= 0)
            declared.insert(head + 8, QString(R"(<meta http-equiv="Content-Type" content="text/html; charset=%1">)")
                                              .arg(utf8 ? "utf-8" : "windows-1252") + "\r\n");
        bytes = encodeText(declared);
    }
    QString why;
    if (writeImageFile(path, bytes, &why))
        return true;
    if (error)
        *error = "Cannot write " + QDir::toNativeSeparators(path) + ": " + why;
    return false;
}

QString relativeSource(const QString& page, const QString& target)
{
    const QString folder = QFileInfo(page).absolutePath();
    return htmlText(QDir(folder).relativeFilePath(QFileInfo(target).absoluteFilePath()));
}

} // namespace tactivo

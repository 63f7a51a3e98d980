#include "play_html.h"

#include "../files/interface1.h"
#include "../files/text_codec.h"
#include "../render/render_state.h"
#include "../store/data1.h"
#include "../store/names.h"
#include "../frontend.h"
#include "animated_gif.h"
#include "image_files.h"
#include "rich_text_html.h"
#include "sequence_plain_text.h"
#include "smooth_render.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace tactivo {

namespace {

// The address the credit line of every page points to.
constexpr auto kMakerAddress = "https://tactivo.app/";

// Lines of a page; every line ends with CR LF unless written with `raw`.
struct Page {
    QString text;
    void line(const QString& s) { text += s + "\r\n"; }
    void raw(const QString& s) { text += s; }
};

QString tableOpen(int width)
{
    return QString(R"(<table width="%1" cellspacing="0" cellpadding="0" border="0">)").arg(width);
}

QString pictureExtension(const QString& format)
{
    if (format == "jpg")
        return ".jpg";
    if (format == "png")
        return ".png";
    return {};
}

// The logo and rule pictures are JPEG when either format asks for JPEG, else PNG.
QString headerExtension(const DocumentRequest& r)
{
    return (r.pictureFormat == "jpg" || r.logoFormat == "jpg") ? ".jpg" : ".png";
}

QByteArray encoded(const QImage& image, const QString& extension, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool jpeg = extension == ".jpg";
    image.save(&buffer, jpeg ? "JPEG" : "PNG", jpeg ? quality : -1);
    return bytes;
}

bool writeText(const QString& path, const QString& text, QString* error)
{
    QString why;
    if (writeImageFile(path, encodeText(text), &why))
        return true;
    if (error)
        *error = "Cannot write " + QDir::toNativeSeparators(path) + ": " + why;
    return false;
}

// Lines 1 to 7 of both pages: doctype, head with the title, body, the mail text.
void pageHead(Page& page, const DocumentRequest& r, const DocumentSource& s)
{
    page.line(R"(<!doctype html public "-//w3c//dtd html 4.0 transitional//en">)");
    page.line("");
    page.line("<html>");
    page.line("<head>");
    page.line("<title>Volleyball : " + htmlText(s.category) + " - " + htmlText(s.play) + "</title>");
    page.line("</head>");
    page.line(R"(<body bgcolor="#FFFFFF" text=black link="#003399" vlink="#003399" alink="#003399">)");
    if (r.mail)
        page.line(createhtml_text(r.mailText));
}

void titleBlock(Page& page, const QString& play, int width, bool plain)
{
    page.line(tableOpen(width));
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width));
    page.line(R"(<div align="left">)");
    page.line(plain ? "<h4>" : R"(<font face=arial color=#000000 size=3 style="font-size: 12pt">)");
    page.line("<b>" + htmlText(play) + "</b>");
    page.line(plain ? "</h4>" : "</font>");
    page.line("</div>");
    page.line("</td>");
    page.line("</table>");
}

const char* const kTextFont = R"(<font face=arial color=#000000 size=4 style="font-size: 10pt">)";

// The sequence text as one HTML line: with `plain`, its formatting dropped first.
QString sequenceHtml(const QString& stored, bool plain)
{
    return createhtml_text(plain ? plainSequenceText(stored) : stored);
}

// The footer; the body and the footer's font element stay open, as pages always had them.
void footer(Page& page, int width)
{
    page.line(tableOpen(width));
    page.line("<tr><td>");
    page.line(R"(<div align=right><font face=arial color=#000000 size=2 style="font-size: 9pt">)");
    page.line(QString(R"(Created with <a href=")") + kMakerAddress + R"(">Tactivo</a>)");
    page.line("</div>");
    page.line("</td></tr>");
    page.line("</table>");
    page.line("</html>");
}

bool ensurePictureFolder(const DocumentRequest& r, QString* error)
{
    if (QDir().mkpath(r.pictureFolder))
        return true;
    if (error)
        *error = "Cannot create fig directory " + QDir::toNativeSeparators(QFileInfo(r.pictureFolder + ".").absolutePath());
    return false;
}

} // namespace

static QString pictureSource(const DocumentRequest& request, const QString& name)
{
    if (!request.linkPicturesByFile)
        return "cid:" + htmlText(name);
    // A page kept as a file finds its pictures through a path relative to it.
    const QString folder = QFileInfo(request.documentPath).absolutePath();
    return htmlText(QDir(folder).relativeFilePath(request.pictureFolder + name));
}

QString htmlText(const QString& text)
{
    return text.toHtmlEscaped();
}

QString plainTwinPath(const QString& pagePath)
{
    return pagePath.left(pagePath.size() - 5) + ".txt";
}

bool MailHtmlHeader(const DocumentRequest& request, const QString& category, int width, bool plain, QString& html,
                    QString* error)
{
    Page page;
    const QString ext = headerExtension(request);
    page.line(tableOpen(width));
    page.line("<tr>");
    page.line(R"(<td width="200" border="0" bgcolor="#FFFFFF" valign="top">)");
    QImage logo;
    if (!request.logoPath.isEmpty() && QFileInfo::exists(request.logoPath) && logo.load(request.logoPath)) {
        const int w = int(std::nearbyint(logo.width() / 2.0)), h = int(std::nearbyint(logo.height() / 2.0));
        QImage half = logo.scaled(std::max(w, 1), std::max(h, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (half.isNull())
            half = logo.scaled(std::max(w, 1), std::max(h, 1));
        const QString name = "logo" + ext;
        if (!writeImageFile(request.pictureFolder + name, encoded(half, ext, request.jpegQuality), error))
            return false;
        page.line(QString(R"(<img src="%1" width="%2" height="%3" border="0" alt="Logo">)")
                      .arg(pictureSource(request, name))
                      .arg(w)
                      .arg(h));
    }
    page.line("</td>");
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width - 200));
    page.line(R"(<div align="right">)");
    // In plain mode the heading is left open, as the pages always had it.
    page.line(plain ? "<h2>" : R"(<font face=arial color=#000000 size=3 style="font-size: 14pt">)");
    page.line("<b>" + htmlText(category) + "</b>");
    if (!plain)
        page.line("</font>");
    page.line("</div>");
    page.line("</td>");
    page.line("</tr>");
    page.line("</table>");

    // The rule: the first of two rows black, the second white.
    QImage rule(width, 2, QImage::Format_RGB32);
    rule.fill(Qt::white);
    for (int x = 0; x < width; ++x)
        rule.setPixel(x, 0, qRgb(0, 0, 0));
    const QString ruleName = "black" + ext;
    if (!writeImageFile(request.pictureFolder + ruleName, encoded(rule, ext, request.jpegQuality), error))
        return false;
    page.line(tableOpen(width));
    page.line("<tr>");
    page.line(QString(R"(<td width="%1" height="2" bgcolor="#000000"><img src="%2" width="%1" height="2" border="0"><br></td>)")
                  .arg(width)
                  .arg(pictureSource(request, ruleName)));
    page.line("</tr>");
    page.line("</table>");
    html += page.text;
    return true;
}

DocumentResult CreateHTML(const DocumentRequest& request, DocumentSource& source)
{
    if (request.pictureFormat == "gif")
        return CreateFlashHTML(request, source);
    QString error;
    if (!ensurePictureFolder(request, &error))
        return DocumentResult::failure(error);
    const int width = source.options.htmlWidth;
    const bool plain = source.options.htmlPlain;
    Page page;
    pageHead(page, request, source);
    if (source.options.htmlHeader && !MailHtmlHeader(request, source.category, width, plain, page.text, &error))
        return DocumentResult::failure(error);
    titleBlock(page, source.play, width, plain);

    TData1& data = source.data;
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
    const int count = data.SequenceCount();
    source.say("Creating HTML file");
    const QString ext = pictureExtension(request.pictureFormat);
    SmoothingFactor factor{"Antiexp2", data.GetParam("Antiexp2").number};
    int k = 0;
    for (int sequence = 1; sequence <= count; ++sequence) {
        source.step(sequence, count);
        if (data.IsAnimationOnly(sequence))
            continue;
        ++k;
        page.line(tableOpen(width));
        page.line("<tr><td>");
        page.line(R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)");
        page.line(QString(R"(  <img src="%1" width=260 height=325 border=0 alt="sketch">)")
                      .arg(pictureSource(request, request.baseName + QString::number(k) + ext)));
        page.line("</DIV>");
        if (!plain)
            page.line(kTextFont);
        page.raw(QString("<b>%1)</b> ").arg(k));
        if (!plain) {
            page.raw("</font>");
            page.line("");
        }
        page.line(sequenceHtml(data.GetSequenceText(sequence), plain));
        page.line("</td></tr>");
        page.line("</table>");
        page.line("");
        if (!ext.isEmpty()) {
            QImage picture;
            RenderForExport(picture, data, source.state, sequence, 0.9, factor);
            const QString file = request.pictureFolder + request.baseName + QString::number(k) + ext;
            if (!writeImageFile(file, encoded(picture, ext, request.jpegQuality), &error))
                return DocumentResult::failure(error);
        }
    }
    footer(page, width);
    if (!writeText(request.documentPath, page.text, &error))
        return DocumentResult::failure(error);
    source.say("Ready");
    return {};
}

DocumentResult CreateFlashHTML(const DocumentRequest& request, DocumentSource& source)
{
    QString error;
    if (!ensurePictureFolder(request, &error))
        return DocumentResult::failure(error);
    const int width = source.options.gifWidth;
    const bool plain = source.options.gifPlain;
    Page page;
    pageHead(page, request, source);
    if (source.options.gifHeader && !MailHtmlHeader(request, source.category, width, plain, page.text, &error))
        return DocumentResult::failure(error);
    const QString gifName = (WebSafeName(source.play) + ".gif").toLower();
    titleBlock(page, source.play, width, plain);
    page.line(tableOpen(width));
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width));
    page.line(R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)");
    page.line(QString(R"(  <img src="%1" width="289" height="361" border="0">)").arg(pictureSource(request, gifName)));
    page.line("</DIV>");

    TData1& data = source.data;
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
    int k = 0;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        ++k;
        if (!plain)
            page.line(kTextFont);
        page.line(QString("<b>%1)</b> ").arg(k));
        if (!plain)
            page.line("</font>");
        page.line(sequenceHtml(data.GetSequenceText(sequence), plain));
        page.line("<br><br>");
    }
    page.line("</td>");
    page.line("</table>");
    footer(page, width);
    if (!writeText(request.documentPath, page.text, &error))
        return DocumentResult::failure(error);
    DocumentResult result;
    // The animated picture the page shows, made by the animation engine.
    source.say("Creating animation");
    SilentFrontEnd quiet;
    AnimationModel model;
    if (!model.build(data, quiet))
        result.notes << "Unable to animate more than 75 sequences";
    RenderState state = source.state;
    state.antiexp = false;
    GifSettings gif;
    gif.transparent = source.options.gifTransparent;
    gif.loops = 0;
    gif.firstDelay = source.options.gifFirstDelay;
    gif.normalDelay = source.options.gifNormalDelay;
    gif.sketchDelay = source.options.gifSketchDelay;
    gif.lastDelay = source.options.gifLastDelay;
    const QByteArray bytes = animatedGif(animationFrames(data, state, model), gif, &error);
    if (bytes.isEmpty() || !writeImageFile(request.pictureFolder + gifName, bytes, &error))
        return DocumentResult::failure(error);
    source.say("Ready");
    return result;
}

DocumentResult CreatePlain(const DocumentRequest& request, DocumentSource& source)
{
    source.say("Creating plain txt file");
    TData1& data = source.data;
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
    const QString ext = pictureExtension(request.pictureFormat);
    QString text = source.category + "\r\n" + "Playname : " + source.play + "\r\n\r\n";
    int k = 0;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        ++k;
        text += QString("Sequence: %1\r\n").arg(k);
        text += plainSequenceText(data.GetSequenceText(sequence)) + "\r\n";
        text += QString(R"([sketch="%1%2%3"])").arg(request.baseName).arg(k).arg(ext) + "\r\n\r\n\r\n";
    }
    QString error;
    if (!writeText(plainTwinPath(request.documentPath), text, &error))
        return DocumentResult::failure(error);
    source.say("Ready");
    return {};
}

} // namespace tactivo

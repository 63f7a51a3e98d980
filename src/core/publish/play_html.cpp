/*
 * Writes the HTML page of one play and its side files: a page with one rendered picture per
 * sequence, a page with one animated GIF, and a plain-text twin. Each maker loads the play through
 * source.files, writes pictures into request.pictureFolder and refers to them by mail Content-ID
 * or by a path relative to the page. A page is built in an HtmlPage in order (head, optional
 * header with logo and rule, play title, sequences, footer) and written as a file at the end of
 * that build; any failure stops with a DocumentResult holding the error text.
 */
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
#include "logo_picture.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace tactivo {

namespace {

// The logo and rule pictures are JPEG when either format asks for JPEG, else PNG.
QString headerExtension(const DocumentRequest& r)
{
    // The logo and rule share one extension, so JPEG sequence pictures or a JPEG logo make both
    // JPEG.
    return (r.pictureFormat == "jpg" || r.logoFormat == "jpg") ? ".jpg" : ".png";
}

// Lines 1 to 7 of both mail pages: doctype, head with the title, body, the mail text.
void pageHead(HtmlPage& page, const DocumentRequest& r, const DocumentSource& s)
{
    // The title reads "Volleyball : category - play"; the mail text follows in the body only for a
    // mail.
    htmlHead(page, "Volleyball : " + s.category + " - " + s.play);
    if (r.mail)
        page.line(createhtml_text(r.mailText));
}

bool ensurePictureFolder(const DocumentRequest& r, QString* error)
{
    // mkpath also succeeds when the folder exists already.
    if (QDir().mkpath(r.pictureFolder))
        return true;
    // Adding "." to the folder path makes absolutePath name the folder itself in the message.
    if (error)
        *error = "Cannot create fig directory " + QDir::toNativeSeparators(QFileInfo(r.pictureFolder + ".").absolutePath());
    return false;
}

} // namespace

static QString pictureSource(const DocumentRequest& request, const QString& name)
{
    // A mail page names each picture by Content-ID: "cid:" followed by urlPath of the name.
    if (!request.linkPicturesByFile)
        return "cid:" + urlPath(name);
    // A page kept as a file finds its pictures through a path relative to it.
    return relativeSource(request.documentPath, request.pictureFolder + name);
}

QString plainTwinPath(const QString& pagePath)
{
    // Drops the last five characters, so "play.html" becomes "play.txt" beside it.
    return pagePath.left(pagePath.size() - 5) + ".txt";
}

bool MailHtmlHeader(const DocumentRequest& request, const QString& category, int width, bool plain, QString& html,
                    QString* error)
{
    HtmlPage page;
    const QString ext = headerExtension(request);
    // Appends to `html`, after what the caller built: a 200-pixel logo cell on the left, the
    // category in the remaining width on the right.
    page.line(htmlTableOpen(width));
    page.line("<tr>");
    page.line(R"(<td width="200" border="0" bgcolor="#FFFFFF" valign="top">)");
    const QImage logo = readLogoPicture(request.logoPath);
    if (!logo.isNull()) {
        // The logo appears at half size, rounded: 301 × 120 pixels becomes 150 × 60, since
        // nearbyint rounds the half to even.
        const int w = int(std::nearbyint(logo.width() / 2.0)), h = int(std::nearbyint(logo.height() / 2.0));
        QImage half = logo.scaled(std::max(w, 1), std::max(h, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // If smooth scaling gives no picture, plain scaling is the fallback so a logo is still
        // written.
        if (half.isNull())
            half = logo.scaled(std::max(w, 1), std::max(h, 1));
        const QString name = "logo" + ext;
        // A failed write leaves its message in `error` and ends the header, and with it the page.
        if (!writeImageFile(request.pictureFolder + name, encodedPicture(half, ext, request.jpegQuality), error))
            return false;
        page.line(QString(R"(<img src="%1" width="%2" height="%3" border="0" alt="Logo">)")
                      .arg(pictureSource(request, name), QString::number(w), QString::number(h)));
    }
    page.line("</td>");
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width - 200));
    page.line(R"(<div align="right">)");
    // Mail pages leave the plain heading open, as they always had it; kept pages close it.
    page.line(plain ? "<h2>" : R"(<font face=arial color=#000000 size=3 style="font-size: 14pt">)");
    page.line("<b>" + htmlText(category) + "</b>");
    if (!plain)
        page.line("</font>");
    else if (request.exported)
        page.line("</h2>");
    page.line("</div>");
    page.line("</td>");
    page.line("</tr>");
    page.line("</table>");

    // The rule: the first of two rows black, the second white.
    QImage rule(width, 2, QImage::Format_RGB32);
    // The rule picture is `width` pixels wide and two rows tall, matching the two-pixel black cell
    // it sits in.
    rule.fill(Qt::white);
    for (int x = 0; x < width; ++x)
        rule.setPixel(x, 0, qRgb(0, 0, 0));
    const QString ruleName = "black" + ext;
    if (!writeImageFile(request.pictureFolder + ruleName, encodedPicture(rule, ext, request.jpegQuality), error))
        return false;
    page.line(htmlTableOpen(width));
    page.line("<tr>");
    page.line(QString(R"(<td width="%1" height="2" bgcolor="#000000"><img src="%2" width="%1" height="2" border="0"><br></td>)")
                  .arg(QString::number(width), pictureSource(request, ruleName)));
    page.line("</tr>");
    page.line("</table>");
    // The header reaches `html` only once all of it, pictures included, has been written.
    html += page.text;
    return true;
}

DocumentResult CreateHTML(const DocumentRequest& request, DocumentSource& source)
{
    // A GIF picture format makes the animated page instead of still pictures.
    if (request.pictureFormat == "gif")
        return CreateFlashHTML(request, source);
    QString error;
    if (!ensurePictureFolder(request, &error))
        return DocumentResult::failure(error);
    const int width = source.options.htmlWidth;
    const bool plain = source.options.htmlPlain;
    HtmlPage page;
    pageHead(page, request, source);
    // With the header off, no logo or rule picture is written.
    if (source.options.htmlHeader && !MailHtmlHeader(request, source.category, width, plain, page.text, &error))
        return DocumentResult::failure(error);
    htmlTitleBlock(page, source.play, width, plain);

    TData1& data = source.data;
    // The play is loaded after the head is built; its sequences are then read from source.data.
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
    const int count = data.SequenceCount();
    source.say("Creating HTML file");
    const QString ext = pictureExtension(request.pictureFormat);
    // The smoothing factor is read once from the play's parameters and serves every picture.
    SmoothingFactor factor{"Antiexp2", data.GetParam("Antiexp2").number};
    int k = 0;
    for (int sequence = 1; sequence <= count; ++sequence) {
        source.step(sequence, count);
        if (data.IsAnimationOnly(sequence))
            continue;
        // k counts only sequences that are not animation-only, so numbers have no gaps: with
        // sequence 2 animation-only, sequences 1 and 3 become 1 and 2.
        ++k;
        // The block is added whatever the format, under the same picture name the file below and
        // the plain twin use.
        htmlSequenceBlock(page, width, pictureSource(request, sequencePictureName(request.baseName, k, ext)), k,
                          data.GetSequenceText(sequence), plain, "sketch");
        // An empty extension writes no picture files.
        if (!ext.isEmpty()) {
            QImage picture;
            RenderForExport(picture, data, source.state, sequence, 0.9, factor);
            const QString file = request.pictureFolder + sequencePictureName(request.baseName, k, ext);
            // A picture that cannot be written ends the run before the page file is written.
            if (!writeImageFile(file, encodedPicture(picture, ext, request.jpegQuality), &error))
                return DocumentResult::failure(error);
        }
    }
    htmlFooter(page, width, false);
    // The page file is written only after all its pictures.
    if (!writeHtmlText(request.documentPath, page.text, &error))
        return DocumentResult::failure(error);
    source.say("Ready");
    return {};
}

DocumentResult CreateFlashHTML(const DocumentRequest& request, DocumentSource& source)
{
    QString error;
    if (!ensurePictureFolder(request, &error))
        return DocumentResult::failure(error);
    // The animated page takes width, plainness and header from the GIF options, not the HTML ones.
    const int width = source.options.gifWidth;
    const bool plain = source.options.gifPlain;
    HtmlPage page;
    pageHead(page, request, source);
    if (source.options.gifHeader && !MailHtmlHeader(request, source.category, width, plain, page.text, &error))
        return DocumentResult::failure(error);
    // Named inside a mail by its Content-ID, which must be ASCII.
    const QString gifName = (asciiName(WebSafeName(source.play)) + ".gif").toLower();
    htmlTitleBlock(page, source.play, width, plain);
    page.line(htmlTableOpen(width));
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width));
    page.line(R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)");
    // The animation is shown at a fixed 289 × 361 pixels, floated left of the numbered sequence
    // texts.
    page.line(QString(R"(  <img src="%1" width="289" height="361" border="0">)").arg(pictureSource(request, gifName)));
    page.line("</DIV>");

    TData1& data = source.data;
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
    int k = 0;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        // Numbering skips animation-only sequences as the still-picture page does.
        ++k;
        htmlNumberedText(page, k, data.GetSequenceText(sequence), plain);
    }
    page.line("</td>");
    page.line("</table>");
    htmlFooter(page, width, false);
    // Here the page file is written before the animation is made.
    if (!writeHtmlText(request.documentPath, page.text, &error))
        return DocumentResult::failure(error);
    DocumentResult result;
    // The animated picture the page shows, made by the animation engine.
    source.say("Creating animation");
    GifSettings gif = gifSettingsOf(source.options);
    // The loop count from the options is replaced by 0 for this page.
    gif.loops = 0;
    // Notes from the animation engine go back in the result even on success; an empty byte array
    // counts as failure with `error` set.
    const QByteArray bytes = playAnimationGif(data, source.state, gif, &error, &result.notes);
    if (bytes.isEmpty() || !writeImageFile(request.pictureFolder + gifName, bytes, &error))
        return DocumentResult::failure(error);
    source.say("Ready");
    return result;
}

DocumentResult CreatePlain(const DocumentRequest& request, DocumentSource& source)
{
    source.say("Creating plain txt file");
    TData1& data = source.data;
    // The play is loaded again here, so the twin can be made with or without the HTML page first.
    if (source.files.FillSequenceDataset(source.category, source.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + source.category + " / " + source.play);
    const QString ext = pictureExtension(request.pictureFormat);
    // Lines end in CR LF; the text opens with the category, the play name and a blank line.
    QString text = source.category + "\r\n" + "Playname : " + source.play + "\r\n\r\n";
    int k = 0;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        ++k;
        text += QString("Sequence: %1\r\n").arg(k);
        text += plainSequenceText(data.GetSequenceText(sequence)) + "\r\n";
        // Each sequence ends with a [sketch="..."] tag naming the picture the still-picture page
        // writes for the same k, then two blank lines.
        text += QString(R"([sketch="%1"])").arg(sequencePictureName(request.baseName, k, ext)) + "\r\n\r\n\r\n";
    }
    QString error;
    // The twin goes beside the page, at plainTwinPath.
    if (!writeHtmlText(plainTwinPath(request.documentPath), text, &error))
        return DocumentResult::failure(error);
    source.say("Ready");
    return {};
}

} // namespace tactivo

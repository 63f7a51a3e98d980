#pragma once
// What a caller asks of the play documents, and what the documents need to
// read the play and tell how far they are.

#include "../files/private_temp.h"
#include "export_options.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tactivo {

class TData1;
class TInterface1;
struct RenderState;

struct DocumentRequest {
    enum class Kind { Html, Pdf, Rtf };  // Rtf makes the PDF too
    Kind kind = Kind::Html;
    QString documentPath;    // the .html page or the PDF
    // Where the page's pictures go; ends with "/". By default a folder in the
    // program's private temporary folder, so no other user can read or swap them.
    QString pictureFolder = privateTemporaryFolder() + "fig/";
    QString baseName;        // picture names: base name + number + extension
    QString pictureFormat = "jpg";  // "jpg", "png" or "gif" (the animated page)
    QString logoFormat = "jpg";     // "jpg" or "png": logo and rule on the animated page
    int jpegQuality = 100;
    // Pictures as files beside the page (a page opened in a browser) instead of
    // the parts of a mail ("cid:").
    bool linkPicturesByFile = false;
    // A page the coach keeps and opens in a browser: every element it opens is closed.
    bool exported = false;
    bool mail = false;       // the documents go out by mail: its text heads the page
    bool plainTwin = false;  // the plain-text twin goes beside the page (a mail always has it)
    QString mailText;
    QString logoPath;        // the "Logopath" setting; no logo when the file is missing
};

// The play a document is made of, and where the work reports to.
struct DocumentSource {
    TData1& data;
    TInterface1& files;      // loads the play afresh from its file
    RenderState& state;
    QString category;
    QString play;
    ExportOptions options;
    std::function<void(const QString&)> status;          // may be empty
    std::function<void(int value, int maximum)> progress; // may be empty

    void say(const QString& text) const { if (status) status(text); }
    void step(int value, int maximum) const { if (progress) progress(value, maximum); }
};

struct DocumentResult {
    static DocumentResult failure(const QString& why) { return {false, why, {}}; }
    bool ok = true;
    QString error;       // why nothing (or not all) was written
    QStringList notes;   // what the documents could not do yet
};

// The work of the export window: the documents the request names.
DocumentResult makeDocuments(const DocumentRequest& request, DocumentSource& source);

} // namespace tactivo

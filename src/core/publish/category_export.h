#pragma once
// Exporting plays as documents the coach keeps: the current play, a whole
// category or the plays of the play list as HTML (one page, or an index page
// with a page per play), as a PDF booklet, and a play's animation as a GIF or
// a movie, on its own or within a page.

#include "document_request.h"

#include <QList>
#include <QSet>
#include <functional>

namespace tactivo {

struct HtmlPage;

// Names written into one folder by one export, kept apart: two plays whose
// web-safe names meet get "_2", "_3" … rather than overwriting each other.
class UniqueNames {
public:
    explicit UniqueNames(const QStringList& taken = {})
    {
        for (const QString& name : taken)
            used_.insert(name.toLower());
    }
    QString claim(const QString& base, const QString& extension)
    {
        QString name = base + extension;
        for (int n = 2; used_.contains(name.toLower()); ++n)
            name = base + "_" + QString::number(n) + extension;
        used_.insert(name.toLower());
        return name;
    }

private:
    QSet<QString> used_;
};

struct ExportedPlay {
    QString category, play;
};

struct PlayExport {
    enum class Mode { Play, Category, List };
    Mode mode = Mode::Category;
    QString title;               // the category, or the play list's title
    QList<ExportedPlay> plays;   // in the order they are written
    QString outputPath;          // the page, PDF, GIF or movie the coach chose
    QString logoPath;            // the logo of the header block; none when missing
    // A page above the pages of this export (a site's index), linked at their top; none when empty.
    QString upLink;
    QString upLinkText;
    // Writes a block right under a play's title while the play is loaded (its
    // animation); `pictureBase` is the path its pictures start with. May be empty.
    std::function<bool(HtmlPage& page, const QString& pagePath, const ExportedPlay& play, const QString& pictureBase,
                       QString* error)>
        afterTitle;
    // Pages made to be read on phones as well (see `htmlHead`).
    bool forPhones = false;
    // Several plays: contents, anchors and a page per play; one play: none of them.
    bool severalPlays() const { return mode != Mode::Play; }
};

// The plays of a category in the order the play-name box lists them.
QList<ExportedPlay> playsOfCategory(TData1& data, TInterface1& files, const QString& category);

enum class ExportKind { Html, Pdf, Gif, Flash };

// The file name the save dialog proposes: the web-safe name of the category
// (several plays) or the play, for the PDF the name without the characters files
// cannot carry, lower-cased, blanks kept; then the kind's extension
// (".html" for an animation within a page).
QString proposedExportName(const PlayExport& job, ExportKind kind, const ExportOptions& options);

// The folder a page's pictures go into: the page's path without its extension.
QString pictureFolderOf(const QString& pagePath);

// The HTML export: one page (a single play always), or an index page linking a
// page per play. Every play is read afresh from its file; a play that cannot be
// read is left out and named in the notes.
DocumentResult ExportHtml(const PlayExport& job, DocumentSource& source);

// The PDF booklet: an optional contents page whose page numbers come from a
// silent first run, then the plays one after another.
DocumentResult ExportPdf(const PlayExport& job, DocumentSource& source);

// Where the play's animation goes: the chosen file itself, or within a page
// the web-safe play name + ".gif" or ".swf" in the page's picture folder
// (the page's own folder when that folder cannot be made).
QString animationFileOf(const PlayExport& job, ExportKind kind, const ExportOptions& options);

// The play's animation (the first play of the job): the GIF or movie file alone,
// or within a page that shows it beside the numbered sequence texts; a movie's
// page also gets the GIF that browsers without the movie player show. With
// `animationMade` the caller has already written the animation file (a window
// that shows its frames as they are made), and only the rest is written.
DocumentResult ExportAnimation(const PlayExport& job, DocumentSource& source, ExportKind kind,
                               bool animationMade = false);

} // namespace tactivo

#pragma once
// A playbook as a website: an index page of its categories and a page per
// category with every play (a picture and the formatted text of each sequence,
// the animation of the whole play), their pictures in a folder beside each
// page. Links are relative, so the folder can be uploaded or opened as it is;
// the pages need no scripts.

#include "document_request.h"

#include <functional>

namespace tactivo {

// How the plays' animations are shown: an animated GIF, or a video that an
// encoder writes.
struct SiteAnimation {
    enum class Kind { Gif, Video };
    Kind kind = Kind::Gif;
    // Writes the loaded play's animation to `path`; false with the reason in
    // `error`. Empty: the GIF of the export settings.
    std::function<bool(TData1& data, const RenderState& state, const QString& path, QString* error)> write;
    QString suffix() const { return kind == Kind::Gif ? QStringLiteral(".gif") : QStringLiteral(".mp4"); }
};

struct SiteRequest {
    QString folder;           // where the site goes; made when missing
    SiteAnimation animation;
    QString logoPath;         // the logo of the pages' header; none when missing
    // Called as the plays are written: `done` of `total`.
    std::function<void(int done, int total)> progress;
};

// The name of the index page in the site's folder.
inline constexpr auto kSiteIndex = "index.html";

// Writes the site of every category that has plays. Plays that cannot be read
// are left out and named in the notes; nothing is linked that was not written.
DocumentResult ExportSite(const SiteRequest& request, DocumentSource& source);

} // namespace tactivo

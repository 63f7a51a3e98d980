#pragma once
// Where the program keeps its playbook and settings files.

#include <QString>

namespace tactivo {

// The system folders the resolution starts from, each ending with a separator.
// `fromSystem` maps them onto the XDG locations; tests supply their own.
struct SystemFolders {
    QString program;          // folder of the executable
    QString temporary;        // empty when the system gives none
    QString documents;        // the user's documents
    QString localAppData;     // the user's application data
    QString commonAppData;    // application data shared by all users
    QString commonDocuments;  // documents shared by all users
    // The user's own configuration folder (XDG config). Empty: the coach's
    // settings stay beside the playbook, as earlier versions kept them.
    QString config;

    static SystemFolders fromSystem();
};

// The folders resolved once at start and kept for the run; each ends with a separator.
struct Folders {
    QString program;
    QString temporary;
    QString documents;
    QString data;      // D: also holds "vgraphic.xml" and "vparam.xml"
    QString control;   // S: holds "vcontrol.cds"
    // What belongs to one coach (preferences, window state, mail settings, the
    // address book: "vparam.xml") lives here, not in a playbook folder that
    // other coaches share; empty when the system names no such folder.
    QString coach;

    QString graphicFile() const { return data + "vgraphic.xml"; }
    QString paramFile() const { return (coach.isEmpty() ? data : coach) + "vparam.xml"; }
    QString controlFile() const { return control + "vcontrol.cds"; }
};

// Appends the platform separator unless the path already ends with one.
QString withSeparator(const QString& path);

// True when a scratch file can be made and removed in `folder`, and a settings
// file left there by an earlier version of the layout still opens for appending.
bool isWritable(const QString& folder);

// Creates `folder` (and its parents) when missing; throws FolderError when it cannot.
void ensureFolder(const QString& folder);

struct FolderError {
    QString message;  // "Cannot create " + path
};

// Resolves the data and settings folders; creates the data folder's two levels.
// With a configuration folder, the coach's own settings go there: settings
// files an earlier version kept in the data folder are copied over once (the
// originals stay, for earlier versions). Throws FolderError when a folder
// cannot be created.
Folders resolveFolders(const SystemFolders& system);

} // namespace tactivo

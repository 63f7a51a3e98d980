#pragma once
// Court plug-ins on disk: a description file identity + ".plg" beside a
// picture folder of the same name. They are looked for beside the program and
// in the user's own "plugins" folder, where a coach can add one without
// rights over the program's folder.

#include "folders.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tactivo {

struct PluginIdentity {
    QString name;
    int number = 0;

    bool operator==(const PluginIdentity&) const = default;
};

// The trailing decimal digits are the number, the rest is the name: "Beach2"
// is Beach 2, "Hall" is Hall 0.
PluginIdentity splitPluginIdentity(const QString& identity);

struct CourtPlugin {
    QString identity;     // line 2 of the description file
    QString description;  // lines 3 to the end, one per line
    QString folder;       // holds the description file and the picture folder

    PluginIdentity parts() const { return splitPluginIdentity(identity); }
    // What the plug-in list shows: name + " - " + number.
    QString item() const;
};

// Where plug-ins are looked for, the user's own folder first so that a plug-in
// there wins over the same one that comes with the program.
QStringList pluginFolders(const Folders& folders);

// The plug-ins in `folders`, sorted by their items. A description file counts
// only beside a folder of its own name; an identity found in an earlier folder
// hides the same identity in later ones.
std::vector<CourtPlugin> findPlugins(const QStringList& folders);

// True when any of `folders` holds a plug-in; stops at the first.
bool hasPlugin(const QStringList& folders);

} // namespace tactivo

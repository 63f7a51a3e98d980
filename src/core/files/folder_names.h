#pragma once
// The names in the playbook's folders, listed once and then kept while many
// play files are written in a row (a restore): which entry of a folder a name
// means is found without reading the folder again for every play.

#include "../store/text_key.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <map>

namespace tactivo {

class FolderNames {
public:
    // The entry of `folder` named `name`, else the first one listed whose name
    // differs only in letter case, else `name` itself. A folder is listed when
    // first asked for; a missing one lists as empty.
    QString entry(const QString& folder, const QString& name);

    // Tells that the program made `name` in `folder`. What others change in a
    // folder after it was listed is not seen.
    void added(const QString& folder, const QString& name);

private:
    struct Listing {
        QSet<QString> names;
        std::map<QString, QString, CaseInsensitiveLess> byLetters;  // the first entry listed of each
    };
    Listing& listing(const QString& folder);

    QHash<QString, Listing> folders_;
};

} // namespace tactivo

#pragma once
// Play list files: a title and the (category, play) names of the list.

#include "../frontend.h"

#include <QString>
#include <utility>
#include <vector>

namespace tactivo {

class TData1;

struct PlayListEntries {
    QString title;
    std::vector<std::pair<QString, QString>> plays;  // category, name
};

// Writes a short list (names only).
bool SaveLstFile(const QString& path, const PlayListEntries& list, QString* error = nullptr);

// Reads a short list; plays the playbook lacks are asked about and left out.
// Returns false (with the message) for a file that is no play list.
bool OpenLstFile(const QString& path, const TData1& data, FrontEnd& frontEnd, PlayListEntries& list);

} // namespace tactivo

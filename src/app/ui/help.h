#pragma once
// Help topics: HTML pages in the "help" folder beside the program, opened in
// the browser by topic name.

#include <QString>
#include <functional>

namespace tactivo {

using HelpOpener = std::function<void(const QString& topic)>;

// Opens program folder + "help/" + topic + ".html".
HelpOpener browserHelp(const QString& programFolder);

} // namespace tactivo

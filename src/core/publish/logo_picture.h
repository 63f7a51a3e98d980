#pragma once
// The logo on the head of printed and published pages: which picture file it
// is, and the copies the program makes of a picture the coach chooses.

#include "../files/folders.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace tactivo {

class TData1;

// The size every chosen logo is stretched to.
inline constexpr int kLogoWidth = 260;
inline constexpr int kLogoHeight = 180;

// The logo the program comes with: "logo.bmp" in the first of the program's
// data folders that has it (the program folder when none has).
QString programLogo(const Folders& folders);

// The logo in use: the file "Logopath" names when it exists, else the program's
// own logo when it exists, else "logo.bmp" in the working folder. An active court
// plug-in's own "logo.bmp" (in its picture folder, the first of `pluginFolders`
// that has one) wins over all of them.
QString currentLogoPicture(const TData1& data, const Folders& folders, const QStringList& pluginFolders);

// Reads a logo, or a picture chosen to become one, in any format Qt reads. A
// picture whose header promises more than 8192 pixels a side, or a file over
// 64 MB, is refused before any pixel memory is taken: a few bytes could
// otherwise ask for hundreds of megabytes. Null when it cannot be read.
QImage readLogoPicture(const QString& path);

// The 256-colour copy kept beside a logo: "club.bmp" -> "club256.bmp".
QString logoCompanion(const QString& logo);

// What the preferences show as the logo's name: the file name without its
// extension, lower case with the first letter upper case.
QString logoDisplayName(const QString& logo);

// Stretches `picture` to the logo size and writes it as a bitmap into `folder`
// under the lower-case base name of `sourceName` + ".bmp", with its 256-colour
// companion. Returns the logo's path; empty with a reason in `error` when either
// file cannot be written.
QString saveLogoPicture(const QImage& picture, const QString& sourceName, const QString& folder,
                        QString* error = nullptr);

// Removes a logo the program made, with its companion.
void deleteLogo(const QString& logo);

} // namespace tactivo

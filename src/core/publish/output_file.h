#pragma once
// The checks every export makes before it writes a file the coach chose: may an
// existing file be replaced, and can the folder be written at all.

#include <QString>

namespace tactivo {

class FrontEnd;

struct OutputCheck {
    enum Result { Write, Cancel, ChooseAgain } result = Write;
    // With ChooseAgain: the path to offer next (in the documents folder), or empty.
    QString suggestion;
};

// Asks "OK to overwrite <name>?" for an existing file and tests that the file can
// be written, without changing a file that is there. When it cannot, the coach is
// told so and offered the documents folder. With `mayBeInUse` the coach also
// hears that another program may hold the file open.
OutputCheck checkOutputFile(const QString& path, const QString& documentsFolder, FrontEnd& frontEnd,
                            bool mayBeInUse = false);

} // namespace tactivo

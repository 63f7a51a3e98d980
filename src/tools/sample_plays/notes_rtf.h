#pragma once
// A sequence text written in a few marks, turned into the formatted text the
// sequence page shows: bold headings, bullets and italic coaching cues.

#include <QStringList>

namespace tactivo::samples {

// "# " starts a bold heading, "- " a bullet, a line between "_" an italic cue;
// other lines are plain paragraphs. Inside a line, *words* are bold.
QString notesToRtf(const QStringList& lines);

} // namespace tactivo::samples

#pragma once
// The keyed form plays travel in between playbooks: single-play files (".tvo"),
// backups (".bak") and complete play lists (".clt") all hold plays this way,
// every value on a line of its own behind a key. Files of the versions 0.2 to
// 0.7 are read; what an older version lacks gets the value the program gives it.

#include "../store/play_rows.h"

#include <QStringList>

namespace tactivo {

class LineReader;
class TData1;

namespace exchange {

// 2 to 7 for the version lines "Version  = Tactivo 0.2" … "0.7"; 0 for any other line.
int versionOf(const QString& line);

// The loaded play in the keyed layout from its "Intro    = " line on, with the
// header `info`.
QStringList playLines(const TData1& data, const PlayInfo_type& info);

// A whole single-play file: the version line and the play.
QStringList tvoLines(const TData1& data, const PlayInfo_type& info);

// The start of a play: intro, type, category and name.
struct Head {
    QString intro, type, category, name;
};
enum class HeadResult { Ok, NoCategory, NoName };

// Keeps a head read from a file to what the playbook can list and read back:
// the category and the name cut to the play table's widths, the intro to the
// lines the header scan takes. One note for each cut, naming the play.
QStringList fitHead(Head& head);

// A category and play name as an import stores them: cleaned and cut.
QString importedCategory(const QString& category);
QString importedName(const QString& name);

// Reads the head starting at `first` (the line already read: "Intro    = " or
// "Type     = " or "Category = "). Names come trimmed with `, ", ' and | made "_".
HeadResult readHead(LineReader& in, QString first, Head& head);

// Reads the rest of the play ("Nr_seq   = " on) into the loaded-play tables
// (cleared first) and the header fields of `info`. On NoCount or Damaged (the
// file ends inside the play) the tables hold what was read. `cuts`, when
// given, hears each text of a sequence or part that the tables keep shorter
// than the file gives it ("the text of part 3 of sequence 1 to 255 characters").
enum class BodyResult { Ok, NoCount, Damaged };
BodyResult readBody(LineReader& in, int version, TData1& data, PlayInfo_type& info, QStringList* cuts = nullptr);

// The same for the texts of a play header (its names aside: `fitHead`).
QStringList headerCuts(PlayInfo_type info);

// The note that tells the coach what of the play (category, name) was cut.
QString cutNote(const QString& category, const QString& name, const QStringList& cuts);

// A name as the files give it: one line, trimmed, with `, ", ' and | made "_".
QString cleanName(const QString& name);

// Whether a category or play name read from a file may name a file of the
// playbook: nothing that would leave its folder, no hidden names, no control
// characters (C0, C1, bidi overrides: a name is shown in lists and printed on
// terminals), something left after cleaning.
bool safeName(const QString& name);

} // namespace exchange
} // namespace tactivo

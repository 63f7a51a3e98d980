// The commands that move plays in and out of a playbook: a play as a
// single-play file, any exchange file imported as "Open" would, and backups.

#include "cli_support.h"

#include "files/folders.h"
#include "files/import_messages.h"
#include "files/leftover_files.h"
#include "files/play_import.h"
#include "files/play_list_file.h"
#include "store/names.h"

#include <QDir>
#include <QFileInfo>

namespace tactivo::cli {

namespace {

// Plays that exist already are skipped or replaced as the command line says;
// without a word the import stops at the first one.
class ImportFrontEnd : public PrintingFrontEnd {
public:
    // Cancel unless the command line asked for skipping or replacing; runImport sets this before
    // any import runs.
    ImportAnswer::Kind onConflict = ImportAnswer::Kind::Cancel;
    QStringList conflicts;
    QStringList questions;  // asked and answered No: nobody is there to say Yes
    // Records the question with carriage returns turned into spaces so each one prints on a single
    // line, then answers No.
    bool ask(MessageKind, const QString& text) override
    {
        questions << QString(text).replace('\r', ' ');
        return false;
    }
    // Records a readable description of every conflict. When the conflict is with a file that
    // holds a different play, that play is named; otherwise the playbook already has the play.
    // Every conflict then gets the one answer chosen on the command line.
    ImportAnswer resolveImportConflict(const ImportConflict& c) override
    {
        conflicts << (c.fileOwner.isEmpty() ? "the playbook has " + c.category + " / " + c.name + " already"
                                            : "the file of " + c.category + " / " + c.name + " holds the play " +
                                                  c.fileOwner);
        return {onConflict, {}};
    }
};

// Checks only the folder the output would go into; the file itself may or may not exist yet.
bool folderOfOutputExists(const QString& output)
{
    const QFileInfo file(output);
    if (file.absoluteDir().exists())
        return true;
    err() << "tactivo-cli: no such folder: " << file.absolutePath() << Qt::endl;
    return false;
}

} // namespace

int runExportPlay(const QStringList& args)
{
    Invocation inv;
    parse(inv, args, "Writes one play as a single-play file (.tvo) another playbook can import.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput);
    // A non-negative exit code means parse has already printed help, a version or an error.
    if (inv.exitCode >= 0)
        return inv.exitCode;
    Playbook book(inv.root);
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    // The play is loaded before the folder is checked, so a missing play is reported even when the
    // folder is also wrong.
    if (!book.load(category, name) || !folderOfOutputExists(inv.output))
        return 1;
    QString error;
    if (!SaveTvoFile(book.data, inv.output, category, name, &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    // Standard output gets only the written path; messages go to standard error.
    out() << inv.output << Qt::endl;
    return 0;
}

int runImport(const QStringList& args)
{
    const QCommandLineOption skip("skip-existing", "Leave plays the playbook has already as they are.");
    const QCommandLineOption replace("replace-existing", "Replace plays the playbook has already.");
    Invocation inv;
    parse(inv, args,
          "Imports a single-play file (.tvo) or restores a backup (.bak), as the program's Open command does; a "
          "play list (.lst, .clt) is checked against the playbook and the plays of a complete list are restored.",
          {"FILE"}, Needs::Root, {skip, replace});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    // Asking for both answers is a usage error and ends with 2; failures of the import itself end
    // with 1.
    if (p.isSet(skip) && p.isSet(replace)) {
        err() << "tactivo-cli: choose one of --skip-existing and --replace-existing" << Qt::endl;
        return 2;
    }
    // The dataset and file interface are built here rather than through Playbook, because
    // conflicts and questions must reach this ImportFrontEnd and not a plain PrintingFrontEnd.
    TData1 data;
    ImportFrontEnd front;
    front.onConflict = p.isSet(skip)      ? ImportAnswer::Kind::SkipAll
                       : p.isSet(replace) ? ImportAnswer::Kind::ReplaceAll
                                          : ImportAnswer::Kind::Cancel;
    TInterface1 files(data, front);
    files.setPlayRoot(inv.root);
    const QString path = inv.positional.at(0);
    if (!QFileInfo::exists(path)) {
        err() << "tactivo-cli: " << importmessage::missing(path) << Qt::endl;
        return 1;
    }
    try {
        // checkdir may throw FolderError; its message is printed and the command ends with 1
        // before anything is written.
        files.checkdir(QString());
    } catch (const FolderError& e) {
        err() << "tactivo-cli: " << e.message << Qt::endl;
        return 1;
    }
    // Writing plays starts as the program starts: without what saves of a
    // killed run left beside the play files.
    removeLeftoverSaveFiles(files.playRoot() + "data");
    // The playbook's plays are read in before any of the three import paths runs.
    files.FillPlayDataset();
    ImportResult result;
    switch (exchangeKindOf(path)) {
    case ExchangeKind::Play:
        result = ImportTvoFile(files, data, front, path);
        break;
    case ExchangeKind::Backup:
        result = RestoreBackup(files, data, front, path);
        break;
    // A play list has no ImportResult of its own. Its outcome is mapped onto one, and the plays it
    // names are listed as "category/name" like those of the other kinds.
    case ExchangeKind::List: {
        PlayListEntries list;
        switch (OpenLstFile(path, files, data, front, list)) {
        case ListOpenResult::Opened:
            result.status = ImportResult::Status::Done;
            break;
        case ListOpenResult::Cancelled:
            result.status = ImportResult::Status::Cancelled;
            break;
        case ListOpenResult::Corrupt:
            result.status = ImportResult::Status::Corrupt;
            break;
        // A list the user would have had to confirm is counted as damaged; each question that was
        // answered No is printed with the list's path.
        case ListOpenResult::Declined:
            result.status = ImportResult::Status::Corrupt;
            for (const QString& q : front.questions)
                err() << "tactivo-cli: " << path << ": " << q << " No: the list is not opened" << Qt::endl;
            break;
        }
        for (const auto& [category, name] : list.plays)
            result.imported << category + "/" + name;
        break;
    }
    case ExchangeKind::None:
        err() << "tactivo-cli: " << importmessage::notSupported(path) << Qt::endl;
        return 1;
    }
    // The imported plays go to standard output one per line, even when the status turns out to be
    // a failure.
    for (const QString& play : result.imported)
        out() << play << Qt::endl;
    // Skipped plays are reported only under --skip-existing; under Cancel the last conflict is
    // printed further down instead.
    if (front.onConflict == ImportAnswer::Kind::SkipAll)
        for (const QString& conflict : front.conflicts)
            err() << "tactivo-cli: skipped: " << conflict << Qt::endl;
    switch (result.status) {
    case ImportResult::Status::Done:
        return 0;
    case ImportResult::Status::Cancelled:
        // Skipping every existing play is what was asked for.
        if (front.onConflict == ImportAnswer::Kind::SkipAll)
            return 0;
        // Only the last conflict is named, because the import stops at the first Cancel answer.
        if (!front.conflicts.isEmpty())
            err() << "tactivo-cli: " << path << ": " << front.conflicts.last()
                  << "; use --skip-existing or --replace-existing" << Qt::endl;
        return 1;
    case ImportResult::Status::Corrupt:
    case ImportResult::Status::Unsupported:
        return 1;
    }
    // Reached only by a status value outside the listed cases.
    return 1;
}

int runBackup(const QStringList& args)
{
    const QCommandLineOption categoryOpt("category", "Back up only the plays of this category.", "CATEGORY");
    Invocation inv;
    parse(inv, args, "Writes every play of the playbook (or of one category) into one backup file (.bak); an existing "
                     "backup of the whole playbook is kept with the extension .bk2.",
          {}, Needs::RootAndOutput, {categoryOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    // The output folder is checked before the playbook is opened, so a wrong path fails before any
    // play is read.
    if (!folderOfOutputExists(inv.output))
        return 1;
    Playbook book(inv.root);
    const QString category = inv.parser.value(categoryOpt);
    book.files.FillPlayDataset();
    // An empty category means the whole playbook. A category that is given must hold at least one
    // play, or nothing is written.
    if (!category.isEmpty() && book.data.PlayNames(category).isEmpty()) {
        err() << "tactivo-cli: no plays in the category " << category << Qt::endl;
        return 1;
    }
    QString error;
    // The flag passed is true only when no category was given, that is for a backup of the whole
    // playbook.
    if (!WriteBackup(book.files, book.data, inv.output, category, category.isEmpty(), &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    out() << inv.output << Qt::endl;
    return 0;
}

} // namespace tactivo::cli

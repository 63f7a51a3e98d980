#pragma once
// What the core asks of whoever drives it. The core never opens a window: where
// the user must be told something, or the rest of the program must follow a
// change the core made, it calls this interface. The program answers with message
// boxes and its main window; the command-line tool prints; tests record.

#include <QString>
#include <QStringList>

namespace tactivo {

// The kinds of message box: each has its own icon and buttons.
enum class MessageKind { Information, Warning, Confirmation, Error };

// A play being imported that the playbook already has.
struct ImportConflict {
    QString category, name;
    QStringList existingPlays;     // the plays of the category
    bool skipOrReplaceOnly = false;  // no new name can be given
    // "category / name" of another play whose file the play would be written
    // over (that file's header names another category); empty when it is the
    // play itself that exists.
    QString fileOwner;
};

// What to do about it: import under a new name, skip it, or replace the play;
// the "all" answers hold for the rest of the file.
struct ImportAnswer {
    enum class Kind { Rename, Skip, SkipAll, Replace, ReplaceAll, Cancel };
    Kind kind = Kind::Cancel;
    QString name;  // Rename
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // An information box with one OK button.
    virtual void information(const QString& text) = 0;

    // A box of the given kind with one OK button.
    virtual void message(MessageKind kind, const QString& text) { information(text); }

    // A question: OK/Cancel for warnings, Yes/No for confirmations. True for OK or Yes.
    virtual bool ask(MessageKind kind, const QString& text) { return false; }

    // A question with Yes, No and Cancel, such as whether to save changes first.
    // Whoever cannot offer Cancel answers it as `ask` would.
    enum class Choice { Yes, No, Cancel };
    virtual Choice askYesNoCancel(MessageKind kind, const QString& text)
    {
        return ask(kind, text) ? Choice::Yes : Choice::No;
    }

    // A play left the playbook; the play list drops it.
    virtual void playRemoved(const QString& category, const QString& name) {}

    // The play table was rebuilt from disk; the category and play boxes follow it.
    virtual void playTableRebuilt() {}

    // The loaded play's file changed on disk after it was loaded (another
    // coach's version arrived), so the loaded play was stored as the new play
    // `conflictName` and the file of `name` was left as it is.
    virtual void playStoredAsConflict(const QString& category, const QString& name, const QString& conflictName)
    {
        information("The play " + name + " was changed elsewhere since it was opened here. Both versions are kept: "
                    "yours as the play " + conflictName + ", the other as " + name + ".");
    }

    // The name of the selected printer, empty when there is none. Called at every start.
    virtual QString selectedPrinterName() { return {}; }

    // A play being imported exists already; without anyone to ask, the import stops.
    virtual ImportAnswer resolveImportConflict(const ImportConflict&) { return {}; }
    virtual void setPrinterPortrait() {}
};

// A front end that tells nobody; for work that has no user to tell.
class SilentFrontEnd : public FrontEnd {
public:
    void information(const QString&) override {}
};

} // namespace tactivo

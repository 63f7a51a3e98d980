// tactivo-cli rotation new|check: rotation sets and the check of the rotational
// order, on the same core as the program's Rotation menu.

#include "cli_support.h"
#include "files/folders.h"
#include "rotation/rotation_set_builder.h"
#include "rotation/sequence_check.h"

namespace tactivo::cli {

namespace {

// runCheck exits with kDone when all sequences are legal, kFault on a rotation fault and kError on
// bad input or a bad play. runNew uses kFault when the play cannot be written.
constexpr int kDone = 0, kFault = 1, kError = 2;

// The sub-command's arguments with the command named as the user typed it, so
// its usage line reads "tactivo-cli rotation new".
QStringList subcommandArgs(const QStringList& args)
{
    // For ["rotation", "new", "A", ...] this gives ["rotation new", "A", ...]. It needs at least
    // two words, which runRotation guarantees by calling only after args.value(1) matched.
    QStringList sub = args.mid(1);
    sub[0] = args.first() + ' ' + sub[0];
    return sub;
}

QStringList readLineup(const QString& value)
{
    // " A, B ,C" gives ["A", "B", "C"]. An empty part stays as an empty label, and the number of
    // labels is not checked here.
    QStringList lineup = value.split(',');
    for (QString& l : lineup)
        l = l.trimmed();
    return lineup;
}

int runNew(const QStringList& args)
{
    const QCommandLineOption systemOpt("system", "5-1, 6-2 or 4-2.", "SYSTEM");
    const QCommandLineOption lineupOpt("lineup", "Six player labels in rotational order, position 1 first.",
                                       "L1,L2,L3,L4,L5,L6");
    const QCommandLineOption liberoOpt("libero", "The libero's label; it comes in for the middles (slots 3 and 6).",
                                       "LABEL");
    const QCommandLineOption formationOpt("formation", "Serve reception: w (five passers), 4 or 3 passers.", "w|4|3",
                                          "w");
    const QCommandLineOption courtOpt("court", "A painted court with a net: 0 to 6 or 9.", "N", "1");
    Invocation inv;
    parse(inv, subcommandArgs(args),
          "Writes a rotation set: a play of twelve sequences, the serve reception and the spots after the serve "
          "for each of the six rotations, with its rotation sheet.",
          {"CATEGORY", "PLAY"}, Needs::Root, {systemOpt, lineupOpt, liberoOpt, formationOpt, courtOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    RotationSetRequest request;
    request.category = inv.positional.at(0);
    request.play = inv.positional.at(1);
    const auto system = systemNamed(p.value(systemOpt));
    // A missing --system, an unknown name and the Free system are all refused; only a named system
    // can be built into a set.
    if (!p.isSet(systemOpt) || !system || *system == RotationSystem::Free) {
        err() << "tactivo-cli: --system takes 5-1, 6-2 or 4-2" << Qt::endl;
        return kError;
    }
    request.sheet.system = *system;
    if (!p.isSet(lineupOpt)) {
        err() << "tactivo-cli: the lineup is missing (--lineup L1,L2,L3,L4,L5,L6)" << Qt::endl;
        return kError;
    }
    request.sheet.lineup = readLineup(p.value(lineupOpt));
    // When a libero label is given, it is set to replace slots 3 and 6, as the --libero help text
    // says.
    request.sheet.libero = p.value(liberoOpt).trimmed();
    if (!request.sheet.libero.isEmpty())
        request.sheet.liberoReplaces = {3, 6};
    const auto reception = receptionNamed(p.value(formationOpt));
    if (!reception) {
        err() << "tactivo-cli: --formation takes w, 4 or 3" << Qt::endl;
        return kError;
    }
    request.reception = *reception;
    bool numeric = false;
    // --court defaults to "1"; this step only checks that the value is a number.
    request.court = p.value(courtOpt).toInt(&numeric);
    if (!numeric) {
        err() << "tactivo-cli: --court takes a court number" << Qt::endl;
        return kError;
    }
    // The whole request is checked before the playbook is opened, so a bad request touches no
    // files.
    if (const QString problem = rotationSetProblem(request); !problem.isEmpty()) {
        err() << "tactivo-cli: " << problem << Qt::endl;
        return kError;
    }
    Playbook book(inv.root);
    book.files.FillPlayDataset();
    // The play dataset is filled first; an existing play with the same category and name is
    // refused, never overwritten.
    if (book.data.PlayExists(request.category, request.play)) {
        err() << "tactivo-cli: the play already exists: " << request.category << " / " << request.play << Qt::endl;
        return kError;
    }
    // The set is built into book.data only; nothing reaches disk until DBUpdate.
    const RotationSetResult built = BuildRotationSet(book.data, request);
    if (!built.ok) {
        err() << "tactivo-cli: " << built.error << Qt::endl;
        return kError;
    }
    // DBUpdate can fail by returning false, reported with lastError, or by throwing FolderError;
    // both give kFault.
    try {
        if (!book.files.DBUpdate(request.category, request.play)) {
            err() << "tactivo-cli: cannot write " << book.files.playPath(request.category, request.play) << ": "
                  << book.files.lastError() << Qt::endl;
            return kFault;
        }
    } catch (const FolderError& e) {
        err() << "tactivo-cli: " << e.message << Qt::endl;
        return kFault;
    }
    // On success only the new play's path goes to standard output.
    out() << book.files.playPath(request.category, request.play) << Qt::endl;
    return kDone;
}

int runCheck(const QStringList& args)
{
    const QCommandLineOption sequenceOpt("sequence", "Check this sequence only.", "N");
    const QCommandLineOption rulesOpt("rules", "2025 (only the receiving team is held) or classic (both teams).",
                                      "2025|classic");
    const QCommandLineOption lineupOpt("lineup", "Check against this lineup instead of the stored one.",
                                       "L1,L2,L3,L4,L5,L6");
    Invocation inv;
    parse(inv, subcommandArgs(args),
          "Checks the rotational order of the sequences marked as a reception or a serve; prints one line per "
          "sequence ('N: legal' or 'N: fault: ...'). Exits 0 when all are legal, 1 on a fault, 2 on errors.",
          {"CATEGORY", "PLAY"}, Needs::Root, {sequenceOpt, rulesOpt, lineupOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    Playbook book(inv.root);
    if (!book.load(category, name))
        return kError;
    // The stored sheet may be absent; a --lineup given below can stand in for it.
    std::optional<RotationSheet> sheet = PlayRotationSheet(book.data, category, name);
    if (p.isSet(lineupOpt)) {
        // Without a stored sheet, a new sheet for the Free system with the current rules is made
        // to hold the given lineup.
        if (!sheet)
            sheet = RotationSheet{RotationSystem::Free, {}, {}, {}, RuleSet::Current};
        sheet->lineup = readLineup(p.value(lineupOpt));
        if (const QString problem = lineupProblem(sheet->lineup); !problem.isEmpty()) {
            err() << "tactivo-cli: " << problem << Qt::endl;
            return kError;
        }
        // A stored libero whose label is not in the new lineup is dropped instead of failing the
        // check.
        if (!liberoProblem(sheet->libero, sheet->lineup).isEmpty())
            sheet->libero.clear();  // the stored libero is in the other lineup
    }
    if (!sheet) {
        err() << "tactivo-cli: the play has no rotation sheet (give one with --lineup)" << Qt::endl;
        return kError;
    }
    if (p.isSet(rulesOpt)) {
        const auto rules = ruleSetNamed(p.value(rulesOpt));
        if (!rules) {
            err() << "tactivo-cli: --rules takes 2025 or classic" << Qt::endl;
            return kError;
        }
        sheet->rules = *rules;
    }
    std::vector<int> sequences;
    // One sequence given with --sequence must exist and carry a rotation mark. Otherwise every
    // sequence whose mark has a phase other than None is checked, and finding none is an error.
    if (p.isSet(sequenceOpt)) {
        bool numeric = false;
        const int n = p.value(sequenceOpt).toInt(&numeric);
        if (!numeric || n < 1 || n > book.data.SequenceCount()) {
            err() << "tactivo-cli: the play has no sequence " << p.value(sequenceOpt) << Qt::endl;
            return kError;
        }
        if (!SequenceRotationMark(book.data, n)) {
            err() << "tactivo-cli: sequence " << n << " has no rotation mark" << Qt::endl;
            return kError;
        }
        sequences.push_back(n);
    } else {
        for (int s = 1; s <= book.data.SequenceCount(); ++s)
            if (const auto mark = SequenceRotationMark(book.data, s); mark && mark->phase != ServePhase::None)
                sequences.push_back(s);
        if (sequences.empty()) {
            err() << "tactivo-cli: no sequence is marked as a reception or a serve" << Qt::endl;
            return kError;
        }
    }
    int code = kDone;
    // The first sequence that cannot be checked stops the run with kError. Faults do not stop it:
    // every sequence is reported, and the exit code becomes kFault.
    for (int s : sequences) {
        const SequenceCheck result = checkSequenceRotation(book.data, s, *sheet);
        if (!result.ok) {
            // Standard output is flushed first, so the lines already printed come before the error
            // when both streams share a terminal.
            out().flush();
            err() << "tactivo-cli: sequence " << s << ": " << result.error << Qt::endl;
            return kError;
        }
        if (result.check.legal()) {
            out() << s << ": legal\n";
            continue;
        }
        code = kFault;
        for (const RotationFault& fault : result.check.faults)
            out() << s << ": fault: " << faultText(fault) << "\n";
    }
    out().flush();
    return code;
}

} // namespace

int runRotation(const QStringList& args)
{
    // args.value(1) gives an empty string when no subcommand follows, which ends in the final "say
    // new or check" error.
    const QString sub = args.value(1);
    if (sub == QLatin1String("new"))
        return runNew(args);
    if (sub == QLatin1String("check"))
        return runCheck(args);
    if (sub == QLatin1String("-h") || sub == QLatin1String("--help")) {
        out() << "Usage: tactivo-cli rotation new|check ...\n"
                 "  new    write a rotation set for a 5-1, 6-2 or 4-2 system\n"
                 "  check  check the rotational order of a play's marked sequences\n"
                 "Run 'tactivo-cli rotation new --help' or 'tactivo-cli rotation check --help' for the options.\n";
        out().flush();
        return kDone;
    }
    err() << "tactivo-cli rotation: say new or check" << Qt::endl;
    return kError;
}

} // namespace tactivo::cli

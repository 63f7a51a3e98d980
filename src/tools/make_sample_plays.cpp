// Makes the sample playbook the program offers at its first start: plays and
// drills drawn with the store's own operations, written into a scratch
// playbook and saved from there as one backup file.
//   make_sample_plays FILE

#include "sample_plays/sample_plays.h"

#include "files/folders.h"
#include "files/interface1.h"
#include "files/play_import.h"
#include "frontend.h"
#include "render/headless.h"
#include "store/param_defaults.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace tactivo;

int main(int argc, char** argv)
{
    tactivo::prepareHeadlessProcess();
    // The sequence texts are laid out as text documents, which need fonts.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_plays FILE\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "make_sample_plays: no scratch folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }

    TData1 data;
    AddDefaultParams(data);
    SilentFrontEnd front;
    TInterface1 files(data, front);
    files.setPlayRoot(scratch.path());

    bool ok = true;
    int plays = 0;
    const samples::KeepPlay keep = [&](samples::PlayDrawer& drawn) {
        ok = drawn.finish() && ok;
        try {
            if (!files.DBUpdate(drawn.category(), drawn.name())) {
                std::fprintf(stderr, "make_sample_plays: cannot write %s: %s\n", qPrintable(drawn.name()),
                             qPrintable(files.lastError()));
                ok = false;
            }
        } catch (const FolderError& e) {
            std::fprintf(stderr, "make_sample_plays: %s\n", qPrintable(e.message));
            ok = false;
        }
        ++plays;
    };
    samples::PlayDrawer drawer(data);
    samples::drawServeReceivePlays(drawer, keep);
    samples::drawAttackPlays(drawer, keep);
    samples::drawDefencePlays(drawer, keep);
    samples::drawDrills(drawer, keep);
    if (!ok)
        return 1;

    QString error;
    if (!WriteBackup(files, data, output, QString(), false, &error)) {
        std::fprintf(stderr, "make_sample_plays: cannot write %s: %s\n", qPrintable(output), qPrintable(error));
        return 1;
    }
    return plays > 0 ? 0 : 1;
}

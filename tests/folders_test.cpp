// Where the playbook and the settings files go.

#include "files/folders.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

SystemFolders systemIn(const ScratchDir& dir)
{
    SystemFolders s;
    for (const char* sub : {"program", "documents", "local", "common", "public"})
        QDir().mkpath(dir.path() + sub);
    s.program = dir.path() + "program/";
    s.temporary = "";
    s.documents = dir.path() + "documents/";
    s.localAppData = dir.path() + "local/";
    s.commonAppData = dir.path() + "common/";
    s.commonDocuments = dir.path() + "public/";
    return s;
}

} // namespace

TEST(Folders, DataFolderIsTheFirstWritableCandidate)
{
    ScratchDir dir;
    SystemFolders s = systemIn(dir);
    Folders f = resolveFolders(s);
    EXPECT_EQ(f.data, dir.path() + "local/Korvex/Tactivo 010/");
    EXPECT_TRUE(QDir(f.data).exists());
    EXPECT_EQ(f.control, f.data);  // no control file anywhere yet
    EXPECT_EQ(f.temporary, s.program);

    // A fresh account has no data folder yet: it is made, parents and all.
    s.localAppData = dir.path() + "fresh/.local/share/";
    f = resolveFolders(s);
    EXPECT_EQ(f.data, dir.path() + "fresh/.local/share/Korvex/Tactivo 010/");

    // Only a data folder that cannot be made sends the playbook beside the program.
    writeBytes(dir.file("blocked"), "a file, not a folder");
    s.localAppData = dir.path() + "blocked/share/";
    f = resolveFolders(s);
    EXPECT_EQ(f.data, dir.path() + "program/Plays and Drills/Tactivo 010/");
}

TEST(Folders, ControlFileFolderPrefersAnExistingSharedFile)
{
    ScratchDir dir;
    const SystemFolders s = systemIn(dir);
    writeBytes(s.commonAppData + "Korvex/Tactivo 010/vcontrol.cds", "x");
    EXPECT_EQ(resolveFolders(s).control, s.commonAppData + "Korvex/Tactivo 010/");
}

TEST(Folders, WritableMeansAScratchFileCanComeAndGo)
{
    ScratchDir dir;
    EXPECT_TRUE(isWritable(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(isWritable(dir.path() + "nope/"));
    EXPECT_FALSE(isWritable(""));
    writeBytes(dir.file("pb1.tmp"), "taken");
    EXPECT_TRUE(isWritable(dir.path()));  // the next free name is used
    EXPECT_EQ(readBytes(dir.file("pb1.tmp")), "taken");
}

TEST(Folders, UncreatableFolderRaisesItsMessage)
{
    ScratchDir dir;
    writeBytes(dir.file("file"), "x");
    try {
        ensureFolder(dir.file("file/sub"));
        FAIL() << "no error";
    } catch (const FolderError& e) {
        EXPECT_EQ(e.message, "Cannot create " + dir.file("file/sub"));
    }
}

TEST(Folders, TheCoachsSettingsMoveToTheConfigFolderOnceKeepingACopy)
{
    ScratchDir dir;
    SystemFolders s = systemIn(dir);
    const QString data = dir.path() + "local/Korvex/Tactivo 010/";
    // An earlier version kept the coach's settings in the (shared) playbook folder.
    writeBytes(data + "vparam.xml", "earlier settings");
    writeBytes(data + "vcontrol.cds", "earlier control");
    writeBytes(data + "vgraphic.xml", "symbols");
    s.config = dir.path() + "config/";

    Folders f = resolveFolders(s);
    EXPECT_EQ(f.data, data);
    EXPECT_EQ(f.coach, dir.path() + "config/tactivo/");
    EXPECT_EQ(f.paramFile(), f.coach + "vparam.xml");
    EXPECT_EQ(f.controlFile(), f.coach + "vcontrol.cds");
    EXPECT_EQ(f.graphicFile(), data + "vgraphic.xml");
    EXPECT_EQ(readBytes(f.paramFile()), "earlier settings");
    EXPECT_EQ(readBytes(f.controlFile()), "earlier control");
    // The originals stay for earlier versions; nothing half-copied is left.
    EXPECT_EQ(readBytes(data + "vparam.xml"), "earlier settings");
    EXPECT_EQ(readBytes(data + "vcontrol.cds"), "earlier control");
    EXPECT_FALSE(QFile::exists(f.coach + "vparam.xml.part"));

    // Once only: the coach's own settings are never replaced by the playbook's again.
    writeBytes(f.paramFile(), "mine now");
    writeBytes(data + "vparam.xml", "another coach's settings, synchronised");
    f = resolveFolders(s);
    EXPECT_EQ(readBytes(f.paramFile()), "mine now");

    // Without a configuration folder everything stays where it always was.
    s.config.clear();
    f = resolveFolders(s);
    EXPECT_EQ(f.paramFile(), data + "vparam.xml");
    EXPECT_EQ(f.controlFile(), data + "vcontrol.cds");

    // A control file shared by all users still wins.
    s.config = dir.path() + "config/";
    writeBytes(s.commonAppData + "Korvex/Tactivo 010/vcontrol.cds", "x");
    EXPECT_EQ(resolveFolders(s).control, s.commonAppData + "Korvex/Tactivo 010/");
}

TEST(Folders, APipeOrADeviceInASettingsFilesPlaceIsNeitherWaitedForNorTaken)
{
    // Where a settings file is looked for while the folders are resolved, and
    // what must hold when something else than a plain file stands there.
    struct Place {
        const char* what;
        const char* where;  // below the scratch folder
        bool (*unharmed)(const Folders& f, const QString& top);
    };
    const Place places[] = {
        {"the playbook's settings, taken over once", "local/Korvex/Tactivo 010/vparam.xml",
         [](const Folders& f, const QString&) { return !QFileInfo::exists(f.paramFile()); }},
        {"the playbook's control file, taken over once", "local/Korvex/Tactivo 010/vcontrol.cds",
         [](const Folders& f, const QString&) { return f.control == f.coach && !QFileInfo::exists(f.controlFile()); }},
        {"a control file shared by all users", "common/Korvex/Tactivo 010/vcontrol.cds",
         [](const Folders& f, const QString& top) { return f.control == top + "config/tactivo/"; }},
        {"an earlier layout's settings", "local/Plays and Drills/Tactivo 010/vparam.xml",
         [](const Folders& f, const QString& top) { return f.data == top + "local/Korvex/Tactivo 010/"; }},
    };
    for (const Place& place : places) {
        for (const NotAPlainFile kind : {NotAPlainFile::Pipe, NotAPlainFile::LinkToEndlessDevice}) {
            SCOPED_TRACE(std::string(place.what) + " as " + describe(kind));
            ScratchDir dir;
            SystemFolders s = systemIn(dir);
            s.config = dir.path() + "config/";
            putNotAPlainFile(kind, dir.file(place.where));
            // First where waiting or copying without end can do no harm.
            const Isolated isolated = runIsolated([&] { return place.unharmed(resolveFolders(s), dir.path()); });
            EXPECT_EQ(isolated, Isolated::Succeeded);
            if (isolated == Isolated::Succeeded) {
                EXPECT_TRUE(place.unharmed(resolveFolders(s), dir.path()));
            }
        }
    }
}

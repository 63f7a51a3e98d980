// An installed program: the files that come with it are found beside it (a
// build folder) and in the data folder of an installation, and a file named on
// its command line is the one opened at start.

#include "files/command_line.h"
#include "files/court_plugins.h"
#include "files/folders.h"
#include "files/program_data.h"
#include "publish/logo_picture.h"
#include "publish/program_module.h"
#include "publish/video_codec.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// An installation under a prefix of its own: bin/ and share/tactivo/.
struct Installation {
    ScratchDir dir;
    QString bin() const { return dir.path() + "bin/"; }
    QString share() const { return dir.path() + "share/tactivo/"; }
    Installation() { QDir().mkpath(bin()); }
};

} // namespace

TEST(ProgramData, BesideTheProgramFirstThenTheInstalledDataFolder)
{
    Installation i;
    EXPECT_EQ(programDataFolders(i.bin()), (QStringList{i.bin(), i.share()}));
    // Without the closing separator the same folders.
    EXPECT_EQ(programDataFolders(i.bin().chopped(1)), (QStringList{i.bin(), i.share()}));
    EXPECT_TRUE(programDataFolders(QString()).isEmpty());

    writeBytes(i.share() + "initvplays.bak", "installed");
    writeBytes(i.share() + "help/Plays.html", "installed");
    EXPECT_EQ(findProgramData(programDataFolders(i.bin()), "initvplays.bak"), i.share() + "initvplays.bak");
    EXPECT_EQ(findProgramData(programDataFolders(i.bin()), "help"), i.share() + "help");
    EXPECT_EQ(findProgramData(programDataFolders(i.bin()), "logo.bmp"), QString());
    // A build folder keeps them beside the program, which wins.
    writeBytes(i.bin() + "initvplays.bak", "built");
    EXPECT_EQ(findProgramData(programDataFolders(i.bin()), "initvplays.bak"), i.bin() + "initvplays.bak");
}

TEST(ProgramData, PluginsAndLogoOfAnInstallationAreFound)
{
    Installation i;
    writeBytes(i.share() + "Beach2.plg", crlf({"Tactivo court plug-in", "Beach2", "Sand courts"}));
    QDir().mkpath(i.share() + "Beach2");
    writeBytes(i.share() + "logo.bmp", "BM");
    Folders folders;
    folders.program = i.bin();
    folders.data = i.dir.path() + "data/";
    writeBytes(folders.data + "plugins/Hall.plg", crlf({"", "Hall"}));
    QDir().mkpath(folders.data + "plugins/Hall");

    const std::vector<CourtPlugin> found = findPlugins(pluginFolders(folders));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.at(0).identity, QString("Beach2"));
    EXPECT_EQ(found.at(0).folder, i.share());
    EXPECT_EQ(found.at(1).folder, folders.data + "plugins/");
    EXPECT_EQ(programLogo(folders), i.share() + "logo.bmp");
}

TEST(ProgramModules, AnInstallationsOwnFolderFirstTheBuildsOnlyForProgramsInsideIt)
{
    Installation i;
    // An installed program: its installation's private library folder, and no other.
    const QStringList installed = programModuleFolders(i.bin() + "tactivo");
    ASSERT_EQ(installed.size(), 1);
    EXPECT_TRUE(installed.first().startsWith(i.dir.path() + "lib")) << installed.first().toStdString();
    EXPECT_TRUE(installed.first().endsWith("/tactivo")) << installed.first().toStdString();

    // A program that cannot tell where it is looks nowhere (never relative to
    // the current folder).
    EXPECT_TRUE(programModuleFolders(QString()).isEmpty());
    EXPECT_TRUE(programModuleFolders("bin/tactivo").isEmpty());

    // This test program lives in the build: the build's modules come after.
    const QString self = QFileInfo("/proc/self/exe").canonicalFilePath();
    const QStringList built = programModuleFolders(self);
    ASSERT_EQ(built.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(built.last() + "/" + kVideoModule)) << built.last().toStdString();
}

TEST(ProgramModules, AMissingModuleOrEntryOrAnotherVersionIsAReasonNotACrash)
{
    QString error;
    EXPECT_EQ(programModuleEntry("libtactivo_nothing.so", "entry", &error), nullptr);
    EXPECT_TRUE(error.contains("libtactivo_nothing.so")) << error.toStdString();
    error.clear();
    EXPECT_EQ(programModuleEntry(kVideoModule, "no_such_entry", &error), nullptr);
    EXPECT_TRUE(error.contains("no_such_entry")) << error.toStdString();
    EXPECT_NE(programModuleEntry(kVideoModule, kVideoModuleEntry, &error), nullptr);
    // A module of another version (the program upgraded while it ran) is not called.
    error.clear();
    EXPECT_EQ(programModuleEntry("libtactivo_test_other_version.so", "tactivo_test_entry", &error), nullptr);
    EXPECT_TRUE(error.contains("another version")) << error.toStdString();
}

TEST(CommandLine, TheFileToOpenIsTheFirstArgumentThatIsNoOption)
{
    struct Case {
        QStringList arguments;
        QString file;
    };
    const Case cases[] = {
        {{"tactivo"}, ""},
        {{"tactivo", "/home/coach/Fast break.tvo"}, "/home/coach/Fast break.tvo"},
        {{"tactivo", "-d", "/tmp/book", "plays.bak"}, "plays.bak"},
        {{"tactivo", "plays.lst", "-d", "/tmp/book"}, "plays.lst"},
        {{"tactivo", "-d", "only-a-folder.tvo"}, ""},
        {{"tactivo", "-d"}, ""},
        {{"tactivo", "--unknown", "a.clt", "b.tvo"}, "a.clt"},
        {{"tactivo", "--", "-dash.tvo"}, "-dash.tvo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileToOpen(c.arguments), c.file) << c.arguments.join(' ').toStdString();
}

// "Activate plugin": opened from the Special menu, it lists the court
// plug-ins, previews their courts and keeps or puts back the choice.

#include "gui_support.h"
#include "ui/plugin_dialog.h"

#include <QAction>
#include <QBuffer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Writes a court plug-in's description file, identity + ".plg", holding three lines (a header, the
// identity, the description) passed through crlf; with withFolder false the folder named after the
// identity is not made, as for Orphan1 below, which the dialog then leaves out of its list.
void addPlugin(const QString& folder, const QString& identity, const QString& description, bool withFolder = true)
{
    writeBytes(folder + identity + ".plg", crlf({"Tactivo court plug-in", identity, description}));
    if (withFolder)
        QDir().mkpath(folder + identity);
}

// Beach2 with a picture of its own colour for every court, Hall without
// pictures and a description file without its folder beside the program;
// Arena4 in the user's folder.
void installPlugins(Machine& m)
{
    const QString program = m.dir.path() + "program/";
    addPlugin(program, "Beach2", "Sand");
    // Fourteen court pictures, 00 to 13, named with a two-digit court number: court 3 gives
    // "Beach2-03-1.bmp". Only the green channel changes, 10 per court, so court 0 is (200, 0, 40)
    // and court 1 is (200, 10, 40): red stays 200 and neighbouring courts differ.
    for (int court = 0; court < 14; ++court) {
        QImage img(289, 361, QImage::Format_RGB32);
        img.fill(QColor(200, 10 * court, 40));
        // The picture is encoded as BMP into memory through a QBuffer, then written as bytes.
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "BMP");
        writeBytes(program + "Beach2/Beach2-" + QString::number(court).rightJustified(2, '0') + "-1.bmp", bytes);
    }
    addPlugin(program, "Hall", "Indoor");
    addPlugin(program, "Orphan1", "no pictures", false);
    // Arena4 sits in the user's plugins folder, not the program folder, yet sorts first in the
    // dialog's list.
    addPlugin(m.root() + "plugins/", "Arena4", "Mine");
}

// Collects the text of every row of the list, top to bottom, so a whole list can be compared at
// once.
QStringList items(QListWidget* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

} // namespace

class PluginDialogTest : public QObject {
    Q_OBJECT

private slots:
    void choosesPreviewsAndActivatesAPlugin()
    {
        Machine m;
        installPlugins(m);
        auto w = startOnPlaybook(m, "Fast break");
        // The menu item shows because usable plug-ins exist; menuItemOnlyWhereAPluginIs checks the
        // opposite case.
        QAction* menuItem = w->action("Special/&Plugin...");
        QVERIFY(menuItem->isVisible());
        bool shown = false;
        // The handler is registered before the menu item is triggered, because triggering opens
        // the dialog; shown proves the handler ran.
        whenShown<PluginDialog>([&](PluginDialog* d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QString("Activate plugin"));
            // Each identity is shown split into name and number ("Beach2" becomes "Beach - 2",
            // "Hall" becomes "Hall - 0"), and Orphan1, which has no folder, is missing.
            QCOMPARE(items(d->list()), (QStringList{"Arena - 4", "Beach - 2", "Hall - 0"}));
            QCOMPARE(d->list()->currentRow(), 0);
            QCOMPARE(child<QPlainTextEdit>(d, "description")->toPlainText(), QString("Mine"));
            QVERIFY(child<QRadioButton>(d, "no")->isChecked());
            // Arena4 has no court pictures, yet the preview still has the size 161 by 203.
            QCOMPARE(d->previewImage().size(), QSize(161, 203));

            d->list()->setCurrentRow(1);
            // Picking a row changes the playbook's Plugin setting at once, before OK, which is why
            // Cancel must put the old one back.
            QVERIFY((w->data().GetParam("Plugin") == ParamValue{"Beach", true, 2}));
            QCOMPARE(child<QPlainTextEdit>(d, "description")->toPlainText(), QString("Sand"));
            const QRgb first = d->previewImage().pixel(80, 100);
            // The sampled pixel comes from court 00, filled with red 200.
            QCOMPARE(qRed(first), 200);
            QTest::mouseClick(child<QToolButton>(d, "next"), Qt::LeftButton);
            QCOMPARE(d->courtRow(), 1);
            // After "next", court row 1 shows a picture with a different green, so the pixel
            // changes; "first" brings back court 0's pixel.
            QVERIFY(d->previewImage().pixel(80, 100) != first);
            QTest::mouseClick(child<QToolButton>(d, "first"), Qt::LeftButton);
            QCOMPARE(d->previewImage().pixel(80, 100), first);

            QTest::keyClick(d, Qt::Key_F1);
            QTest::mouseClick(child<QPushButton>(d, "help"), Qt::LeftButton);
            // F1 and the Help button each ask for the same topic.
            QCOMPARE(m.helpTopics, (QStringList{"plugin", "plugin"}));

            child<QRadioButton>(d, "yes")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        });
        menuItem->trigger();
        QVERIFY(shown);
        QVERIFY((w->data().GetParam("Plugin") == ParamValue{"Beach", true, 2}));
        // The active plug-in text joins name and number again: "Beach" and 2 give "Beach2".
        QCOMPARE(w->data().ActivePluginText(), QString("Beach2"));
    }

    void cancelPutsBackThePluginFoundAtOpening()
    {
        Machine m;
        installPlugins(m);
        auto w = startOnPlaybook(m);
        // The Hall plug-in is set but not switched on before the dialog opens, so the dialog must
        // preselect the plug-in it finds.
        w->data().SetParam("Plugin", "Hall", false, 0);
        whenShown<PluginDialog>([&](PluginDialog* d) {
            QCOMPARE(d->list()->currentItem()->text(), QString("Hall - 0"));
            QCOMPARE(child<QPlainTextEdit>(d, "description")->toPlainText(), QString("Indoor"));
            d->list()->setCurrentRow(1);
            QVERIFY((w->data().GetParam("Plugin") == ParamValue{"Beach", true, 2}));
            QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        });
        w->action("Special/&Plugin...")->trigger();
        // Cancel restores the whole triple, including the off flag and number 0, even though
        // picking Beach had already changed it.
        QVERIFY((w->data().GetParam("Plugin") == ParamValue{"Hall", false, 0}));
    }

    // A playbook that never had a plug-in: the first plug-in of the list shows
    // selected, and "Yes" with "OK" switches that one on.
    void thePreselectedPluginIsSwitchedOn()
    {
        Machine m;
        installPlugins(m);
        auto w = startOnPlaybook(m);
        // A new playbook has no plug-in: empty name, off, number 0.
        QVERIFY((w->data().GetParam("Plugin") == ParamValue{"", false, 0}));
        whenShown<PluginDialog>([&](PluginDialog* d) {
            QCOMPARE(d->list()->currentItem()->text(), QString("Arena - 4"));
            QTest::mouseClick(child<QRadioButton>(d, "yes"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        });
        w->action("Special/&Plugin...")->trigger();
        QVERIFY((w->data().GetParam("Plugin") == ParamValue{"Arena", true, 4}));
        QCOMPARE(w->data().ActivePluginText(), QString("Arena4"));
    }

    void menuItemOnlyWhereAPluginIs()
    {
        Machine m;
        // The only description file has no folder beside it, so there is no usable plug-in.
        addPlugin(m.dir.path() + "program/", "Orphan1", "no pictures", false);
        auto w = startOnPlaybook(m);
        QVERIFY(!w->action("Special/&Plugin...")->isVisible());
        // The entry named "Special/-plugin" is hidden along with the menu item.
        QVERIFY(!w->action("Special/-plugin")->isVisible());
    }
};

QTEST_MAIN(PluginDialogTest)
#include "plugin_dialog_test.moc"

// "Preferences": opened from the Options menu, each page saves on its own, the
// mail identity is checked before it is kept, the zoom keeps to its bounds, the
// logo is made from any picture, and the main window follows the settings.

#include "gui_support.h"
#include "publish/logo_picture.h"
#include "files/system_names.h"
#include "publish/bmp_palette.h"
#include "store/drawing_ops.h"
#include "ui/export_preferences_page.h"
#include "ui/font_preferences_page.h"
#include "ui/mail_preferences_page.h"
#include "ui/misc_preferences_page.h"
#include "ui/preferences_window.h"
#include "ui/smtp_settings_dialog.h"
#include "publish/play_mail.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {

void click(QAbstractButton* button)
{
    // Left-clicks the button at its centre, as QTest does without a position.
    QTest::mouseClick(button, Qt::LeftButton);
}

void writePicture(const QString& path, QColor colour)
{
    // A 400 by 100 picture in one colour; QImage::save picks the format from the file suffix, so
    // the same helper writes both PNG and JPEG.
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QVERIFY in this helper returns only from the helper, so the test goes on after a failed
    // save.
    QVERIFY(picture.save(path));
}

} // namespace

class PreferencesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void mailIdentityIsCheckedOnlyForTheInternalClient()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        // One case: internal is the state of the internal-client box, and mailbox and domain are
        // the parts expected to be stored when the case saves.
        struct Row {
            bool internal;
            QString address, server;
            QString message;  // empty: saved and closed
            QString mailbox, domain;
        };
        const Row rows[] = {
            {true, " coach@club.org ", "smtp.club.org", "", "coach", "club.org"},
            {true, "coach@club", "smtp.club.org", "E-mail address after @ is not correct:\rNo . found"},
            {true, "-x@club.org", "smtp.club.org", "E-mail address before @ is not correct:\rFirst character is invalid"},
            {true, "", "smtp.club.org", "No e-mail address"},
            {true, "coach", "smtp.club.org", "No @ found in e-mail address"},
            {true, "coach@club.org", "smtp", "Server name is not correct:\rNo . found"},
            {false, "no address", "", "", "", "no address"},
        };
        for (const Row& row : rows) {
            const QString label = row.address + " " + row.server;
            // Yourmai is reset each time so that a refused case can be shown to have stored
            // nothing.
            w->data().SetParam("Yourmai", "before", true, 0);
            // Messages are cleared so each case is compared only with its own message.
            m.front.messages.clear();
            PreferencesWindow window(w->data(), w->folders(), {}, m.front, {}, PreferencesWindow::MailIdentity);
            window.show();
            MailPreferencesPage* page = window.mailPage();
            page->internalClient()->setChecked(row.internal);
            // The server field and the "more" button follow the internal-client box.
            QCOMPARE(page->serverField()->isEnabled(), row.internal);
            QCOMPARE(page->moreButton()->isEnabled(), row.internal);
            // The name is typed with spaces on both sides; a saved case stores "Coach".
            page->nameField()->setText(" Coach ");
            page->addressField()->setText(row.address);
            page->serverField()->setText(row.server);
            click(window.okButton());
            // The window stays open exactly when a message is expected; label names the failing
            // case.
            QVERIFY2(window.isVisible() == !row.message.isEmpty(), qPrintable(label));
            QCOMPARE(m.front.messages, row.message.isEmpty() ? QStringList() : QStringList{row.message});
            if (!row.message.isEmpty()) {
                // Nothing of the page is kept; the field at fault has the focus.
                QCOMPARE(w->data().GetParam("Yourmai").text, QString("before"));
                // The "smtp" case fails on the server name, so the focus goes to the server field;
                // every other refused case has the address at fault.
                QCOMPARE(window.focusWidget(),
                         row.server == "smtp" ? page->serverField() : page->addressField());
                continue;
            }
            QCOMPARE(w->data().GetParam("Yourmai").text, row.mailbox);
            QCOMPARE(w->data().GetParam("Yourdns").text, row.domain);
            QCOMPARE(w->data().GetParam("Yournam").text, QString("Coach"));
            QCOMPARE(w->data().GetParam("Yoursmt").flag, row.internal);
        }
        // The last saved case, with an external client and an empty server, did not replace the
        // server stored by the first case.
        QCOMPARE(w->data().GetParam("Mailserv").text, QString("smtp.club.org"));
        // The stored address is shown whole again; a client without a server is off.
        PreferencesWindow again(w->data(), w->folders(), {}, m.front, {}, PreferencesWindow::MailIdentity);
        // An empty mailbox and the domain "no address" are shown joined as "no address", and
        // without the internal client the name field is disabled.
        QCOMPARE(again.mailPage()->addressField()->text(), QString("no address"));
        QVERIFY(!again.mailPage()->internalClient()->isChecked());
        QVERIFY(!again.mailPage()->nameField()->isEnabled());
    }

    void okAndApplySaveOnlyThePageShowing()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        w->show();
        QString face;
        whenShown<PreferencesWindow>([&](PreferencesWindow* d) {
            QCOMPARE(d->windowTitle(), QString("Preferences"));
            // On a first opening, the window opens on the font page.
            QCOMPARE(d->currentPage(), int(PreferencesWindow::DefaultFont));
            face = d->fontPage()->faceBox()->currentText();
            QVERIFY(!face.isEmpty());
            // Apply is enabled only while the page differs from what is stored: a second click on
            // the first style button undoes the first and disables Apply again.
            QVERIFY(!d->applyButton()->isEnabled());
            click(d->fontPage()->styleButton(0));
            QVERIFY(d->applyButton()->isEnabled());
            click(d->fontPage()->styleButton(0));
            QVERIFY(!d->applyButton()->isEnabled());
            // The third click leaves the first style button on, but the font page will not be
            // showing when OK is pressed, so Fbold is not stored.
            click(d->fontPage()->styleButton(0));
            d->pages()->setCurrentIndex(PreferencesWindow::Miscellaneous);
            // Changing page disables Apply, because the new page has no changes yet.
            QVERIFY(!d->applyButton()->isEnabled());
            d->miscPage()->keepDownBox()->setChecked(true);
            QVERIFY(d->applyButton()->isEnabled());
            d->pages()->setCurrentIndex(PreferencesWindow::Export);
            QVERIFY(!d->applyButton()->isEnabled());
            d->exportPage()->jpgButton()->setChecked(true);
            QVERIFY(d->applyButton()->isEnabled());
            // The Export page is showing, so F1 asks for "Exportsettings".
            QTest::keyClick(d, Qt::Key_F1);
            click(d->okButton());
            QVERIFY(!d->isVisible());
        });
        w->action("Options/&Preferences...")->trigger();
        // The Export page was the one showing, and jpg leaves Htmlpng off; Keepdown and Fbold were
        // changed on pages not showing and stay off.
        QVERIFY(!w->data().GetParam("Htmlpng").flag);
        QVERIFY(!w->data().GetParam("Keepdown").flag);
        QVERIFY(!w->data().GetParam("Fbold").flag);
        QCOMPARE(m.helpTopics, QStringList{"Exportsettings"});

        // The window opens on the page it closed on; "Apply" saves and stays.
        whenShown<PreferencesWindow>([&](PreferencesWindow* d) {
            QCOMPARE(d->currentPage(), int(PreferencesWindow::Export));
            QVERIFY(d->exportPage()->jpgButton()->isChecked());
            d->pages()->setCurrentIndex(PreferencesWindow::DefaultFont);
            click(d->fontPage()->styleButton(0));
            // "big" is not a size; Fsize ends as 10.
            d->fontPage()->sizeBox()->setEditText("big");
            QVERIFY(d->fontPage()->sample()->font().bold());
            // Apply stores the page showing, disables itself and leaves the window open.
            click(d->applyButton());
            QVERIFY(!d->applyButton()->isEnabled());
            QVERIFY(d->isVisible());
            // F1 on each of the four pages in index order adds one topic per page.
            for (int page = 0; page < 4; ++page) {
                d->pages()->setCurrentIndex(page);
                QTest::keyClick(d, Qt::Key_F1);
            }
            // Cancel after Apply does not undo what Apply stored.
            click(d->cancelButton());
        });
        w->action("Options/&Preferences...")->trigger();
        QVERIFY(w->data().GetParam("Fbold").flag);
        QCOMPARE(w->data().GetParam("Fsize").number, 10);
        QCOMPARE(w->data().GetParam("Fname1").text, face);
        // Every page has its help page.
        QCOMPARE(m.helpTopics.mid(1),
                 (QStringList{"Defaultfont", "Mailidentity", "Exportsettings", "Miscellaneoussettings"}));
        for (const QString& topic : m.helpTopics)
            QVERIFY2(QFile::exists(QStringLiteral(TACTIVO_HELP_DIR) + "/" + topic + ".html"), qPrintable(topic));
    }

    void zoomKeepsToItsBounds()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        struct Row {
            const char* typed;
            const char* shown;
        };
        // Typed text and the text shown once the field is left: 200 is cut to 150 and 7 raised to
        // 50, while empty text and "." give 100. "1x2y0" shows 120 and "99.6" shows 100.
        const Row rows[] = {{"200", "150"}, {"7", "50"}, {"", "100"}, {".", "100"}, {"1x2y0", "120"}, {"99.6", "100"}};
        for (const Row& row : rows) {
            PreferencesWindow window(w->data(), w->folders(), {}, m.front, {}, PreferencesWindow::Miscellaneous);
            window.show();
            // The window must be active before focus and typed keys can reach the field.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QLineEdit* zoom = window.miscPage()->zoomField();
            zoom->setFocus();
            zoom->selectAll();
            // Delete on the whole selection empties the field before typing.
            QTest::keyClick(zoom, Qt::Key_Delete);
            QTest::keyClicks(zoom, row.typed);
            QTest::keyClick(zoom, Qt::Key_Return);  // refused: the window stays
            QVERIFY(window.isVisible());
            window.miscPage()->showAllBox()->setFocus();  // leaving the field
            QCOMPARE(zoom->text(), QString(row.shown));
            click(window.okButton());
            // What is stored is the corrected number, not the typed text.
            QCOMPARE(w->data().GetParam("Zfactor").number, QString(row.shown).toInt());
        }
        PreferencesWindow window(w->data(), w->folders(), {}, m.front, {}, PreferencesWindow::Miscellaneous);
        // The last case stored 100, so one step up gives 101.
        click(window.miscPage()->zoomButton(true));
        QCOMPARE(window.miscPage()->zoomField()->text(), QString("101"));
    }

    void theMainWindowFollowsTheSettingsWhenTheWindowCloses()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        // The Overview leaves out the animation-only sequence 2.
        QCOMPARE(w->sequenceField()->text(), QString("1 of 1"));
        // A circle added to sequence 1's drawing and logged gives an undo step, so the test can
        // show that turning history off drops it.
        const int d = w->data().GetDrawingnr(1);
        AddPart(w->data(), d, partValues("Circle", 100, 100, 0, 100));
        w->undoLog().LogAdd(w->loadedCategory(), w->loadedPlay(), 1, d);
        QVERIFY(w->undoLog().HasUndo(w->loadedCategory(), w->loadedPlay(), 1));
        whenShown<PreferencesWindow>([](PreferencesWindow* p) {
            p->pages()->setCurrentIndex(PreferencesWindow::Miscellaneous);
            MiscPreferencesPage* misc = p->miscPage();
            QVERIFY(misc->historyBox()->isChecked());
            misc->showAllBox()->setChecked(true);
            misc->historyBox()->setChecked(false);
            click(p->okButton());
        });
        w->action("Options/&Preferences...")->trigger();
        // With "show all" on, the animation-only sequence is counted too: 2 sequences instead of
        // 1.
        QCOMPARE(w->sequenceField()->text(), QString("1 of 2"));
        QVERIFY(!w->undoLog().HasUndo(w->loadedCategory(), w->loadedPlay(), 1));
        // Without the history list, the Edit menu offers Undo alone.
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        // The Edit menu is popped up and hidden so that its actions' visibility is brought up to
        // date before Redo is checked.
        w->menu("&Edit")->popup({0, 0});
        w->menu("&Edit")->hide();
        QVERIFY(!w->action("Edit/&Redo")->isVisible());
    }

    void aChosenPictureBecomesTheLogo()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        const QString data = w->folders().data;
        const QString crest = m.dir.path() + "documents/Crest.PNG", second = m.dir.path() + "documents/second.jpg";
        // The uppercase suffix ".PNG" still gives the logo the lowercase name "crest.bmp" and the
        // display name "Crest".
        writePicture(crest, Qt::red);
        writePicture(second, Qt::blue);
        auto open = [&] {
            return std::make_unique<PreferencesWindow>(w->data(), w->folders(), QStringList{}, m.front, HelpOpener{},
                                                       PreferencesWindow::Export);
        };

        // A picture made into a logo and cancelled leaves nothing behind.
        auto window = open();
        ExportPreferencesPage* page = window->exportPage();
        page->chooseLogo(crest);
        QCOMPARE(page->logo(), data + "crest.bmp");
        QCOMPARE(page->logoName()->text(), QString("Crest"));
        // The preview is 130 by 90, half of the 260 by 180 logo made from the 400 by 100 picture;
        // an 8-bit copy, "crest256.bmp", is made beside it.
        QCOMPARE(page->logoPreview()->pixmap().size(), QSize(130, 90));
        QCOMPARE(QImage(data + "crest.bmp").size(), QSize(260, 180));
        QCOMPARE(bmpBitsPerPixel(readBytes(data + "crest256.bmp")), 8);
        QVERIFY(window->applyButton()->isEnabled());
        click(window->cancelButton());
        // Cancel deletes both files made for the logo and leaves Logopath empty.
        QVERIFY(!QFile::exists(data + "crest.bmp"));
        QVERIFY(!QFile::exists(data + "crest256.bmp"));
        QVERIFY(w->data().GetParam("Logopath").text.isEmpty());

        // A second choice replaces the first before it is saved.
        window = open();
        window->exportPage()->chooseLogo(crest);
        window->exportPage()->chooseLogo(second);
        // Choosing a second picture deletes the files made from the first before anything is
        // saved.
        QVERIFY(!QFile::exists(data + "crest.bmp"));
        click(window->okButton());
        QCOMPARE(w->data().GetParam("Logopath").text, data + "second.bmp");
        QVERIFY(QFile::exists(data + "second256.bmp"));

        // "Default" goes back to the program's logo; the one made here goes.
        window = open();
        // The stored "second.bmp" is shown capitalised as "Second".
        QCOMPARE(window->exportPage()->logoName()->text(), QString("Second"));
        click(window->exportPage()->defaultButton());
        QCOMPARE(window->exportPage()->logoName()->text(), QString("Logo"));
        click(window->okButton());
        QCOMPARE(w->data().GetParam("Logopath").text, programLogo(w->folders()));
        // "Default" points Logopath back at the program's logo and deletes both files made here.
        QVERIFY(!QFile::exists(data + "second.bmp"));
        QVERIFY(!QFile::exists(data + "second256.bmp"));

        // An active court plug-in brings its own logo.
        const QString pluginLogo = m.dir.path() + "program/Beach2/logo.bmp";
        writePicture(pluginLogo, Qt::green);
        w->data().SetParam("Plugin", "Beach", true, 2);
        // With Beach 2 active and switched on, the logo found is the one in that plug-in's folder
        // under the program folder passed in.
        QCOMPARE(currentLogoPicture(w->data(), w->folders(), {m.dir.path() + "program/"}), pluginLogo);
    }

    void ctrlClickShowsTheDatabasePath()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        PreferencesWindow window(w->data(), w->folders(), {}, m.front, {}, PreferencesWindow::Miscellaneous);
        window.show();
        // A plain click on the page leaves the database group hidden; only a Ctrl-click shows it.
        QTest::mouseClick(window.miscPage(), Qt::LeftButton, {}, {2, 2});
        QVERIFY(!window.databaseGroup()->isVisible());
        QTest::mouseClick(window.miscPage(), Qt::LeftButton, Qt::ControlModifier, {2, 2});
        QVERIFY(window.databaseGroup()->isVisible());
        QCOMPARE(window.databasePath()->text(), w->playRoot());

        // A folder that cannot be written is not taken.
        window.chooseDatabaseFolder(m.dir.path() + "missing");
        // A folder that does not exist is refused without a message.
        QVERIFY(m.front.messages.isEmpty());
        const QString elsewhere = m.dir.path() + "elsewhere";
        QDir().mkpath(elsewhere);
        window.chooseDatabaseFolder(elsewhere);
        QCOMPARE(window.databasePath()->text(), elsewhere + "/");
        // The new path is stored with a trailing slash in the control text for this login and
        // computer, and a restart is asked for.
        QCOMPARE(w->data().GetControlText("DatabasePath", loginName(), computerName()), elsewhere + "/");
        QCOMPARE(m.front.messages, QStringList{"Restart the program to make change effective"});
    }

    void smtpSettingsKeepHowTheServerComesToTls()
    {
        TData1 data;
        {
            // The inner block destroys the dialog before the stored value is checked.
            SmtpSettingsDialog dialog(data, {});
            auto* tls = dialog.findChild<QComboBox*>("tls");
            QVERIFY(tls);
            QCOMPARE(tls->currentIndex(), 0);  // by port, as before the setting
            tls->setCurrentIndex(tls->findData(QString("implicit")));
            // store writes the chosen mode into data.
            dialog.store();
        }
        QCOMPARE(data.GetParam("Yourtls").text, QString("implicit"));
        // Port 2465 is not the usual implicit-TLS port 465, yet implicitTls() reports true,
        // following the stored "implicit" mode.
        data.SetParam("Yourpor", QString(), true, 2465);
        QVERIFY(LoadMailSettings(data).server.implicitTls());
        SmtpSettingsDialog again(data, {});
        // A new dialog reads the mode back from data.
        QCOMPARE(again.findChild<QComboBox*>("tls")->currentData().toString(), QString("implicit"));
    }
};

QTEST_MAIN(PreferencesWindowTest)
#include "preferences_window_test.moc"

// "Send mail": from the File menu to a real SMTP server on this machine, the
// address checks that keep a mail at home, and the hand-over to the desktop's
// mail program when there is no server.

#include "gui_support.h"
#include "publish/document_export_window.h"
#include "publish/send_mail_window.h"
#include "smtp_sink.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Stores the mail settings the send window reads: the loopback address as the text of one key, the
// port in the number slot of another, and fixed texts for the remaining three keys.
void useServer(TData1& data, int port)
{
    data.SetParam("Yoursmt", "127.0.0.1", true, 0);
    data.SetParam("Yourpor", QString(), true, port);
    data.SetParam("Yourmai", "coach", true, 0);
    data.SetParam("Yourdns", "club.example", true, 0);
    data.SetParam("Yournam", "Coach", true, 0);
}

// Finds the push button by its object name and clicks it with the left mouse button, so the
// window's own click handling runs.
void click(QWidget* window, const char* button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

} // namespace

class SendMailWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Walks the whole path from the File menu through both pages of the send window to the local
    // server, then sends each other format and checks the part that carries the play.
    void sendsThePlayThroughTheServer()
    {
        // The sink listens on a local port; a port of 0 or less means it could not start, and
        // nothing later would be valid.
        SmtpSink sink;
        QVERIFY(sink.port > 0);
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        useServer(w->data(), sink.port);
        // Opening and hiding the menu runs its show-time logic, so the visibility check below sees
        // what the menu really offers.
        w->menu("&File")->popup({0, 0});  // the menu decides what it offers as it opens
        w->menu("&File")->hide();
        QVERIFY(w->action("File/Sen&d Play ...")->isVisible());
        bool done = false;
        // The handler is registered before the action is triggered, because it must already be in
        // place when the window opens.
        whenShown<SendMailWindow>([&](SendMailWindow* d) {
            QCOMPARE(d->windowTitle(), QString("Send mail"));
            QVERIFY(child<QRadioButton>(d, "html")->isVisible());
            QCOMPARE(child<QLineEdit>(d, "subject")->text(), QString("Attack, Fast break"));
            // The first page offers the formats; "send" only appears after "next".
            QVERIFY(!child<QPushButton>(d, "send")->isVisible());
            child<QRadioButton>(d, "pdf")->setChecked(true);
            click(d, "next");
            // An address without "@" is refused with a message, and the window stays open.
            child<QLineEdit>(d, "to")->setText("nobody");
            click(d, "send");
            QCOMPARE(m.front.messages.value(0), QString("No @ found in e-mail address"));
            QVERIFY(d->isVisible());
            // The two addresses differ only in case, so one is dropped; the field afterwards keeps
            // the first spelling.
            child<QLineEdit>(d, "to")->setText("Team@club.example; team@club.example");
            child<QLineEdit>(d, "cc")->setText("assistant@club.example");
            click(d, "send");  // the export window makes the PDF and closes itself
            QCOMPARE(child<QLineEdit>(d, "to")->text(), QString("Team@club.example;"));
            // Stays false unless the window closed as Accepted, so the check after the trigger
            // also fails if the handler never ran.
            done = !d->isVisible() && d->result() == QDialog::Accepted;
        });
        w->action("File/Sen&d Play ...")->trigger();
        QVERIFY(done);
        // The recipients list holds the remaining "to" address, then the "cc" one.
        const QJsonObject mail = sink.message();
        QCOMPARE(mail["rcpt_tos"].toArray().toVariantList(),
                 (QVariantList{"Team@club.example", "assistant@club.example"}));
        // The PDF travels as the last MIME part.
        QCOMPARE(mail["parts"].toArray().last().toObject()["type"].toString(), QString("application/pdf"));
        // Back on the play the coach was on.
        QCOMPARE(w->nameBoxWidget()->currentText(), QString("Fast break"));

        // The other kinds, each with the part that carries the play.
        const struct {
            // Object name of the format radio button to check.
            const char* format;
            // State of the "animation" check box for this kind.
            bool animation;
            // Expected type and content id of one part; an empty id matches a part that has none.
            QString type, contentId;
        } kinds[] = {
            {"tvo", false, "application/octet-stream", ""},
            {"html", false, "image/png", "<fast_break-1.png>"},
            {"html", true, "image/gif", "<fast_break.gif>"},
        };
        // One mail has already arrived, so the loop reads the sink's messages 2, 3 and 4.
        int received = 1;
        for (const auto& kind : kinds) {
            whenShown<SendMailWindow>([&](SendMailWindow* d) {
                child<QRadioButton>(d, kind.format)->setChecked(true);
                child<QCheckBox>(d, "animation")->setChecked(kind.animation);
                click(d, "next");
                child<QLineEdit>(d, "to")->setText("team@club.example");
                click(d, "send");
            });
            w->action("File/Sen&d Play ...")->trigger();
            // True once any single part has both the expected type and the expected id.
            bool carried = false;
            for (const QJsonValue& part : sink.message(++received)["parts"].toArray())
                carried = carried || (part.toObject()["type"].toString() == kind.type &&
                                      part.toObject()["cid"].toString() == kind.contentId);
            QVERIFY2(carried, kind.format);
        }
    }

    // The sink goes out of scope at the end of the inner block, so the port it held is no longer
    // served when the mail is sent.
    void aServerThatFailsKeepsTheWindowOpen()
    {
        int port = 0;
        {
            SmtpSink gone;
            port = gone.port;
        }
        FixtureBook book;
        book.files.FillPlayDataset();
        useServer(book.data, port);
        SendMailWindow window(book.data, book.files, book.state, book.front, {});
        window.setPlay("Attack", "Fast break");
        window.show();
        click(&window, "next");
        child<QLineEdit>(&window, "to")->setText("team@club.example");
        click(&window, "send");
        QVERIFY(window.isVisible());
        // The failure is reported, and "send" stays enabled, so the coach can try again from the
        // same window.
        QVERIFY(book.front.messages.value(0).startsWith("The program is unable to send this e-mail."));
        QVERIFY(child<QPushButton>(&window, "send")->isEnabled());
    }

    // No server settings are stored here, so the window offers a single page and passes the play
    // file to the hand-over callback.
    void withoutAServerTheMailProgramGetsTheFile()
    {
        FixtureBook book;
        book.files.FillPlayDataset();
        SendMailWindow window(book.data, book.files, book.state, book.front, {});
        QString subject, file;
        bool existed = false;
        window.setHandOver([&](const QString& s, const QString& f) {
            subject = s;
            file = f;
            // The size is read inside the callback, while the file is being handed over.
            existed = QFileInfo(f).size() > 0;
            // Returning true reports the hand-over as done, which closes the window.
            return true;
        });
        window.setPlay("Attack", "Fast break");
        window.show();
        QVERIFY(!child<QRadioButton>(&window, "html")->isVisible());
        QVERIFY(!child<QPushButton>(&window, "next")->isVisible());
        QVERIFY(child<QPushButton>(&window, "send")->isVisible());
        click(&window, "send");
        QVERIFY(!window.isVisible());
        QCOMPARE(subject, QString("Attack, Fast break"));
        // The file is named from the play name, in lower case with underscores, and ends in
        // ".tvo".
        QCOMPARE(QFileInfo(file).fileName(), QString("fast_break.tvo"));
        QVERIFY(existed);
    }
};

QTEST_MAIN(SendMailWindowTest)
#include "send_mail_window_test.moc"

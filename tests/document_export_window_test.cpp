// The export window: shown, it makes the documents of its request and closes itself.

#include "files/interface1.h"
#include "publish/document_export_window.h"
#include "render/render_state.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace tactivo;
using namespace tactivo::test;

class DocumentExportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each case works in its own scratch copy of the playbook, shows the window and waits for it
    // to close by itself before checking what it left behind.
    void makesTheDocumentsAndCloses()
    {
        // One request kind with the file name it writes and the window title expected once the
        // export is done.
        struct Case {
            DocumentRequest::Kind kind;
            bool mail;
            const char* file;
            const char* caption;
        };
        const Case cases[] = {
            {DocumentRequest::Kind::Html, true, "fast.html", "Creating html mail"},
            {DocumentRequest::Kind::Pdf, false, "fast.pdf", "Export to pdf"},
        };
        for (const Case& c : cases) {
            // A new ScratchDir per case keeps the html files from being seen by the pdf case.
            ScratchDir dir;
            copyFixture("playbook", dir.path());
            TData1 data;
            RecordingFrontEnd front;
            TInterface1 files(data, front);
            files.setPlayRoot(dir.path());
            AddDefaultParams(data);
            RenderState state;
            loadcolors(state, data);
            files.FillPlayDataset();

            DocumentRequest request;
            request.kind = c.kind;
            request.mail = c.mail;
            request.mailText = "Hello";
            request.documentPath = dir.file(c.file);
            request.pictureFolder = dir.file("fig/");
            request.baseName = "fast";
            DocumentExportWindow window(data, files, state, front);
            window.setRequest(request, "Attack", "Fast break");
            window.show();
            // QTRY keeps the event loop running while it polls, so the export can proceed and the
            // window can hide itself; a failure is reported after 20 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 20000);
            QCOMPARE(window.windowTitle(), QString(c.caption));
            QVERIFY2(window.outcome().ok, qPrintable(window.outcome().error));
            QCOMPARE(window.result(), QDialog::Accepted);
            QVERIFY(QFileInfo(request.documentPath).size() > 0);
            QVERIFY(window.findChild<QLabel*>("status")->text().isEmpty());
            QVERIFY(front.messages.isEmpty());
            // Only the mail case also writes a text file named from baseName next to the document.
            if (c.mail)
                QVERIFY(QFileInfo::exists(dir.file("fast.txt")));
        }
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DocumentExportWindowTest)
#include "document_export_window_test.moc"

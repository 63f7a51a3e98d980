#pragma once
// Helpers for driving the program's windows in tests: a machine of its own,
// a front end that answers questions, and a way to act on modal dialogs.

#include "editor/main_window.h"
#include "test_support.h"
#include "ui/add_play_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace tactivo::test {

// A front end that answers questions as told and records every message.
class AnsweringFrontEnd : public RecordingFrontEnd {
public:
    bool answer = true;
    QStringList questions;
    void message(MessageKind, const QString& text) override { messages << text; }
    bool ask(MessageKind, const QString& text) override
    {
        questions << text;
        return answer;
    }
    // Yes/No/Cancel questions get `choice` when set, else Yes or No as `answer` says.
    std::optional<Choice> choice;
    Choice askYesNoCancel(MessageKind kind, const QString& text) override
    {
        questions << text;
        return choice ? *choice : answer ? Choice::Yes : Choice::No;
    }
    // Plays being imported that exist already get the next of `importAnswers`,
    // then `importAnswer`, else Cancel.
    QList<ImportAnswer> importAnswers;
    std::optional<ImportAnswer> importAnswer;
    QStringList conflicts;
    ImportAnswer resolveImportConflict(const ImportConflict& c) override
    {
        conflicts << c.category + "/" + c.name;
        return importAnswers.isEmpty() ? importAnswer.value_or(ImportAnswer{}) : importAnswers.takeFirst();
    }
};

// A machine of its own: the user's folders and the playbook in one scratch folder.
struct Machine {
    ScratchDir dir;
    AnsweringFrontEnd front;
    QStringList helpTopics;

    SystemFolders system() const
    {
        SystemFolders s;
        for (const char* sub : {"program", "documents", "local"})
            QDir().mkpath(dir.path() + sub);
        s.program = dir.path() + "program/";
        s.temporary = dir.path();
        s.documents = dir.path() + "documents/";
        s.localAppData = dir.path() + "local/";
        return s;
    }
    QString root() const { return dir.path() + "local/Korvex/Tactivo 010/"; }
    // The program as started with `arguments` (its name first).
    std::unique_ptr<MainWindow> window(const QStringList& arguments = {"tactivo"})
    {
        MainWindowOptions o;
        o.system = system();
        o.frontEnd = &front;
        o.help = [this](const QString& topic) { helpTopics << topic; };
        o.splashMs = 0;
        return std::make_unique<MainWindow>(arguments, o);
    }
};

// The child widget of `parent` named `name`; warns when there is none.
template <class W>
W* child(QObject* parent, const char* name)
{
    W* w = parent->findChild<W*>(name);
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// Runs `act` on the modal dialog of type D as soon as it shows.
template <class D>
void whenShown(const std::function<void(D*)>& act)
{
    QTimer::singleShot(0, [act] {
        for (int i = 0; i < 200; ++i) {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
                QPointer<D> guard(d);
                act(d);
                // A failed check returns early: never leave the dialog waiting.
                if (guard && guard->isVisible())
                    guard->reject();
                return;
            }
            QTest::qWait(10);
        }
        QFAIL("the dialog did not show");
    });
}

// Runs `act` on the next modal dialog of type D without waiting on the spot:
// for a dialog that opens only after the one being answered has closed, which
// a waiting `whenShown` would hold open. Gives up after some seconds; deleting
// the returned watch gives up at once.
template <class D>
QPointer<QTimer> whenShownNext(const std::function<void(D*)>& act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, tries] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d && ++*tries < 1000)
            return;
        poll->stop();
        poll->deleteLater();
        if (!d)
            return;
        QPointer<D> guard(d);
        act(d);
        if (guard && guard->isVisible())
            guard->reject();
    });
    poll->start();
    return poll;
}

inline void addPlayThroughDialog(const QString& category, const QString& name)
{
    whenShown<AddPlayDialog>([category, name](AddPlayDialog* d) {
        d->categoryBox()->setEditText(category);
        d->nameEdit()->setText(name);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
}

// The program started on a copy of the fixture playbook, showing `play` of the
// first category when one is named.
inline std::unique_ptr<MainWindow> startOnPlaybook(Machine& m, const QString& play = {})
{
    copyFixture("playbook", m.root());
    auto w = m.window();
    w->runStartupRoad();
    if (!play.isEmpty()) {
        w->nameBoxWidget()->setCurrentText(play);
        w->choosePlay(w->nameBoxWidget()->currentIndex());
    }
    return w;
}

} // namespace tactivo::test

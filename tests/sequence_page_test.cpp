// Sequences and their texts in the real main window: adding and deleting
// sequences, the animation-only boxes, and the Edit Text page's editor.

#include "editor/sequence_text_editor.h"
#include "gui_support.h"
#include "store/part_vocabulary.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {

QStringList typesOf(const MainWindow& w, int sequence)
{
    QStringList out;
    for (const PartRow& p : w.data().DrawingParts(w.data().GetDrawingnr(sequence)))
        out << p.Type;
    return out;
}

// Clicks a check box on its box, as a coach does.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void typeInto(QTextEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

} // namespace

class SequencePageTest : public QObject {
    Q_OBJECT

private slots:
    void sequencesAreAddedAndDeleted()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        QCOMPARE(w->data().SequenceCount(), 2);
        const QStringList firstTypes = typesOf(*w, 1);
        QVERIFY(firstTypes.contains("ppass"));

        // Inserting after sequence 1 copies the court and symbols, never the lines.
        QVERIFY(!w->animationOnlyBox(MainWindow::EditDrawing)->isEnabled());
        w->addSequence();
        QCOMPARE(w->data().SequenceCount(), 3);
        QCOMPARE(w->currentSequence(), 2);
        QCOMPARE(w->sequenceField()->text(), QString("2 of 3"));
        QVERIFY(w->playModified());
        QStringList symbols;
        for (const QString& t : firstTypes)
            if (t == "Court" || issymbol(t) || isequipment(t) || isball(t))
                symbols << t;
        QCOMPARE(typesOf(*w, 2), symbols);

        // Both animation-only boxes show one state and set the sequence's flag.
        QCheckBox* box = w->animationOnlyBox(MainWindow::EditDrawing);
        QVERIFY(box->isEnabled());
        clickBox(box);
        QVERIFY(w->data().IsAnimationOnly(2));
        QVERIFY(w->animationOnlyBox(MainWindow::EditText)->isChecked());

        // Deleting the last sequence shows the new last one.
        m.front.answer = true;
        w->stepSequence(true);
        QCOMPARE(w->currentSequence(), 3);
        w->deleteSequence();
        QVERIFY(m.front.questions.contains("Delete Sequence\r\rNo restore possible, continue ?"));
        QCOMPARE(w->data().SequenceCount(), 2);
        QCOMPARE(w->currentSequence(), 2);

        // A cancelled deletion changes nothing.
        m.front.answer = false;
        w->deleteSequence();
        QCOMPARE(w->data().SequenceCount(), 2);
    }

    void previousViewChoicesAreKept()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        w->stepSequence(true);
        QCheckBox* positions = nullptr;
        for (QCheckBox* b : w->findChildren<QCheckBox*>())
            if (b->text() == "Previous positions")
                positions = b;
        const bool before = w->data().GetParam("Prevpos").flag;
        QVERIFY(positions && positions->isEnabled());
        clickBox(positions);
        QCOMPARE(w->data().GetParam("Prevpos").flag, !before);
    }

    void textIsEditedStoredAndShownAgain()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditText);
        SequenceTextEditor* editor = w->textEditor();
        QTextEdit* box = editor->edit();
        QCOMPARE(box->toPlainText(), QString("first step"));
        QVERIFY(!w->playModified());

        // Bold typed with Ctrl+B, a centred paragraph, a bullet.
        box->moveCursor(QTextCursor::End);
        typeInto(box, " and ");
        QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(editor->button("Bold")->isChecked());
        typeInto(box, "run");
        QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        typeInto(box, "centre");
        QTest::mouseClick(editor->button("Center"), Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::mouseClick(editor->button("Bullets|Enter bullet mode"), Qt::LeftButton);
        QVERIFY(!editor->button("Center")->isChecked());
        typeInto(box, "dot");
        QVERIFY(w->playModified());

        // Leaving the sequence stores the text; coming back shows it as it was.
        w->stepSequence(true);
        const QString stored = w->data().GetSequenceText(1);
        QVERIFY(stored.startsWith("{\\rtf1"));
        QVERIFY(stored.endsWith("\\par\\pard }"));
        QCOMPARE(w->data().GetSequenceFocus(1), QString("Keep the ball low"));  // the focus text stays
        w->stepSequence(false);
        QCOMPARE(box->toPlainText(), QString("first step and run\ncentre\ndot"));
        QTextCursor at(box->document());
        at.setPosition(box->toPlainText().indexOf("run") + 1);
        QVERIFY(at.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(box->document()->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QVERIFY(box->document()->findBlockByNumber(2).textList() != nullptr);
        QCOMPARE(w->overviewTextBox()->toPlainText(), box->toPlainText());

        // A text only looked at is stored as it was.
        w->setPlayModified(false);
        w->stepSequence(true);
        w->stepSequence(false);
        QCOMPARE(w->data().GetSequenceText(1), stored);
        QVERIFY(!w->playModified());

        // Choosing another play keeps what was typed last.
        box->moveCursor(QTextCursor::End);
        typeInto(box, "!");
        for (const char* play : {"Old six", "Fast break"}) {
            w->nameBoxWidget()->setCurrentText(play);
            w->choosePlay(w->nameBoxWidget()->currentIndex());
        }
        QVERIFY(box->toPlainText().endsWith("dot!"));
    }

    void symbolCharactersNeedTheirFont()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        SequenceTextEditor* editor = w->textEditor();
        const bool installed = !SequenceTextEditor::symbolFontFamily().isEmpty();
        const QString before = editor->edit()->toPlainText();
        QCOMPARE(editor->insertSymbol(1), installed);
        QCOMPARE(editor->edit()->toPlainText().size(), before.size() + (installed ? 1 : 0));
        if (installed)
            QVERIFY(editor->edit()->toPlainText().contains(QChar(106)));
    }
};

QTEST_MAIN(SequencePageTest)
#include "sequence_page_test.moc"

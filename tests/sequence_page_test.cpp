// Sequences and their texts in the real main window: adding and deleting
// sequences, the animation-only boxes, and the Edit Text page's editor.

#include "editor/sequence_text_editor.h"
#include "gui_support.h"
#include "render/canvas.h"
#include "store/colour_list.h"
#include "store/part_vocabulary.h"
#include "ui/colour_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFrame>
#include <QMenu>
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

// Each character's bold, italic and underline as "biu" letters ("-" for off).
QStringList stylesOf(const QTextEdit* box)
{
    QStringList out;
    QTextCursor at(box->document());
    for (int i = 1; i < box->document()->characterCount(); ++i) {
        at.setPosition(i);
        const QTextCharFormat f = at.charFormat();
        out << QString(f.fontWeight() >= QFont::Bold ? "b" : "-") + (f.fontItalic() ? "i" : "-")
                   + (f.fontUnderline() ? "u" : "-");
    }
    return out;
}

// The box holds "abc": a bold, b italic, c underlined, all selected.
void fillStyledAndSelect(QTextEdit* box)
{
    box->clear();
    QTextCursor cursor(box->document());
    const std::function<void(QTextCharFormat&)> styles[] = {
        [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
        [](QTextCharFormat& f) { f.setFontItalic(true); },
        [](QTextCharFormat& f) { f.setFontUnderline(true); },
    };
    for (int i = 0; i < 3; ++i) {
        QTextCharFormat f;
        f.setFontFamilies({"Arial"});
        f.setFontPointSize(10 + 2 * i);
        styles[i](f);
        cursor.insertText(QString(QChar('a' + i)), f);
    }
    box->setFocus();
    box->selectAll();
}

// The window on "Fast break", shown, on the "Edit Text" page.
std::unique_ptr<MainWindow> onTheTextPage(Machine& m)
{
    auto w = startOnPlaybook(m, "Fast break");
    w->show();
    w->pages()->setCurrentIndex(MainWindow::EditText);
    return w;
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

    // Each style key changes its own style over the whole selection and
    // leaves the other two as each character had them.
    void styleKeysChangeOnlyTheirStyle_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QStringList>("styles");
        // A button shows pressed only when the whole selection has its style:
        // none of the three does here, so each press gives every character its style.
        QTest::newRow("Bold button") << "Bold" << QStringList{"b--", "bi-", "b-u"};
        QTest::newRow("Italic button") << "Italic" << QStringList{"bi-", "-i-", "-iu"};
        QTest::newRow("Underline button") << "Underline" << QStringList{"b-u", "-iu", "--u"};
        QTest::newRow("Ctrl+B") << "Ctrl+B" << QStringList{"b--", "bi-", "b-u"};
        QTest::newRow("Ctrl+I") << "Ctrl+I" << QStringList{"bi-", "-i-", "-iu"};
        QTest::newRow("Ctrl+U") << "Ctrl+U" << QStringList{"b-u", "-iu", "--u"};
    }

    void styleKeysChangeOnlyTheirStyle()
    {
        QFETCH(QString, press);
        QFETCH(QStringList, styles);
        Machine m;
        auto w = onTheTextPage(m);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        SequenceTextEditor* editor = w->textEditor();
        QTextEdit* box = editor->edit();
        fillStyledAndSelect(box);
        editor->SetStyleButtons();
        QCOMPARE(stylesOf(box), (QStringList{"b--", "-i-", "--u"}));
        w->setPlayModified(false);
        if (press.startsWith("Ctrl+"))
            QTest::keyClick(box, press.back().toLatin1(), Qt::ControlModifier);
        else
            QTest::mouseClick(editor->button(press), Qt::LeftButton);
        QCOMPARE(stylesOf(box), styles);
        QVERIFY(w->playModified());
        QCOMPARE(box->toPlainText(), QString("abc"));
    }

    // A line taken with a triple click runs into the italic line below it:
    // it is not italic yet, so I shows unpressed and one press makes it italic.
    void oneStylePressAppliesToATripleClickedLine()
    {
        Machine m;
        auto w = onTheTextPage(m);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        SequenceTextEditor* editor = w->textEditor();
        QTextEdit* box = editor->edit();
        box->clear();
        QTextCursor cursor(box->document());
        QTextCharFormat plain, italic;
        italic.setFontItalic(true);
        cursor.insertText("Serve short", plain);
        cursor.insertBlock();
        cursor.insertText("then block", italic);
        box->setFocus();
        QTextCursor onFirstLine(box->document());
        onFirstLine.setPosition(3);
        const QPoint at = box->cursorRect(onFirstLine).center();
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(box->textCursor().selectionStart(), 0);
        QVERIFY(box->textCursor().selectionEnd() >= 11);
        QToolButton* button = editor->button("Italic");
        QVERIFY(!button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(stylesOf(box).mid(0, 11), QStringList(11, "-i-"));
        QVERIFY(button->isChecked());
        // Pressed again, the line is plain; the line below keeps its italic.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(stylesOf(box).mid(0, 11), QStringList(11, "---"));
        QCOMPARE(stylesOf(box).mid(12), QStringList(10, "-i-"));
    }

    // Options > Font... applies what the coach changed in the dialog and
    // nothing of what it merely showed.
    void fontDialogAppliesOnlyWhatWasChanged_data()
    {
        QTest::addColumn<int>("newSize");  // 0: OK without a change
        QTest::addColumn<QStringList>("sizes");
        QTest::newRow("OK without a change") << 0 << QStringList{"10", "12", "14"};
        QTest::newRow("a new size") << 16 << QStringList{"16", "16", "16"};
    }

    void fontDialogAppliesOnlyWhatWasChanged()
    {
        QFETCH(int, newSize);
        QFETCH(QStringList, sizes);
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditText);
        QTextEdit* box = w->textEditor()->edit();
        fillStyledAndSelect(box);
        whenShown<QFontDialog>([newSize](QFontDialog* d) {
            if (newSize) {
                QFont f = d->currentFont();
                f.setPointSize(newSize);
                d->setCurrentFont(f);
            }
            d->accept();
        });
        w->action("Options/&Font...")->trigger();
        QStringList families, shownSizes;
        QTextCursor at(box->document());
        for (int i = 1; i <= 3; ++i) {
            at.setPosition(i);
            families << at.charFormat().fontFamilies().toStringList().value(0);
            shownSizes << QString::number(at.charFormat().fontPointSize());
        }
        QCOMPARE(families, (QStringList{"Arial", "Arial", "Arial"}));
        QCOMPARE(shownSizes, sizes);
        QCOMPARE(stylesOf(box), (QStringList{"b--", "-i-", "--u"}));
    }

    // The text colour button offers the program's colour grid; the colour is
    // stored with the text and comes back with it.
    void textIsColouredFromTheColourGrid()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditText);
        SequenceTextEditor* editor = w->textEditor();
        QTextEdit* box = editor->edit();
        QToolButton* button = editor->button("Text Color");
        QVERIFY(button);
        QTextCursor word(box->document());
        word.setPosition(box->toPlainText().indexOf("step"));
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        box->setTextCursor(word);
        w->setPlayModified(false);

        QTest::mouseClick(button, Qt::LeftButton);
        auto* grid = editor->findChild<ColourGrid*>();
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(grid->colours(), colorlist(w->data()));
        // Black once, the cells the list does not fill empty: they look empty
        // and choose nothing.
        const QImage cells = grid->grab().toImage();
        int black = 0, empty = 0;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) {
                black += cells.pixelColor(ColourGrid::centreOf(column, row)) == QColor(Qt::black);
                empty += grid->swatch(column, row) == ColourGrid::kEmpty;
            }
        QCOMPARE(black, 1);
        QCOMPARE(empty, 36 - int(colorlist(w->data()).size()) - 1);
        QCOMPARE(grid->swatch(5, 5), ColourGrid::kEmpty);
        QTest::mouseClick(grid, Qt::LeftButton, {}, ColourGrid::centreOf(5, 5));
        QVERIFY(grid->isVisible());
        QVERIFY(!w->playModified());
        const int colour = grid->swatch(2, 0);
        QVERIFY(colour != 0);
        QTest::mouseClick(grid, Qt::LeftButton, {}, ColourGrid::centreOf(2, 0));
        QVERIFY(!grid->isVisible());
        QVERIFY(w->playModified());

        // Stored as the sequence is left, shown again as it is come back to.
        w->stepSequence(true);
        const QColor shade = toQColor(colour);
        const QString entry =
            QString("\\red%1\\green%2\\blue%3;").arg(shade.red()).arg(shade.green()).arg(shade.blue());
        QVERIFY(w->data().GetSequenceText(1).contains(entry));
        w->stepSequence(false);
        QTextCursor at(box->document());
        at.setPosition(box->toPlainText().indexOf("step") + 2);
        QCOMPARE(at.charFormat().foreground().color(), shade);
        at.setPosition(box->toPlainText().indexOf("first") + 2);
        QVERIFY(at.charFormat().foreground().color() != shade);
    }

    // The Edit menu's Select All and the box's own menu of Cut, Copy, Paste.
    void editMenuAndPopUpMenuServeTheText()
    {
        Machine m;
        auto w = onTheTextPage(m);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTextEdit* box = w->textEditor()->edit();
        w->action("Edit/Select &All")->trigger();
        QCOMPARE(box->textCursor().selectedText(), QString("first step"));

        QTextCursor word(box->document());
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        box->setTextCursor(word);
        const QPoint at = box->cursorRect().center();
        QContextMenuEvent ask(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &ask);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"Cut", "Copy", "Paste"}));
        menu->actions().at(0)->trigger();
        menu->hide();
        QCOMPARE(QApplication::clipboard()->text(), QString("first"));
        QCOMPARE(box->toPlainText(), QString(" step"));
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

/*
 * Provides a rich-text box for a sequence's notes with a toolbar above it. Buttons are created
 * from one table, and the full hint string is each button's object name, so button() finds them by
 * that string. The checked states follow the text: SetStyleButtons runs on caret and selection
 * changes, and from an event filter on key releases and mouse presses. Every edit path emits
 * modified(). Ctrl+B/I/U toggle a button and then apply its state, and Alt+digit inserts a symbol.
 * resetFormat is static and can prepare any box from the text settings.
 */
#include "sequence_text_editor.h"

#include "toolbar_icons.h"

#include "render/canvas.h"
#include "ui/colour_grid.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// The low byte is red, the middle byte green and the high byte blue. For example, 0x0000FF gives
// pure red and 0xFF0000 pure blue.
QColor colorOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

SequenceTextEditor::SequenceTextEditor(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    layout->addLayout(bar);
    edit_ = new QTextEdit(this);
    edit_->setAcceptRichText(true);
    layout->addWidget(edit_, 1);

    // The part of a hint before "|" becomes the tooltip and the part after it the status tip. The
    // whole hint is the key that button() looks up.
    const struct {
        const char* caption;
        const char* hint;
        bool checkable;
    } buttons[] = {
        {"B", "Bold", true},          {"I", "Italic", true},     {"U", "Underline", true},
        {"\u2022", "Bullets|Enter bullet mode", true},          {"\u2261", "Align Left", true},
        {"\u2263", "Center", true},   {"\u2262", "Align Right", true},   {"A", "Text Color", false},
        {"\u2702", "Delete selected text", false},               {"\u2398", "Copy selected text", false},
        {"\u2399", "Paste contents of clipboard", false},        {"\u21b6", "Undo", false},
    };
    for (const auto& b : buttons)
        bar->addWidget(addButton(QString::fromUtf8(b.caption), b.hint, b.checkable));
    // These six buttons show an icon in addition to their caption. They are found by the same hint
    // keys.
    const std::pair<const char*, ToolbarIcon> pictures[] = {
        {"Bullets|Enter bullet mode", ToolbarIcon::Bullets}, {"Align Left", ToolbarIcon::AlignLeft},
        {"Center", ToolbarIcon::Center},                    {"Align Right", ToolbarIcon::AlignRight},
        {"Copy selected text", ToolbarIcon::Copy},          {"Paste contents of clipboard", ToolbarIcon::Paste},
    };
    for (const auto& [hint, icon] : pictures)
        button(hint)->setIcon(toolbarIcon(icon));
    bar->addStretch(1);
    QFont boldFace = button("Bold")->font();
    boldFace.setBold(true);
    button("Bold")->setFont(boldFace);

    QFont colourFace = button("Text Color")->font();
    colourFace.setUnderline(true);
    button("Text Color")->setFont(colourFace);

    connect(button("Bold"), &QToolButton::clicked, this, [this] { applyStyle(Style::Bold); });
    connect(button("Italic"), &QToolButton::clicked, this, [this] { applyStyle(Style::Italic); });
    connect(button("Underline"), &QToolButton::clicked, this, [this] { applyStyle(Style::Underline); });
    connect(button("Text Color"), &QToolButton::clicked, this, &SequenceTextEditor::showColourPopup);
    connect(button("Bullets|Enter bullet mode"), &QToolButton::clicked, this, &SequenceTextEditor::setBullets);
    connect(button("Align Left"), &QToolButton::clicked, this, [this] { setAlignment(Qt::AlignLeft); });
    connect(button("Center"), &QToolButton::clicked, this, [this] { setAlignment(Qt::AlignHCenter); });
    connect(button("Align Right"), &QToolButton::clicked, this, [this] { setAlignment(Qt::AlignRight); });
    connect(button("Delete selected text"), &QToolButton::clicked, edit_, &QTextEdit::cut);
    connect(button("Copy selected text"), &QToolButton::clicked, edit_, &QTextEdit::copy);
    connect(button("Paste contents of clipboard"), &QToolButton::clicked, edit_, &QTextEdit::paste);
    connect(button("Undo"), &QToolButton::clicked, edit_, &QTextEdit::undo);

    connect(edit_, &QTextEdit::textChanged, this, &SequenceTextEditor::keepWithinLength);
    // A change event with no characters removed or added emits nothing.
    connect(edit_->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            emit modified();
    });
    // Every caret move re-reads the styles, so the buttons always describe the text at the caret
    // or the selection.
    connect(edit_, &QTextEdit::cursorPositionChanged, this, &SequenceTextEditor::SetStyleButtons);
    // A selection can grow or shrink with the caret staying put (a triple click).
    connect(edit_, &QTextEdit::selectionChanged, this, &SequenceTextEditor::SetStyleButtons);
    // Key presses reach the box itself and mouse presses reach its viewport, so the filter is
    // installed on both.
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);

    // The colour grid of the other colour windows, under the button.
    colourPopup_ = new QFrame(this, Qt::Popup);
    colourPopup_->setObjectName("textColours");
    colourPopup_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* popupLayout = new QVBoxLayout(colourPopup_);
    popupLayout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new ColourGrid(colourPopup_);
    auto* more = new QPushButton("More Colors...", colourPopup_);
    popupLayout->addWidget(grid);
    popupLayout->addWidget(more);
    connect(grid, &ColourGrid::colourChosen, this, [this](int colour) {
        colourPopup_->hide();
        setTextColour(colour);
    });
    connect(more, &QPushButton::clicked, this, [this, grid] {
        colourPopup_->hide();
        // The "More Colors" dialog starts from the colour of the character at the caret and offers
        // the grid's colours.
        const int current = fromQColor(edit_->textCursor().charFormat().foreground().color());
        if (const auto colour = chooseMoreColour(this, current, grid->colours()))
            setTextColour(*colour);
    });

    // Cut, copy and paste only: the box's own menu would offer undo, delete and
    // select all as well, in words of its own.
    contextMenu_ = new QMenu(this);
    connect(contextMenu_->addAction("Cut"), &QAction::triggered, edit_, &QTextEdit::cut);
    connect(contextMenu_->addAction("Copy"), &QAction::triggered, edit_, &QTextEdit::copy);
    connect(contextMenu_->addAction("Paste"), &QAction::triggered, edit_, &QTextEdit::paste);
    // With the custom policy the box's own menu never appears. Only contextMenu_ is shown.
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit_, &QTextEdit::customContextMenuRequested, this, &SequenceTextEditor::showContextMenu);
}

QToolButton* SequenceTextEditor::addButton(const QString& caption, const QString& hint, bool checkable)
{
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setToolTip(hint.section('|', 0, 0));
    b->setStatusTip(hint.section('|', 1));
    b->setObjectName(hint);
    b->setCheckable(checkable);
    // Buttons take no focus, so clicking one leaves the caret and selection in the text box for
    // the style to act on.
    b->setFocusPolicy(Qt::NoFocus);
    buttons_.push_back(b);
    return b;
}

// Searches the buttons in order and returns the first whose object name equals the hint. An
// unknown hint gives nullptr.
QToolButton* SequenceTextEditor::button(const QString& hint) const
{
    for (QToolButton* b : buttons_)
        if (b->objectName() == hint)
            return b;
    return nullptr;
}

// Clears the box, then makes the text settings its default and current format. A size of 0 or
// below becomes 10 points. The box is marked unmodified, so the reset itself does not count as an
// edit.
void SequenceTextEditor::resetFormat(QTextEdit* box, const TextDefaults& d)
{
    box->clear();
    QFont font(d.name);
    font.setPointSize(d.size > 0 ? d.size : 10);
    font.setBold(d.bold);
    font.setItalic(d.italic);
    font.setUnderline(d.underline);
    font.setStrikeOut(d.strike);
    box->document()->setDefaultFont(font);
    box->setFont(font);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colorOf(d.color));
    box->setCurrentCharFormat(format);
    box->setAlignment(Qt::AlignLeft);
    box->document()->setModified(false);
}

namespace {

// Whether every character of the cursor's selection has a property, or with
// no selection whether the next typed character will: a style button shows
// pressed only then, so that one press always applies its style to the whole
// selection (a selection that runs into an italic line is not "italic" yet).
bool wholeSelectionHas(const QTextCursor& cursor, const std::function<bool(const QTextCharFormat&)>& has)
{
    if (!cursor.hasSelection())
        return has(cursor.charFormat());
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    bool anyCharacter = false;
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments that lie wholly outside the selection are skipped. With the selection
            // running from 5 to 10, a fragment at 0 of length 5 ends at 5 and is skipped.
            if (fragment.position() >= end || fragment.position() + fragment.length() <= start)
                continue;
            anyCharacter = true;
            if (!has(fragment.charFormat()))
                return false;
        }
    // Only paragraph ends selected: the caret's format is what a typed character takes.
    return anyCharacter || has(cursor.charFormat());
}

} // namespace

void SequenceTextEditor::SetStyleButtons()
{
    const QTextCursor cursor = edit_->textCursor();
    button("Bold")->setChecked(
        wholeSelectionHas(cursor, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }));
    button("Italic")->setChecked(wholeSelectionHas(cursor, [](const QTextCharFormat& f) { return f.fontItalic(); }));
    button("Underline")->setChecked(
        wholeSelectionHas(cursor, [](const QTextCharFormat& f) { return f.fontUnderline(); }));
    button("Bullets|Enter bullet mode")->setChecked(cursor.currentList() != nullptr);
    const Qt::Alignment a = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    button("Center")->setChecked(a == Qt::AlignHCenter);
    button("Align Right")->setChecked(a == Qt::AlignRight);
    // Align Left is shown for every alignment that is neither centred nor right, including
    // justified and unset.
    button("Align Left")->setChecked(a != Qt::AlignHCenter && a != Qt::AlignRight);
}

// Runs after the button's state has changed, whether by a click or by the toggle methods, and
// applies that new state to the selection or the caret format.
void SequenceTextEditor::applyStyle(Style style)
{
    // Only the pressed button's property: a selection keeps its other styles,
    // which the buttons show only for the character at the caret.
    QTextCharFormat format;
    switch (style) {
    case Style::Bold:
        format.setFontWeight(button("Bold")->isChecked() ? QFont::Bold : QFont::Normal);
        break;
    case Style::Italic:
        format.setFontItalic(button("Italic")->isChecked());
        break;
    case Style::Underline:
        format.setFontUnderline(button("Underline")->isChecked());
        break;
    }
    edit_->mergeCurrentCharFormat(format);
    emit modified();
}

void SequenceTextEditor::toggleBold()
{
    // Shortcuts do not click the button, so it is toggled here first and applyStyle then reads its
    // new state.
    button("Bold")->toggle();
    applyStyle(Style::Bold);
}

void SequenceTextEditor::toggleItalic()
{
    button("Italic")->toggle();
    applyStyle(Style::Italic);
}

void SequenceTextEditor::toggleUnderline()
{
    button("Underline")->toggle();
    applyStyle(Style::Underline);
}

void SequenceTextEditor::setTextColour(int colour)
{
    QTextCharFormat format;
    format.setForeground(toQColor(colour));
    edit_->mergeCurrentCharFormat(format);
    emit modified();
}

void SequenceTextEditor::showColourPopup()
{
    auto* grid = colourPopup_->findChild<ColourGrid*>();
    // Without a colour list callback the grid gets an empty list. The popup opens just below the
    // Text Color button.
    grid->setColours(colourList_ ? colourList_() : QList<int>{});
    QToolButton* b = button("Text Color");
    colourPopup_->move(b->mapToGlobal(QPoint(0, b->height())));
    colourPopup_->show();
}

void SequenceTextEditor::showContextMenu(const QPoint& at)
{
    const bool selected = edit_->textCursor().hasSelection();
    // The items are read by position, in the order they were added: Cut, Copy, Paste. Cut also
    // needs a writable box.
    const QList<QAction*> items = contextMenu_->actions();
    items.at(0)->setEnabled(selected && !edit_->isReadOnly());
    items.at(1)->setEnabled(selected);
    items.at(2)->setEnabled(edit_->canPaste());
    contextMenu_->popup(edit_->viewport()->mapToGlobal(at));
}

void SequenceTextEditor::setBullets(bool on)
{
    QTextCursor cursor = edit_->textCursor();
    // The whole change is one edit block, so a single undo reverts it. The paragraph is set to
    // left alignment first, in both directions.
    cursor.beginEditBlock();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(block);
    if (on) {
        if (!cursor.currentList()) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            cursor.createList(list);
        }
    } else if (QTextList* list = cursor.currentList()) {
        // Removing the block from its list keeps any other items. The indent is reset so the
        // paragraph returns to the margin.
        list->remove(cursor.block());
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    }
    cursor.endEditBlock();
    SetStyleButtons();
    emit modified();
}

void SequenceTextEditor::setAlignment(Qt::Alignment alignment)
{
    // Centred and right-aligned paragraphs carry no bullet.
    if (alignment != Qt::AlignLeft && edit_->textCursor().currentList())
        setBullets(false);
    edit_->setAlignment(alignment);
    SetStyleButtons();
    emit modified();
}

void SequenceTextEditor::chooseFont()
{
    QFontDialog dialog(this);
    dialog.setWindowTitle("Font");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(edit_->currentFont());
    // The dialog shows the nearest face it has, and one font for a selection
    // of several: what it shows is not what the text holds. Only the values the
    // coach changed from what was shown go to the selection.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    QTextCharFormat format;
    if (chosen.family() != shown.family())
        format.setFontFamilies({chosen.family()});
    // A font that has no point size reports a negative size, and that size is not applied.
    if (chosen.pointSizeF() != shown.pointSizeF() && chosen.pointSizeF() > 0)
        format.setFontPointSize(chosen.pointSizeF());
    if (chosen.weight() != shown.weight())
        format.setFontWeight(chosen.weight());
    if (chosen.italic() != shown.italic())
        format.setFontItalic(chosen.italic());
    if (chosen.underline() != shown.underline())
        format.setFontUnderline(chosen.underline());
    if (chosen.strikeOut() != shown.strikeOut())
        format.setFontStrikeOut(chosen.strikeOut());
    // When nothing differs from what was shown, no change is made and modified() is not emitted.
    if (format.properties().isEmpty())
        return;
    edit_->mergeCurrentCharFormat(format);
    SetStyleButtons();
    emit modified();
}

// The match ignores case but returns the family exactly as the font database spells it. An empty
// result means the font is missing, and insertSymbol then refuses.
QString SequenceTextEditor::symbolFontFamily()
{
    for (const QString& family : QFontDatabase::families())
        if (family.compare(QLatin1String("wingdings 2"), Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

bool SequenceTextEditor::insertSymbol(int digit)
{
    const QString family = symbolFontFamily();
    if (family.isEmpty() || digit < 0 || digit > 9)
        return false;
    // Digits 1 to 9 map to codes 106 to 114 ('0' + 1 + 57 = 106), and 0 maps to 115. The ten
    // digits therefore cover consecutive codes 106 to 115.
    const int code = digit == 0 ? 115 : '0' + digit + 57;
    QTextCursor cursor = edit_->textCursor();
    const QTextCharFormat before = cursor.charFormat();
    QTextCharFormat symbol = before;
    symbol.setFontFamilies({family});
    cursor.insertText(QString(QChar(code)), symbol);
    // Typing goes on in the font it was in.
    edit_->setCurrentCharFormat(before);
    emit modified();
    return true;
}

void SequenceTextEditor::keepWithinLength()
{
    // characterCount includes the document's final paragraph separator, hence the - 1. Everything
    // past kMaxLength is cut, wherever the typing happened. The cut fires textChanged again, and
    // that second call returns here.
    if (edit_->document()->characterCount() - 1 <= kMaxLength)
        return;
    QTextCursor cursor(edit_->document());
    cursor.setPosition(kMaxLength);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool SequenceTextEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+B is not caught. Returning true keeps
        // the box from handling these keys itself.
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U)) {
            if (key->key() == Qt::Key_B)
                toggleBold();
            else if (key->key() == Qt::Key_I)
                toggleItalic();
            else
                toggleUnderline();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Symbols go in on the key release, and only with Alt alone. Every release also refreshes
        // the buttons, because the caret may have moved.
        if (key->modifiers() == Qt::AltModifier && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9)
            insertSymbol(key->key() - Qt::Key_0);
        SetStyleButtons();
    } else if (event->type() == QEvent::MouseButtonPress) {
        SetStyleButtons();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tactivo

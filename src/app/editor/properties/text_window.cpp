/*
 * Provides the "Edit text" window, which edits a copy of a text part's record and shows a sample
 * of it. The constructor builds the fields, and each handler writes its change straight into
 * record_. refresh() then sets every widget from record_ with the refreshing_ flag raised, so the
 * handlers that fire from those programmatic changes return at once and write nothing back. Text
 * crosses between the field and the record through stored() and shown(). The background colour
 * lives in extra4 as a decimal string, and the border's on/off state is the sign of color2.
 */
#include "text_window.h"

#include "ui/font_style_button.h"

#include "render/texts.h"
#include "ui/colour_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tactivo {

namespace {

constexpr int kGrey = 0x808080;  // RGB(128, 128, 128)

// Texts keep their lines apart with CR LF; the field with LF.
QString stored(const QString& field)
{
    QString t = field;
    return t.replace('\n', "\r\n");
}

QString shown(const QString& text)
{
    QString t = text;
    return t.replace("\r\n", "\n");
}

// Reads a colour stored as a decimal string. For example, " 255 " gives 255. Empty or non-numeric
// text gives `otherwise`.
int decimalColour(const QString& text, int otherwise)
{
    bool ok = false;
    const int c = text.trimmed().toInt(&ok);
    return ok ? c : otherwise;
}

} // namespace

// Removes "Bold" only from family names that have exactly one space. "Arial Bold" becomes "Arial "
// and trims to "Arial", which is then dropped as a duplicate if "Arial" is already listed.
QStringList TextWindow::fontNames()
{
    QStringList names;
    for (QString name : QFontDatabase::families()) {
        if (name.count(' ') == 1)
            name.remove("Bold");
        name = name.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Each flag sets one bit in a fixed order. Bold and underline together give 1 | 4 = 5.
int TextWindow::styleBits(const TextDefaults& d)
{
    return (d.bold ? FontBold : 0) | (d.italic ? FontItalic : 0) | (d.underline ? FontUnderline : 0)
         | (d.strike ? FontStrikeOut : 0);
}

// A record with a font name keeps its own font, size, style and colour. In either case the size
// moves up to the first listed size of the font that is at least as large. For example, with sizes
// 8, 10, 12 a size of 11 becomes 12. A size larger than every listed size is left as it is.
playertype TextWindow::openingValues(playertype r, const TextDefaults& d)
{
    if (r.fontname.isEmpty()) {
        r.fontname = d.name;
        r.thickness = d.size;
        r.arrow = styleBits(d);
        r.color = d.color;
    }
    for (int size : fontSizesOf(r.fontname))
        if (size >= r.thickness) {
            r.thickness = size;
            break;
        }
    return r;
}

TextWindow::TextWindow(const playertype& record, const QList<int>& colours, const RenderState& state,
                       TextDefaults defaults, HelpOpener help, QWidget* parent)
    : PropertyWindow("Edit text", QSize(379, 359), openingValues(record, defaults),
                     propertyColours(colours, record.color, record.color2), std::move(help), "editsketchtext", parent),
      state_(state), defaults_(std::move(defaults))
{
    text_ = new QPlainTextEdit(this);
    text_->setTabChangesFocus(true);
    connect(text_, &QPlainTextEdit::textChanged, this, &TextWindow::textEdited);
    font_ = new QComboBox(this);
    font_->addItems(fontNames());
    // Choosing a font rebuilds the size list, because fillSizes() may change record_.thickness to
    // a size the new font offers.
    connect(font_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (refreshing_)
            return;
        record_.fontname = name;
        fillSizes();
        paintSample();
    });
    size_ = new QComboBox(this);
    connect(size_, &QComboBox::currentTextChanged, this, [this](const QString& size) {
        // Empty or non-numeric text converts to 0 and is ignored. Clearing the list inside
        // fillSizes() fires this handler, but refreshing_ is raised at that point.
        if (refreshing_ || size.toInt() <= 0)
            return;
        record_.thickness = size.toInt();
        paintSample();
    });
    auto* styles = new QHBoxLayout;
    styles->setSpacing(1);
    styles->addWidget(size_);
    for (int i = 0; i < 4; ++i) {
        style_[i] = makeFontStyleButton(i, this);
        connect(style_[i], &QToolButton::toggled, this, [this, i](bool on) {
            if (refreshing_)
                return;
            // Button i owns bit i of record_.arrow. Turning italic (i = 1) on when the style is 1
            // gives 3, and turning it off again gives 1.
            record_.arrow = on ? (record_.arrow | (1 << i)) : (record_.arrow & ~(1 << i));
            paintSample();
        });
        styles->addWidget(style_[i]);
    }
    textColour_ = new ColourButton("Color:", this);
    connect(textColour_, &QPushButton::clicked, this, [this] {
        if (const auto c = askColour(record_.color))
            colourChosen(*c);
    });
    background_ = new QCheckBox("Background", this);
    connect(background_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        // transparent is 0 when a background is drawn and 1 when none is. Turning the background
        // on writes the colour into extra4, replacing an unreadable value with the grey 8421504.
        record_.transparent = on ? 0 : 1;
        if (on)
            record_.extra4 = QString::number(decimalColour(record_.extra4, kGrey));
        refresh();
    });
    backgroundColour_ = new ColourButton(QString(), this);
    connect(backgroundColour_, &QPushButton::clicked, this, [this] {
        if (const auto c = askColour(decimalColour(record_.extra4, kGrey))) {
            record_.extra4 = QString::number(*c);
            refresh();
        }
    });
    border_ = new QCheckBox("Border", this);
    connect(border_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        // The sign of color2 holds the on/off state and its magnitude holds the colour. For
        // example, 255 toggled off gives -255. A color2 of 0 is treated as -1, so turning the
        // border on gives 1.
        const int colour = record_.color2 == 0 ? -1 : record_.color2;
        record_.color2 = on ? std::abs(colour) : -std::abs(colour);
        refresh();
    });
    borderColour_ = new ColourButton(QString(), this);
    connect(borderColour_, &QPushButton::clicked, this, [this] {
        if (const auto c = askColour(std::abs(record_.color2))) {
            record_.color2 = std::max(*c, 1);  // 0 would read as "no border"
            refresh();
        }
    });
    sample_ = new PreviewLabel(190, 56, this);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(text_, 1);
    left->addWidget(font_);
    left->addLayout(styles);
    left->addWidget(sample_);
    auto* right = new QGridLayout;
    right->setSpacing(4);
    right->addWidget(grid(), 0, 0, 1, 2);
    right->addWidget(moreColours(), 1, 0, 1, 2);
    right->addWidget(textColour_, 2, 0, 1, 2);
    right->addWidget(background_, 3, 0);
    right->addWidget(backgroundColour_, 3, 1);
    right->addWidget(border_, 4, 0);
    right->addWidget(borderColour_, 4, 1);
    right->setRowStretch(5, 1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addLayout(buttonRow(), 1, 0, 1, 2);
    opened();
    text_->moveCursor(QTextCursor::Start);
    text_->setFocus();
}

QToolButton* TextWindow::styleButton(int bit) const
{
    return style_[bit];
}

void TextWindow::textEdited()
{
    if (refreshing_)
        return;
    // A refused edit restores the last accepted text. Because refreshing_ is raised around
    // setPlainText, the textChanged it fires returns early.
    const QString now = text_->toPlainText();
    // "|" separates lines in the play files, and a part holds 255 characters.
    if (now.contains('|') || stored(now).size() > kMaxLength) {
        QApplication::beep();
        // The caret goes back to where the refused characters were put in.
        const int added = int(now.size() - shownText_.size());
        const int at = std::clamp(int(text_->textCursor().position()) - added, 0, int(shownText_.size()));
        refreshing_ = true;
        text_->setPlainText(shownText_);
        QTextCursor cursor = text_->textCursor();
        cursor.setPosition(at);
        text_->setTextCursor(cursor);
        refreshing_ = false;
        return;
    }
    shownText_ = now;
    record_.tekst = stored(now);
}

// Saves and restores refreshing_, so the method works both from inside refresh() and from the font
// handler. It selects the first offered size at least as large as the record's size. If no offered
// size is that large, the record's own size is appended as an extra item and selected.
// record_.thickness is then set to the selected size.
void TextWindow::fillSizes()
{
    const bool was = refreshing_;
    refreshing_ = true;
    size_->clear();
    int chosen = -1;
    const QList<int> sizes = fontSizesOf(record_.fontname);
    for (int i = 0; i < sizes.size(); ++i) {
        size_->addItem(QString::number(sizes[i]));
        if (chosen < 0 && sizes[i] >= record_.thickness)
            chosen = i;
    }
    if (chosen < 0) {
        size_->addItem(QString::number(record_.thickness));
        chosen = size_->count() - 1;
    }
    size_->setCurrentIndex(chosen);
    record_.thickness = size_->currentText().toInt();
    refreshing_ = was;
}

void TextWindow::refresh()
{
    refreshing_ = true;
    // The text is reset only when it differs from the record, so the caret and the field's undo
    // history survive a refresh caused by any other field.
    if (text_->toPlainText() != shown(record_.tekst)) {
        text_->setPlainText(shown(record_.tekst));
        shownText_ = text_->toPlainText();
    }
    // A font name that is not in the list is added at the top, so the box can still show it.
    if (font_->findText(record_.fontname) < 0)
        font_->insertItem(0, record_.fontname);
    font_->setCurrentText(record_.fontname);
    fillSizes();
    for (int i = 0; i < 4; ++i)
        style_[i]->setChecked(record_.arrow & (1 << i));
    textColour_->setColour(record_.color);
    background_->setChecked(record_.transparent != 1);
    backgroundColour_->setEnabled(record_.transparent != 1);
    backgroundColour_->setColour(decimalColour(record_.extra4, kGrey));
    border_->setChecked(record_.color2 > 0);
    borderColour_->setEnabled(record_.color2 > 0);
    borderColour_->setColour(std::abs(record_.color2));
    refreshing_ = false;
    // Called after refreshing_ is lowered. The sample reads only record_, not the widgets.
    paintSample();
}

void TextWindow::setDefaults()
{
    record_.fontname = defaults_.name;
    record_.thickness = defaults_.size;
    record_.arrow = styleBits(defaults_);
    record_.color = defaults_.color;
    // The defaults give no background (transparent 1) and no border (color2 -1).
    record_.transparent = 1;
    record_.extra3 = "1";
    record_.extra4.clear();
    record_.color2 = -1;
}

void TextWindow::colourChosen(int colour)
{
    record_.color = colour;
    refresh();
}

void TextWindow::accept()
{
    // Trailing spaces and line breaks are never kept.
    QString t = record_.tekst;
    // Only the end of the text is trimmed. Leading spaces and blank lines between lines are kept.
    while (t.endsWith(' ') || t.endsWith('\n') || t.endsWith('\r'))
        t.chop(1);
    record_.tekst = t;
    PropertyWindow::accept();
}

// Draws a throwaway Text part with a fixed sample string at (6, 6), using the record's current
// font, style, colours, background and border. The canvas lives in its own block so that it is
// gone before the image is handed to the label.
void TextWindow::paintSample()
{
    QImage image(sample_->width(), sample_->height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas c(image);
        PartRow part;
        part.Type = "Text";
        part.tekst = "AaBbYyZz";
        part.x1 = 6;
        part.y1 = 6;
        part.fontname = record_.fontname;
        part.thickness = record_.thickness;
        part.arrow = record_.arrow;
        part.color = record_.color;
        part.color2 = record_.color2;
        part.transparent = record_.transparent;
        // With no background, extra4 is left empty rather than copied, so the part carries no
        // background colour.
        part.extra4 = record_.transparent == 1 ? QString() : QString::number(decimalColour(record_.extra4, kGrey));
        drawtext(c, state_, part, false, 1.0);
    }
    sample_->show(image);
}

} // namespace tactivo

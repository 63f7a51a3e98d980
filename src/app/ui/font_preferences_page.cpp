/*
 * Edits the stored default font: its face, size, four style buttons and colour, with a live
 * sample. The constructor loads the parameters and only then connects the widgets, so loading does
 * not count as an edit. Changing the face refills the size list for that face and keeps the
 * nearest size. Every change redraws the sample through showSample and emits edited. save writes
 * all the fields back, and values() gives a snapshot of them.
 */
#include "font_preferences_page.h"

#include "font_style_button.h"

#include "colour_grid.h"
#include "render/canvas.h"
#include "store/data1.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// The index order is shared by style_ and showSample: bold, italic, underline, strike-out.
const char* const kStyleKeys[4] = {"Fbold", "Fitalic", "Funder", "Fstrike"};

QStringList installedFaces()
{
    // Sorted without regard to case, so faces with lower-case names are not listed after all the
    // others.
    QStringList faces = QFontDatabase::families();
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

} // namespace

FontPreferencesPage::FontPreferencesPage(TData1& data, QWidget* parent) : PreferencesPage(parent), data_(data)
{
    face_ = new QComboBox(this);
    face_->setObjectName("face");
    face_->addItems(installedFaces());
    size_ = new QComboBox(this);
    size_->setObjectName("size");
    // Editable, so sizes outside the face's list can be typed.
    size_->setEditable(true);
    size_->setMinimumContentsLength(3);

    auto* styles = new QHBoxLayout;
    styles->setSpacing(1);
    const char* tips[4] = {"Bold", "Italic", "Underline", "Strike-out"};
    for (int i = 0; i < 4; ++i) {
        style_[i] = makeFontStyleButton(i, this);
        // Object names are the lower-cased keys, such as "fbold".
        style_[i]->setObjectName(QString(kStyleKeys[i]).toLower());
        style_[i]->setToolTip(tips[i]);
        styles->addWidget(style_[i]);
    }
    styles->addStretch();

    swatch_ = new QLabel(this);
    swatch_->setFixedSize(40, 20);
    swatch_->setFrameShape(QFrame::Box);
    swatch_->setAutoFillBackground(true);
    auto* more = new QPushButton("More...", this);
    more->setObjectName("moreColours");
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(swatch_);
    colourRow->addWidget(more);
    colourRow->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Font:", this), 0, 0);
    grid->addWidget(face_, 0, 1);
    grid->addWidget(new QLabel("Size:", this), 1, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(size_);
    sizeRow->addLayout(styles);
    grid->addLayout(sizeRow, 1, 1);
    grid->addWidget(new QLabel("Color:", this), 2, 0);
    grid->addLayout(colourRow, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* sampleBox = new QGroupBox("Sample", this);
    sample_ = new QLabel("AaBbYyZz", sampleBox);
    sample_->setObjectName("sample");
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(60);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sampleBox, 1);

    // The stored font.
    // A face that is not installed shows as the one the system draws it with.
    const QString face = data_.GetParam("Fname1").text;
    // MatchFixedString compares without regard to case.
    int shown = face_->findText(face, Qt::MatchFixedString);
    if (shown < 0)
        shown = face_->findText(QFontInfo(QFont(face)).family(), Qt::MatchFixedString);
    // When neither name is found, the list stays on its first face.
    if (shown >= 0)
        face_->setCurrentIndex(shown);
    // The stored size picks the first listed size not smaller than it.
    fillSizes(data_.GetParam("Fsize").number);
    for (int i = 0; i < 4; ++i)
        style_[i]->setChecked(data_.GetParam(kStyleKeys[i]).flag);
    setColour(data_.GetParam("Fcolor").number);
    showSample();

    connect(face_, &QComboBox::currentTextChanged, this, [this] {
        // The size typed or chosen carries over to the new face; a non-number asks for 10.
        bool ok = false;
        const int size = size_->currentText().toInt(&ok);
        fillSizes(ok ? size : 10);
        showSample();
        emit edited();
    });
    // Fires on every keystroke in the editable box, so the sample follows the typing.
    connect(size_, &QComboBox::currentTextChanged, this, [this] {
        showSample();
        emit edited();
    });
    for (QToolButton* b : style_)
        connect(b, &QToolButton::toggled, this, [this] {
            showSample();
            emit edited();
        });
    connect(more, &QPushButton::clicked, this, [this] {
        // No extra colours are offered besides the dialog's own.
        if (const auto colour = chooseMoreColour(this, colour_, {}))
            setColour(*colour);
    });
}

void FontPreferencesPage::fillSizes(int wanted)
{
    // Stops the clear and each addItem from firing currentTextChanged, which would redraw the
    // sample and emit edited for every item.
    const QSignalBlocker block(size_);
    size_->clear();
    int chosen = -1;
    const QList<int> sizes = fontSizesOf(face_->currentText());
    for (int i = 0; i < sizes.size(); ++i) {
        size_->addItem(QString::number(sizes[i]));
        // For example, sizes 8, 9, 10, 12 and 14 with 11 wanted pick 12; with 72 wanted none
        // match, and the last one, 14, is chosen.
        if (chosen < 0 && sizes[i] >= wanted)
            chosen = i;
    }
    // With an empty list this is -1, and nothing is selected.
    if (chosen < 0)
        chosen = size_->count() - 1;
    size_->setCurrentIndex(chosen);
}

void FontPreferencesPage::setColour(int colour)
{
    // edited is emitted only when the colour really changes.
    const bool changed = colour != colour_;
    colour_ = colour;
    QPalette p = swatch_->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    swatch_->setPalette(p);
    showSample();
    if (changed)
        emit edited();
}

void FontPreferencesPage::showSample()
{
    QFont f(face_->currentText());
    bool ok = false;
    const int size = size_->currentText().toInt(&ok);
    // A size that is not a number, or not positive, shows at 10 points.
    f.setPointSize(ok && size > 0 ? size : 10);
    f.setBold(style_[0]->isChecked());
    f.setItalic(style_[1]->isChecked());
    f.setUnderline(style_[2]->isChecked());
    f.setStrikeOut(style_[3]->isChecked());
    sample_->setFont(f);
    QPalette p = sample_->palette();
    p.setColor(QPalette::WindowText, toQColor(colour_));
    sample_->setPalette(p);
}

QVariantList FontPreferencesPage::values() const
{
    // Order: face, size text, colour, then the four styles.
    QVariantList v{face_->currentText(), size_->currentText(), colour_};
    for (const QToolButton* b : style_)
        v << b->isChecked();
    return v;
}

bool FontPreferencesPage::save()
{
    data_.SetParam("Fname1", face_->currentText(), false, 0);
    bool ok = false;
    // Spaces around the size are ignored; a size that is not a number is stored as 10.
    const int size = size_->currentText().trimmed().toInt(&ok);
    data_.SetParam("Fsize", QString(), false, ok ? size : 10);
    for (int i = 0; i < 4; ++i)
        data_.SetParam(kStyleKeys[i], QString(), style_[i]->isChecked(), 0);
    data_.SetParam("Fcolor", QString(), false, colour_);
    // Saving always succeeds.
    return true;
}

} // namespace tactivo

/*
 * Lets the coach pick the player symbol of each side from pictures painted by the symbol painter.
 * Each side has a button group of radio buttons whose ids are positions in the side's code list,
 * and a row of labels; the event filter turns a click on a label into checking the matching radio
 * button. Any toggle repaints every picture, so the frame follows the choice. The chosen codes and
 * the filled flags are written to the stored Offense and Defense parameters only on accept.
 * Defaults and Reset change the selection only.
 */
#include "player_symbols_dialog.h"

#include "standard_buttons.h"
#include "render/canvas.h"
#include "render/symbols.h"
#include "store/data1.h"
#include "store/side_symbols.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// Where each symbol sits in its 39 × 33 picture, and the label it shows.
struct Sample {
    QPoint at;
    int label;
};

// Placement and label are set per shape pair. Any type not named here counts as a figure, drawn at
// (7, 4) with label 6.
Sample sampleOf(const QString& type)
{
    if (type == "Circle" || type == "Dcircle")
        return {{9, 7}, 1};
    if (type == "Otriangl" || type == "Triangle")
        return {{9, 6}, 2};
    if (type == "Ocross" || type == "Ncross")
        return {{9, 7}, 3};
    if (type == "Ochair" || type == "Dchair")
        return {{8, 7}, 4};
    if (type == "Osquare" || type == "Dsquare")
        return {{9, 6}, 5};
    return {{7, 4}, 6};  // the figures
}

// Side 0 is offence; any other value is defence.
QString typeOf(int side, const QString& code)
{
    return side == 0 ? offenseSymbol(code) : defenseSymbol(code);
}

const QStringList& codesOf(int side)
{
    return side == 0 ? offenseCodes() : defenseCodes();
}

} // namespace

PlayerSymbolsDialog::PlayerSymbolsDialog(TData1& data, const RenderState& state,
                                         std::function<void(const QString&)> help, QWidget* parent)
    : QDialog(parent), data_(data), state_(state), help_(std::move(help))
{
    setWindowTitle("Change player symbols");
    // The pictures show the sides' colours as the settings hold them now.
    const bool grey = state_.greymode;
    loadcolors(state_, data_);
    state_.greymode = grey;

    openedOffense_ = data_.GetParam("Offense").text;
    openedDefense_ = data_.GetParam("Defense").text;
    // The filled flags are only carried through. Nothing in the dialog changes them except
    // Defaults and Reset.
    openedOffenseFilled_ = offenseFilled_ = data_.GetParam("Offense").flag;
    openedDefenseFilled_ = defenseFilled_ = data_.GetParam("Defense").flag;

    auto* layout = new QVBoxLayout(this);
    const char* titles[2] = {"Offense", "Defense"};
    for (int side = 0; side < 2; ++side) {
        auto* group = new QGroupBox(titles[side], this);
        group->setObjectName(titles[side]);
        auto* grid = new QGridLayout(group);
        sides_[side] = new QButtonGroup(this);
        const QStringList& codes = codesOf(side);
        for (int i = 0; i < codes.size(); ++i) {
            auto* picture = new QLabel(group);
            picture->setFixedSize(39 + 4, 33 + 4);
            // Presses on the picture reach eventFilter, which checks the radio button under it.
            picture->installEventFilter(this);
            picture->setCursor(Qt::PointingHandCursor);
            pictures_[side] << picture;
            auto* radio = new QRadioButton(group);
            radio->setObjectName(typeOf(side, codes[i]));
            // The button id is the code's index, which offenseCode and defenseCode map back
            // through the same list.
            sides_[side]->addButton(radio, i);
            grid->addWidget(picture, 0, i, Qt::AlignCenter);
            grid->addWidget(radio, 1, i, Qt::AlignCenter);
        }
        // Every toggle repaints all pictures of both sides, so only the newly checked symbol keeps
        // the black frame.
        connect(sides_[side], &QButtonGroup::idToggled, this, [this] { paintPictures(); });
        layout->addWidget(group);
    }
    chooseOffense(openedOffense_);
    chooseDefense(openedDefense_);

    const StandardButtons buttons = addStandardButtons(this);
    QPushButton* defaults = buttons.defaults;
    QPushButton* reset = buttons.reset;
    QPushButton* helpButton = buttons.help;
    connect(defaults, &QPushButton::clicked, this, &PlayerSymbolsDialog::setDefaults);
    connect(reset, &QPushButton::clicked, this, &PlayerSymbolsDialog::reset);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("appearanceplayers");
    });
    layout->addWidget(buttons.box);
    paintPictures();
}

QString PlayerSymbolsDialog::offenseCode() const
{
    // With no button checked, checkedId is -1, so the first code is returned.
    return offenseCodes().value(std::max(0, sides_[0]->checkedId()));
}

QString PlayerSymbolsDialog::defenseCode() const
{
    return defenseCodes().value(std::max(0, sides_[1]->checkedId()));
}

// If the fallback code "0" is not in the list either, indexOf gives -1, and max turns that into
// the first button.
void PlayerSymbolsDialog::chooseOffense(const QString& code)
{
    // An unknown code plays with the side's first symbol.
    sides_[0]->button(std::max<int>(0, offenseCodes().indexOf(offenseCodes().contains(code) ? code : "0")))
        ->setChecked(true);
}

// Same rule for defence: an unknown code falls back to "1", then to the first button.
void PlayerSymbolsDialog::chooseDefense(const QString& code)
{
    sides_[1]->button(std::max<int>(0, defenseCodes().indexOf(defenseCodes().contains(code) ? code : "1")))
        ->setChecked(true);
}

QLabel* PlayerSymbolsDialog::picture(int side, int index) const
{
    // value returns null for an out-of-range index instead of failing.
    return pictures_[side].value(index);
}

void PlayerSymbolsDialog::paintPictures()
{
    for (int side = 0; side < 2; ++side) {
        const QStringList& codes = codesOf(side);
        for (int i = 0; i < codes.size(); ++i) {
            const QString type = typeOf(side, codes[i]);
            const Sample sample = sampleOf(type);
            // Each symbol is painted on a plain 39 × 33 image. It is then drawn 2 pixels in on a
            // 43 × 37 image filled with the frame colour, which leaves a 2-pixel border.
            QImage image(39, 33, QImage::Format_RGB32);
            image.fill(Qt::white);
            PartRow part;
            part.Type = type;
            part.Graphicnr = sample.label;
            part.x1 = qint16(sample.at.x());
            part.y1 = qint16(sample.at.y());
            part.color2 = -1;
            Canvas canvas(image);
            paintSymbol(canvas, state_, part, false, 1.0);
            // Framed: black round the chosen symbol, grey round the others.
            QImage framed(39 + 4, 33 + 4, QImage::Format_RGB32);
            framed.fill(sides_[side]->checkedId() == i ? Qt::black : Qt::gray);
            QPainter(&framed).drawImage(2, 2, image);
            pictures_[side][i]->setPixmap(QPixmap::fromImage(framed));
        }
    }
}

bool PlayerSymbolsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (int side = 0; side < 2; ++side) {
            // The cast is used only to compare pointers. An object that is none of the pictures
            // gives -1 on both sides and falls through to QDialog.
            const int i = pictures_[side].indexOf(static_cast<QLabel*>(watched));
            if (i >= 0) {
                sides_[side]->button(i)->setChecked(true);
                // Returning true consumes the press, so the label does nothing more with it.
                return true;
            }
        }
    return QDialog::eventFilter(watched, event);
}

void PlayerSymbolsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && help_) {
        help_("appearanceplayers");
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayerSymbolsDialog::setDefaults()
{
    chooseOffense("0");
    chooseDefense("1");
    // Defaults also makes both sides filled. Only the radio toggles repaint the pictures.
    offenseFilled_ = defenseFilled_ = true;
}

void PlayerSymbolsDialog::reset()
{
    chooseOffense(openedOffense_);
    chooseDefense(openedDefense_);
    offenseFilled_ = openedOffenseFilled_;
    defenseFilled_ = openedDefenseFilled_;
}

void PlayerSymbolsDialog::accept()
{
    // The number part of each parameter is written back as stored; only the text and the flag
    // change.
    data_.SetParam("Offense", offenseCode(), offenseFilled_, data_.GetParam("Offense").number);
    data_.SetParam("Defense", defenseCode(), defenseFilled_, data_.GetParam("Defense").number);
    QDialog::accept();
}

} // namespace tactivo

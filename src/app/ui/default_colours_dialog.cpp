/*
 * Edits the six stored default colours on two pages: four court colours, through a
 * CourtColourEditor, and the offence and defence player colours. The constructor reads the six
 * parameters into opened_ and shows them through showValues, which Defaults and Reset also call
 * with the built-in defaults or opened_. On the Players page, a click on a player selects its side
 * with setSide, which repaints the preview. The grid or "More Colors " then sets that side's
 * colour through chooseSideColour. accept writes the six numbers back into the parameters.
 */
#include "default_colours_dialog.h"

#include "standard_buttons.h"
#include "colour_grid.h"
#include "court_colour_editor.h"
#include "render/canvas.h"
#include "render/symbols.h"
#include "store/colour_list.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "store/side_symbols.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// The players preview is this size; eventFilter splits it at half its width, 92 pixels, between
// the two sides.
const QSize kPlayersSize(185, 120);
// Player positions are divided by this scale in paintPlayers, because the symbols are placed in
// unscaled units.
constexpr double kPlayerScale = 2.0;  // large enough to be clicked
// The index order is shared by opened_, showValues' arguments and accept's values: 0 to 3 the
// court, 4 offence, 5 defence.
const char* const kColourKeys[6] = {"Border", "Court", "Threepoi", "Bucket", "Offense", "Defense"};

} // namespace

QPoint DefaultColoursDialog::playerCentre(int side)
{
    // Offence stands at x 50 and defence at x 135, on either side of the 92-pixel split that
    // eventFilter uses.
    return {side == 0 ? 50 : 135, 60};
}

DefaultColoursDialog::DefaultColoursDialog(TData1& data, const RenderState& state,
                                           std::function<void(const QString&)> help, QWidget* parent)
    : QDialog(parent), data_(data), state_(state), help_(std::move(help))
{
    setWindowTitle("Edit default colors");
    // Cleared before court_ is made from state_, so the court page preview starts in colour.
    state_.greymode = false;
    // opened_ keeps the values the dialog opened with, for the Reset button.
    for (int i = 0; i < 6; ++i)
        opened_[i] = data_.GetParam(kColourKeys[i]).number;

    pages_ = new QTabWidget(this);
    court_ = new CourtColourEditor(data, state_, pages_);
    pages_->addTab(court_, "Court");

    auto* playersPage = new QWidget(pages_);
    players_ = new QLabel(playersPage);
    players_->setObjectName("playersPreview");
    players_->setFixedSize(kPlayersSize);
    players_->installEventFilter(this);
    players_->setCursor(Qt::PointingHandCursor);
    players_->setToolTip("Click a player to choose the colour of its side");
    playerGrid_ = new ColourGrid(playersPage);
    sideName_ = new QLabel(playersPage);
    sideName_->setObjectName("sideName");
    sideName_->setFrameShape(QFrame::StyledPanel);
    chosen_ = new QLabel(playersPage);
    chosen_->setFixedSize(40, 24);
    chosen_->setFrameShape(QFrame::Box);
    chosen_->setAutoFillBackground(true);
    auto* more = new QPushButton("More Colors ", playersPage);
    auto* grid = new QGridLayout(playersPage);
    grid->addWidget(players_, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(playerGrid_, 0, 1, 1, 2);
    grid->addWidget(sideName_, 1, 1);
    grid->addWidget(chosen_, 1, 2);
    grid->addWidget(more, 2, 1, 1, 2);
    grid->setRowStretch(3, 1);
    pages_->addTab(playersPage, "Players");
    // Unlike the court colours, a side may take any colour, even the other side's.
    connect(playerGrid_, &ColourGrid::colourChosen, this, &DefaultColoursDialog::chooseSideColour);
    connect(more, &QPushButton::clicked, this, [this] {
        if (const auto colour = chooseMoreColour(this, sideColour(side_), playerGrid_->colours()))
            chooseSideColour(*colour);
    });

    const StandardButtons buttons = addStandardButtons(this);
    QPushButton* defaults = buttons.defaults;
    QPushButton* reset = buttons.reset;
    QPushButton* helpButton = buttons.help;
    // Shows the built-in defaults; nothing is stored until accept.
    connect(defaults, &QPushButton::clicked, this, [this] {
        showValues(defaultParamNumber("Border"), defaultParamNumber("Court"), defaultParamNumber("Threepoi"),
                   defaultParamNumber("Bucket"), defaultParamNumber("Offense"), defaultParamNumber("Defense"));
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        showValues(opened_[0], opened_[1], opened_[2], opened_[3], opened_[4], opened_[5]);
    });
    connect(helpButton, &QPushButton::clicked, this, &DefaultColoursDialog::openHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons.box);
    // Must come after the widgets are built, since showValues uses court_, playerGrid_ and
    // chosen_.
    showValues(opened_[0], opened_[1], opened_[2], opened_[3], opened_[4], opened_[5]);
}

void DefaultColoursDialog::showValues(int border, int court, int threepoi, int bucket, int offense, int defense)
{
    // The court editor is reset to its first field, the border.
    court_->setColours({border, court, threepoi, bucket});
    court_->setField(0);
    offense_ = offense;
    defense_ = defense;
    // The player grid lists colorlist alone, with no extra colours passed in.
    playerGrid_->setColours(colorlist(data_));
    setSide(0);
}

void DefaultColoursDialog::setSide(int side)
{
    // Any value other than 0 selects defence.
    side_ = side == 0 ? 0 : 1;
    sideName_->setText(side_ == 0 ? " Offense" : " Defense");
    QPalette p = chosen_->palette();
    p.setColor(QPalette::Window, toQColor(sideColour(side_)));
    chosen_->setPalette(p);
    paintPlayers();
}

void DefaultColoursDialog::chooseSideColour(int colour)
{
    (side_ == 0 ? offense_ : defense_) = colour;
    // Re-running setSide refreshes the name, the swatch and the preview for the new colour.
    setSide(side_);
}

void DefaultColoursDialog::paintPlayers()
{
    QImage image(kPlayersSize, QImage::Format_RGB32);
    // The background is the court page's court colour as it is at the moment of painting.
    image.fill(toQColor(court_->colours().court));
    RenderState st = state_;
    st.colors.offense = offense_;
    st.colors.defense = defense_;
    // Both sides are filled, so their fill colours show.
    st.colors.offenseFilled = st.colors.defenseFilled = true;
    st.greymode = false;
    Canvas canvas(image);
    // The symbol shapes come from the text of the stored Offense and Defense parameters.
    const QString types[2] = {offenseSymbol(data_.GetParam("Offense").text),
                              defenseSymbol(data_.GetParam("Defense").text)};
    for (int side = 0; side < 2; ++side) {
        PartRow part;
        part.Type = types[side];
        part.Graphicnr = side + 1;
        part.color2 = -1;
        // Symbols are placed by their top left corner, about 20 units across.
        part.x1 = qint16(playerCentre(side).x() / kPlayerScale - 10);
        part.y1 = qint16(playerCentre(side).y() / kPlayerScale - 10);
        paintSymbol(canvas, st, part, false, kPlayerScale);
    }
    // The chosen side is underlined.
    QImage marked = image;
    // A 50-pixel bar on rows 100 to 102 under the chosen player; for offence, x runs from 25 to
    // 74.
    for (int x = playerCentre(side_).x() - 25; x < playerCentre(side_).x() + 25; ++x)
        for (int y = 100; y < 103; ++y)
            marked.setPixel(x, y, qRgb(0, 0, 0));
    players_->setPixmap(QPixmap::fromImage(marked));
}

bool DefaultColoursDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == players_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A click left of x 92 selects offence, any other click defence.
        setSide(at.x() < kPlayersSize.width() / 2 ? 0 : 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DefaultColoursDialog::openHelp()
{
    // The topic follows the page showing; nothing happens without a help callback.
    if (help_)
        help_(pages_->currentIndex() == 0 ? "Changecourtcolors" : "Changedefaultplayercolors");
}

void DefaultColoursDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 is handled here and does not reach QDialog.
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DefaultColoursDialog::accept()
{
    const CourtColors& c = court_->colours();
    const int values[6] = {c.border, c.court, c.threepoi, c.bucket, offense_, defense_};
    for (int i = 0; i < 6; ++i) {
        // Each parameter keeps its text and flag; only its number is replaced.
        const ParamValue old = data_.GetParam(kColourKeys[i]);
        data_.SetParam(kColourKeys[i], old.text, old.flag, values[i]);
    }
    // Closes only after all six values are written.
    QDialog::accept();
}

} // namespace tactivo

/*
 * Supplies what the property windows share: a clickable preview label, a colour swatch button, the
 * colour list builder and the dialog base. The base keeps two records: the working one that the
 * controls edit, and the one taken on opening. Reset, Cancel and any other rejection copy the
 * second over the first. A derived window builds its controls, places grid, moreColours and
 * buttonRow, and then calls opened, which runs its refresh.
 */
#include "property_window.h"

#include "render/canvas.h"
#include "ui/colour_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace tactivo {

PreviewLabel::PreviewLabel(int width, int height, QWidget* parent) : QLabel(parent)
{
    setFixedSize(width, height);
}

void PreviewLabel::show(const QImage& picture)
{
    // A copy is kept so that picture() can hand back what is on show.
    picture_ = picture;
    setPixmap(QPixmap::fromImage(picture));
}

void PreviewLabel::mousePressEvent(QMouseEvent* event)
{
    // Only left clicks reach the handler, with the point in the label's own coordinates.
    if (onClick && event->button() == Qt::LeftButton)
        onClick(event->position().toPoint());
}

ColourButton::ColourButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void ColourButton::setColour(int colour)
{
    colour_ = colour;
    QPixmap swatch(14, 14);
    // A negative value, such as -1, shows the swatch of colour 0, while colour() still returns the
    // negative value.
    swatch.fill(toQColor(std::max(colour, 0)));
    setIcon(QIcon(swatch));
}

QList<int> propertyColours(const QList<int>& list, int color, int color2)
{
    QList<int> colours = list;
    // Zero, negatives and colours already in the list are skipped. Example: list {1, 2} with color
    // 2 and color2 7 gives {1, 2, 7}.
    for (int c : {color, color2})
        if (c > 0 && !colours.contains(c))
            colours.append(c);
    return colours;
}

PropertyWindow::PropertyWindow(const QString& caption, QSize size, const playertype& record, const QList<int>& colours,
                               HelpOpener help, QString topic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), record_(record), copy_(record),
      colours_(colours), help_(std::move(help)),
      topic_(std::move(topic))
{
    setWindowTitle(caption);
    setFixedSize(size);
    grid_ = new ColourGrid(this);
    grid_->setColours(colours_);
    connect(grid_, &ColourGrid::colourChosen, this, [this](int c) { colourChosen(c); });
    more_ = new QPushButton("More Colors...", this);
    connect(more_, &QPushButton::clicked, this, [this] {
        // More Colors starts from currentColour, which a window may override, and passes the
        // choice through colourChosen just like a grid click.
        if (const auto c = askColour(currentColour()))
            colourChosen(*c);
    });
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    reset_ = new QPushButton("Reset", this);
    default_ = new QPushButton("Default", this);
    helpButton_ = new QPushButton("&Help", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset_, &QPushButton::clicked, this, [this] {
        record_ = copy_;
        refresh();
    });
    connect(default_, &QPushButton::clicked, this, [this] {
        // Default changes only the fields that setDefaults sets; refresh then shows them.
        setDefaults();
        refresh();
    });
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (help_)
            help_(topic_);
    });
    // Closing by any road but "OK" gives back the values the window opened with.
    connect(this, &QDialog::rejected, this, [this] { record_ = copy_; });
}

QHBoxLayout* PropertyWindow::buttonRow()
{
    auto* row = new QHBoxLayout;
    // Five buttons of the style's usual width do not fit the width of the windows.
    for (QPushButton* b : {ok_, cancel_, reset_, default_, helpButton_}) {
        // Five buttons of 66 pixels take 330 pixels, which fits inside windows about 378 pixels
        // wide.
        b->setFixedWidth(66);
        row->addWidget(b);
    }
    return row;
}

std::optional<int> PropertyWindow::askColour(int current)
{
    return chooseMoreColour(this, current, colours_);
}

void PropertyWindow::opened()
{
    // refresh is pure virtual in the base, so the base constructor cannot reach a window's
    // override. Each derived constructor calls this at its end, once its controls exist.
    refresh();
}

void PropertyWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        if (help_)
            help_(topic_);
        // F1 is consumed even when there is no help opener. Other keys go on to QDialog, so Escape
        // still cancels and Enter presses OK.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo

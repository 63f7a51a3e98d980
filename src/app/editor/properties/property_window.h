#pragma once
// What the four part property windows share: the working copy of the part's
// values with the copy taken on opening, the colour list, the buttons "OK",
// "Cancel", "Reset", "Default" and "&Help" (also F1), and previews painted by
// the drawing's own painters.

#include "render/render_state.h"
#include "store/part_properties.h"
#include "ui/help.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>

class QHBoxLayout;

namespace tactivo {

class ColourGrid;

// A picture painted by the caller; clicks on it are handed on.
class PreviewLabel : public QLabel {
    Q_OBJECT
public:
    PreviewLabel(int width, int height, QWidget* parent);
    std::function<void(QPoint)> onClick;
    QImage picture() const { return picture_; }
    void show(const QImage& picture);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// A button that shows a colour and opens the colour dialog.
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    ColourButton(const QString& caption, QWidget* parent);
    void setColour(int colour);
    int colour() const { return colour_; }

private:
    int colour_ = 0;
};

class PropertyWindow : public QDialog {
    Q_OBJECT
public:
    const playertype& record() const { return record_; }
    // The values as the window showed them on opening.
    const playertype& openedRecord() const { return copy_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* defaultButton() const { return default_; }
    QPushButton* helpButton() const { return helpButton_; }
    ColourGrid* colourGrid() const { return grid_; }

protected:
    // `colours` is the grid's list, as `propertyColours` makes it.
    PropertyWindow(const QString& caption, QSize size, const playertype& record, const QList<int>& colours,
                   HelpOpener help, QString topic, QWidget* parent);

    // Shows the working copy in the controls and the preview.
    virtual void refresh() = 0;
    virtual void setDefaults() = 0;
    // Takes the colour chosen in the grid or the "More Colors" dialog.
    virtual void colourChosen(int colour) = 0;
    // The colour "More Colors" starts from.
    virtual int currentColour() const { return record_.color; }

    // The buttons and the grid, for the windows to place.
    QHBoxLayout* buttonRow();
    ColourGrid* grid() const { return grid_; }
    QPushButton* moreColours() const { return more_; }
    // The colour dialog preset with `current`.
    std::optional<int> askColour(int current);
    // Call once the controls exist, to show the record.
    void opened();
    void keyPressEvent(QKeyEvent* event) override;

    playertype record_;
    playertype copy_;  // as on opening, for "Reset" and "Cancel"
    QList<int> colours_;
    // Controls are being set from the record: their signals change nothing.
    bool refreshing_ = false;

private:
    HelpOpener help_;
    QString topic_;
    ColourGrid* grid_ = nullptr;
    QPushButton* more_ = nullptr;
    QPushButton *ok_ = nullptr, *cancel_ = nullptr, *reset_ = nullptr, *default_ = nullptr, *helpButton_ = nullptr;
};

// The colour list of the windows: the program's colours followed by the two
// colours of the part when they are positive and not yet listed.
QList<int> propertyColours(const QList<int>& list, int color, int color2);

} // namespace tactivo

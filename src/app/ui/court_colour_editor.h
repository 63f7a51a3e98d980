#pragma once
// The court part of the colour windows: a court preview whose fields (border,
// court, three-point area, bucket) are chosen by clicking them, the colour grid,
// the chosen field's name, the chosen colour and "More Colors ". Two fields
// never share a colour, so each stays clickable on the preview.

#include "render/court.h"
#include "render/render_state.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tactivo {

class ColourGrid;
class TData1;

class CourtColourEditor : public QWidget {
    Q_OBJECT
public:
    CourtColourEditor(TData1& data, const RenderState& state, QWidget* parent = nullptr);

    void setColours(const CourtColors& colours);
    const CourtColors& colours() const { return colours_; }
    // Grey mode: the preview shows the black-and-white court.
    void setGrey(bool on);
    // Whether colours can be chosen (not while a black-and-white box is ticked).
    void setChoosing(bool on);
    int field() const { return field_; }
    void setField(int field);
    // Gives the chosen field `colour`; false (and nothing changes) when another field has it.
    bool chooseColour(int colour);

    QLabel* preview() const { return preview_; }
    ColourGrid* grid() const { return grid_; }
    QLabel* fieldName() const { return fieldName_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPreview();
    int& fieldColour(int field);
    void showChosen();

    TData1& data_;
    RenderState state_;
    CourtColors colours_;
    bool grey_ = false;
    bool choosing_ = true;
    int field_ = 0;
    QImage previewImage_;
    QLabel* preview_;
    ColourGrid* grid_;
    QLabel* fieldName_;
    QLabel* chosen_;
    QPushButton* more_;
};

} // namespace tactivo

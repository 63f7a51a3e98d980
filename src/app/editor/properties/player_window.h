#pragma once
// "Edit player": colour, number, number colour, size, rotation and facing arrow
// of a player, and the colour (and, where it has one, size and rotation) of the
// coach, equipment and balls.

#include "property_window.h"
#include "store/part_vocabulary.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace tactivo {

class PlayerWindow : public PropertyWindow {
    Q_OBJECT
public:
    static constexpr QPoint kPreviewCentre{80, 80};

    PlayerWindow(const playertype& record, const QList<int>& colours, const RenderState& state, int courtColour,
                 SideColors sides, HelpOpener help, QWidget* parent = nullptr);

    PreviewLabel* preview() const { return preview_; }
    QLineEdit* numberField() const { return number_; }
    ColourButton* numberColourButton() const { return numberColour_; }
    QSpinBox* zoomBox() const { return zoom_; }
    QSpinBox* rotationBox() const { return rotation_; }
    QCheckBox* onlyNumberBox() const { return onlyNumber_; }
    QCheckBox* facingBox() const { return facing_; }
    QCheckBox* arrowBox() const { return arrow_; }

    // The values as the window shows them on opening: zoom in range, the side's
    // colour for colour 0 of a libero turned into the libero colour.
    static playertype openingValues(playertype record, const SideColors& sides);

protected:
    void refresh() override;
    void setDefaults() override;
    void colourChosen(int colour) override;

private:
    void paintPreview();
    void facingToggled(bool on);
    bool rotationEnabled() const;

    RenderState state_;
    int courtColour_;
    SideColors sides_;
    int openingArrow_;
    PreviewLabel* preview_ = nullptr;
    QLineEdit* number_ = nullptr;
    ColourButton* numberColour_ = nullptr;
    QSpinBox* zoom_ = nullptr;
    QSpinBox* rotation_ = nullptr;
    QCheckBox* onlyNumber_ = nullptr;
    QCheckBox* facing_ = nullptr;
    QCheckBox* arrow_ = nullptr;
};

} // namespace tactivo

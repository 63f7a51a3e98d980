#pragma once
// "Edit polygon" and "Edit ellipse": a see-through tint or a solid fill, the
// border and its thickness, shown on the court the shape lies on.

#include "property_window.h"

#include "store/play_rows.h"

#include <vector>

class QCheckBox;
class QSlider;
class QSpinBox;

namespace tactivo {

class ShapeWindow : public PropertyWindow {
    Q_OBJECT
public:
    static constexpr int kDefaultTint = 0x6C6C6C;  // RGB(108, 108, 108)

    // `scene` is the court part and the parts of the shape, the shape's final
    // part last, as the court painter takes them; `court` the court number.
    ShapeWindow(const playertype& record, const QList<int>& colours, const RenderState& state,
                std::vector<PartRow> scene, int court, HelpOpener help, QWidget* parent = nullptr);

    PreviewLabel* preview() const { return preview_; }
    QCheckBox* solidBox() const { return solid_; }
    QCheckBox* borderBox() const { return border_; }
    ColourButton* borderColourButton() const { return borderColour_; }
    QSpinBox* thicknessBox() const { return thickness_; }
    QSlider* slider(int channel) const { return sliders_[channel]; }
    QCheckBox* channelBox(int channel) const { return channels_[channel]; }
    QCheckBox* lockBox() const { return lock_; }
    QPushButton* clearButton() const { return clear_; }

protected:
    void refresh() override;
    void setDefaults() override;
    void colourChosen(int colour) override;
    int currentColour() const override;

private:
    void paintPreview();
    void sliderMoved(int channel, int value);
    int* channelFlag(int channel);

    RenderState state_;
    std::vector<PartRow> scene_;
    int court_;
    PreviewLabel* preview_ = nullptr;
    QCheckBox* solid_ = nullptr;
    QCheckBox* border_ = nullptr;
    ColourButton* borderColour_ = nullptr;
    QSpinBox* thickness_ = nullptr;
    QSlider* sliders_[3] = {};
    QCheckBox* channels_[3] = {};
    QCheckBox* lock_ = nullptr;
    QPushButton* clear_ = nullptr;
};

} // namespace tactivo

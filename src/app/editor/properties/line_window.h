#pragma once
// "Edit line": the type, thickness, arrow head, curve and colour of a line.

#include "property_window.h"

class QCheckBox;
class QSpinBox;

namespace tactivo {

class LineWindow : public PropertyWindow {
    Q_OBJECT
public:
    // `border` and `court` are the drawing's court colours the sample lies on.
    LineWindow(const playertype& record, const QList<int>& colours, const RenderState& state, int border, int court,
               HelpOpener help, QWidget* parent = nullptr);

    PreviewLabel* preview() const { return preview_; }
    QSpinBox* typeBox() const { return type_; }
    QSpinBox* thicknessBox() const { return thickness_; }
    QCheckBox* arrowBox() const { return arrow_; }
    QCheckBox* curvedBox() const { return curved_; }

protected:
    void refresh() override;
    void setDefaults() override;
    void colourChosen(int colour) override;

private:
    void paintPreview();

    RenderState state_;
    int border_, court_;
    PreviewLabel* preview_ = nullptr;
    QSpinBox* type_ = nullptr;
    QSpinBox* thickness_ = nullptr;
    QCheckBox* arrow_ = nullptr;
    QCheckBox* curved_ = nullptr;
};

} // namespace tactivo

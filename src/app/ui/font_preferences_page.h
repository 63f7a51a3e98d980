/*
 * Declares a preferences page that pairs face and size boxes, four style toggles and a colour with
 * a sample label, over a TData1 that save() writes to; fillSizes and showSample are private steps
 * of the page.
 */
#pragma once
// "Default Font": the font new texts of a sequence start with.

#include "preferences_page.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace tactivo {

class TData1;

class FontPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    FontPreferencesPage(TData1& data, QWidget* parent = nullptr);

    QVariantList values() const override;
    bool save() override;
    QString helpTopic() const override { return "Defaultfont"; }

    QComboBox* faceBox() const { return face_; }
    QComboBox* sizeBox() const { return size_; }
    QToolButton* styleButton(int i) const { return style_[i]; }  // bold, italic, underline, strike-out
    QLabel* sample() const { return sample_; }
    int colour() const { return colour_; }
    void setColour(int colour);

private:
    void fillSizes(int wanted);
    void showSample();

    TData1& data_;
    QComboBox* face_;
    QComboBox* size_;
    // Zero-initialised, so a slot not yet given a button reads as null; styleButton expects an
    // index of 0 to 3.
    QToolButton* style_[4] = {};
    QLabel* swatch_;
    QLabel* sample_;
    int colour_ = 0;
};

} // namespace tactivo

#pragma once
// "Edit text": the words of a text part, its font, size, style and colour, its
// background and its frame. The text tool opens it for a new text too.

#include "editor/sequence_text_editor.h"
#include "property_window.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QToolButton;

namespace tactivo {

class TextWindow : public PropertyWindow {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 255;

    TextWindow(const playertype& record, const QList<int>& colours, const RenderState& state,
               TextDefaults defaults, HelpOpener help, QWidget* parent = nullptr);

    QPlainTextEdit* textField() const { return text_; }
    QComboBox* fontBox() const { return font_; }
    QComboBox* sizeBox() const { return size_; }
    QToolButton* styleButton(int bit) const;  // bit 0 bold … 3 strike-out
    ColourButton* textColourButton() const { return textColour_; }
    QCheckBox* backgroundBox() const { return background_; }
    QCheckBox* borderBox() const { return border_; }
    PreviewLabel* sample() const { return sample_; }

    // The text settings as a text part keeps its style (bold 1, italic 2, underline 4, strike-out 8).
    static int styleBits(const TextDefaults& defaults);
    // The values the window shows on opening: the text settings when the record
    // names no font, and a size the font offers.
    static playertype openingValues(playertype record, const TextDefaults& defaults);
    // The fonts offered: installed families, sorted, trimmed, without the word
    // "Bold" in two-word names.
    static QStringList fontNames();

    void accept() override;

protected:
    void refresh() override;
    void setDefaults() override;
    void colourChosen(int colour) override;

private:
    void paintSample();
    void textEdited();
    void fillSizes();

    RenderState state_;
    TextDefaults defaults_;
    QString shownText_;
    QPlainTextEdit* text_ = nullptr;
    QComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QToolButton* style_[4] = {};
    ColourButton* textColour_ = nullptr;
    QCheckBox* background_ = nullptr;
    ColourButton* backgroundColour_ = nullptr;
    QCheckBox* border_ = nullptr;
    ColourButton* borderColour_ = nullptr;
    PreviewLabel* sample_ = nullptr;
};

} // namespace tactivo

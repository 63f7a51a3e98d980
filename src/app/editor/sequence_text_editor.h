#pragma once
// The editor of a sequence's formatted text on the "Edit Text" page: the text
// box with its formatting toolbar, the default text format, and the symbol
// characters typed with Alt and a digit.

#include <QList>
#include <QWidget>
#include <functional>

class QFrame;
class QMenu;
class QTextEdit;
class QToolButton;

namespace tactivo {

// The default text format of the sequence texts, from the settings.
struct TextDefaults {
    QString name = "Arial";
    int size = 10;
    bool bold = false, italic = false, underline = false, strike = false;
    int color = 0;  // 0x00BBGGRR
};

class SequenceTextEditor : public QWidget {
    Q_OBJECT
public:
    // Texts hold at most this many characters.
    static constexpr int kMaxLength = 512000;

    explicit SequenceTextEditor(QWidget* parent = nullptr);

    QTextEdit* edit() const { return edit_; }
    // The toolbar button with this hint ("Bold", "Center", "Bullets|Enter bullet mode" ...).
    QToolButton* button(const QString& hint) const;

    // The colours the text colour button offers (the program's colour list).
    void setColourList(std::function<QList<int>()> colours) { colourList_ = std::move(colours); }
    // The pop-up of the text colour button, and the text box's own pop-up menu.
    QFrame* colourPopup() const { return colourPopup_; }
    QMenu* contextMenu() const { return contextMenu_; }

    // Clears `box` and gives it the default format.
    static void resetFormat(QTextEdit* box, const TextDefaults& defaults);
    // The toolbar follows the format at the caret.
    void SetStyleButtons();

    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    // The font dialog, preset with the selection's font; what the coach
    // changed in it goes to the selection.
    void chooseFont();
    // Colours the selection (0x00BBGGRR).
    void setTextColour(int colour);
    // Inserts the symbol character of digit `digit` when the symbol font is installed.
    bool insertSymbol(int digit);
    // The installed family called "wingdings 2" in any letter case, or nothing.
    static QString symbolFontFamily();

signals:
    // The coach changed the text or its format.
    void modified();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& caption, const QString& hint, bool checkable);
    enum class Style { Bold, Italic, Underline };
    void applyStyle(Style style);
    void showColourPopup();
    void showContextMenu(const QPoint& at);
    void setBullets(bool on);
    void setAlignment(Qt::Alignment alignment);
    void keepWithinLength();

    QTextEdit* edit_;
    std::vector<QToolButton*> buttons_;
    std::function<QList<int>()> colourList_;
    QFrame* colourPopup_ = nullptr;
    QMenu* contextMenu_ = nullptr;
};

} // namespace tactivo

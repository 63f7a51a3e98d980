#pragma once
// "Court color": the colours of the courts of the current sequence or the whole
// play, or black and white (the court alone, or court and players).

#include "store/court_colours.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QRadioButton;

namespace tactivo {

class CourtColourEditor;
class TData1;
struct CourtColors;
struct RenderState;

class CourtColourDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the court colours of `drawing`, black and white when `grey`.
    CourtColourDialog(TData1& data, const RenderState& state, int drawing, bool grey,
                      std::function<void(const QString&)> help, QWidget* parent = nullptr);

    CourtColourChoice choice() const;
    bool wholePlay() const;
    CourtColourEditor* editor() const { return editor_; }
    QCheckBox* whiteCourt() const { return whiteCourt_; }
    QCheckBox* greyAll() const { return greyAll_; }
    QRadioButton* sequenceOnly() const { return sequenceOnly_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showChoice(const CourtColourChoice& c);
    void whiteCourtToggled(bool on);
    void greyToggled(bool on);

    std::function<void(const QString&)> help_;
    CourtColourChoice opened_;
    CourtColourChoice beforeWhite_;  // what unticking "Black&&white court" brings back
    CourtColourEditor* editor_;
    QRadioButton* wholePlay_;
    QRadioButton* sequenceOnly_;
    QCheckBox* whiteCourt_;
    QCheckBox* greyAll_;
};

// The default court colours of the settings.
CourtColourChoice defaultCourtColours();

} // namespace tactivo

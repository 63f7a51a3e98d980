#pragma once
// The controls the animation window shows twice: below the picture in its normal
// size, and on the floating panel that stands in for them when it is maximised.

#include <QColor>
#include <QFrame>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QToolButton;

namespace tactivo {

struct AnimationControls {
    QToolButton* play = nullptr;
    QToolButton* pause = nullptr;
    QToolButton* stop = nullptr;
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QToolButton* cancel = nullptr;
    QCheckBox* sketch = nullptr;
    QCheckBox* loop = nullptr;
    QSpinBox* speed = nullptr;  // frame interval in milliseconds

    // Made as children of `parent`, not yet placed.
    static AnimationControls create(QWidget* parent);
    std::vector<QToolButton*> buttons() const { return {play, pause, stop, previous, next, cancel}; }
};

// The pen colours offered for drawing on the picture, with their names; the
// setting "Abrush" keeps the index of the chosen one.
const std::vector<std::pair<QString, QColor>>& penColors();

// The floating panel of the maximised window: the controls in two rows, the pen
// colour, and "X" to put the panel away.
class AnimationPanel : public QFrame {
    Q_OBJECT
public:
    explicit AnimationPanel(QWidget* parent);

    const AnimationControls& controls() const { return controls_; }
    QComboBox* colorBox() const { return colorBox_; }
    QToolButton* hideButton() const { return hide_; }

private:
    AnimationControls controls_;
    QComboBox* colorBox_;
    QToolButton* hide_;
};

} // namespace tactivo

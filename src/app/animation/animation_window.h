#pragma once
// The animation window: plays the loaded play, the players moving from sequence
// to sequence; pauses at each normal sequence with its lines and text in sketch
// mode, loops, steps back and forth, at a chosen speed, in its normal size or
// maximised over the screen; and lets the coach scribble on the picture while
// it stands still.

#include "animation/animation_cursor.h"
#include "ui/help.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace tactivo {

class AnimationPanel;
class FrontEnd;
class TData1;
struct AnimationControls;
struct RenderState;

// The picture the animation is shown in; it hands presses and moves to the window.
class AnimationPicture : public QWidget {
    Q_OBJECT
public:
    explicit AnimationPicture(QWidget* parent);
    void display(const QImage& image);
    QImage& image() { return image_; }

    std::function<void(QMouseEvent*)> pressed, moved, released;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage image_;
};

class AnimationWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 2500;
    static constexpr int kRedrawMs = 250;
    static constexpr int kPenWidth = 4;

    // `render` is the main window's render state; the window paints with it as it
    // is set while the window is open.
    AnimationWindow(TData1& data, RenderState& render, FrontEnd& frontEnd, HelpOpener help,
                    const QString& playName, QWidget* parent = nullptr);
    ~AnimationWindow() override;

    // The ticks of the three timers; the timers call them, tests may too.
    void frameTick();
    void pauseTick();
    void redrawTick();

    // The button commands.
    void play();
    void pause();
    void stop();
    void previous();
    void next();
    void showText(bool show);

    // State the tests read.
    bool playing() const { return playing_; }
    int position() const { return cursor_.position; }
    int step() const { return cursor_.step; }
    double scale() const { return scale_; }
    bool maximisedLayout() const { return maximised_; }
    const AnimationModel& model() const { return model_; }
    const RenderState& renderState() const { return render_; }
    const QTimer& frameTimer() const { return frameTimer_; }
    const QTimer& pauseTimer() const { return pauseTimer_; }
    const QTimer& redrawTimer() const { return redrawTimer_; }
    QImage picture() const;
    AnimationPicture* pictureBox() const { return picture_; }
    const AnimationControls& controls() const;
    AnimationPanel* panel() const { return panel_; }
    QLabel* positionLabel() const { return positionLabel_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QTextEdit* textBox() const { return textBox_; }
    QPushButton* showTextButton() const { return showTextButton_; }
    QPushButton* hideTextButton() const { return hideTextButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void wire(const AnimationControls& c);
    void layoutNormal();
    void layoutMaximised();
    void centreOverParent();
    void showStill();
    void showPosition(const QString& separator = "  -  ");
    QImage blankPicture() const;
    double paintScale() const;
    void display(QImage image);
    void setSpeed(int speed);
    void setSketch(bool on);
    int speed() const;
    void picturePressed(QMouseEvent* e);
    void pictureMoved(QMouseEvent* e);
    void placePanel(QPoint at);
    void showPanelAt(QPoint windowPoint);
    bool standingStill() const;

    TData1& data_;
    RenderState& render_;
    FrontEnd& front_;
    HelpOpener help_;
    QString playName_;
    AnimationModel model_;
    AnimationCursor cursor_;

    bool playing_ = false;
    bool penDown_ = false;
    bool pointerOverControls_ = false;
    bool maximised_ = false;
    double scale_ = 1.0;
    QPoint penAt_;

    QTimer frameTimer_;
    QTimer pauseTimer_;
    QTimer redrawTimer_;

    AnimationPicture* picture_;
    QLabel* nameCaption_;
    QLabel* nameLabel_;
    QLabel* positionLabel_;
    QLabel* speedLabel_;
    std::unique_ptr<AnimationControls> controls_;
    AnimationPanel* panel_;
    QTextEdit* textBox_;
    QPushButton* showTextButton_;
    QPushButton* hideTextButton_;
};

} // namespace tactivo

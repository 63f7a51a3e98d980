/*
 * Plays the sequences of one play as an animation in a dialog with two layouts: a fixed normal one
 * with optional text beside the picture, and a maximised one with a black background, a scaled
 * picture and a floating control panel. Three timers drive it: the frame timer advances the cursor
 * through the model and paints frames, the pause timer holds a still between loops or at sequences
 * with text, and the redraw timer repaints the still once after a show, resize or paint. Both
 * control sets call the same slots and are kept equal. While nothing runs, a left drag on the
 * picture draws on it in the chosen pen colour until the next still replaces it. The Speed and
 * Abrush settings are read when the window shows and written back when it closes.
 */
#include "animation_window.h"

#include "animation_controls.h"
#include "files/rich_text_helpers.h"
#include "files/rtf_document.h"
#include "frontend.h"
#include "render/canvas.h"
#include "render/render_state.h"
#include "store/data1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

namespace tactivo {

namespace {

// Client sizes of the normal window, with and without the text beside the picture.
constexpr int kNormalHeight = 444;
// The wide layout fits the text box beside the picture: the box ends at 312 + 289 = 601.
constexpr int kWideWidth = 610;
constexpr int kNarrowWidth = 304;
// Taller than the normal size is the maximised layout; wider than this shows the text.
constexpr int kTallestNormal = 444;
constexpr int kNarrowest = 392;
constexpr int kMargin = 20;  // kept between the window and the screen's edges

// Every step of the speed is a tenth of its hundreds: 1 below 100, 10 from 100, 20 from 200.
int speedStep(int speed)
{
    // Integer division: 250 gives 2 * 10 = 20, while 99 gives 0, raised to 1.
    return std::max(1, 10 * (speed / 100));
}

} // namespace

AnimationPicture::AnimationPicture(QWidget* parent) : QWidget(parent)
{
    // Only the picture paints here: the window's background stays untouched.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves reach pictureMoved only while a button is held.
    setMouseTracking(false);
}

void AnimationPicture::display(const QImage& image)
{
    image_ = image;
    // The image is kept after the repaint, so strokes drawn on it later stay on screen.
    update();
}

void AnimationPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The white fill covers any area the image leaves, since the opaque-paint attribute stops Qt
    // from clearing the background.
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
}

void AnimationPicture::mousePressEvent(QMouseEvent* e)
{
    // Each hook is optional; an unset one leaves the event unhandled here.
    if (pressed)
        pressed(e);
}

void AnimationPicture::mouseMoveEvent(QMouseEvent* e)
{
    if (moved)
        moved(e);
}

void AnimationPicture::mouseReleaseEvent(QMouseEvent* e)
{
    if (released)
        released(e);
}

AnimationWindow::AnimationWindow(TData1& data, RenderState& render, FrontEnd& frontEnd, HelpOpener help,
                                 const QString& playName, QWidget* parent)
    : QDialog(parent), data_(data), render_(render), front_(frontEnd), help_(std::move(help)), playName_(playName)
{
    setWindowTitle("Animation ");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The narrow width is the smallest allowed; the window starts wide, with the text shown.
    setMinimumSize(kNarrowWidth, kNormalHeight);
    resize(kWideWidth, kNormalHeight);
    setAutoFillBackground(true);

    picture_ = new AnimationPicture(this);
    picture_->pressed = [this](QMouseEvent* e) { picturePressed(e); };
    picture_->moved = [this](QMouseEvent* e) { pictureMoved(e); };
    // Releasing ends the stroke; pictureMoved draws only while penDown_ is set.
    picture_->released = [this](QMouseEvent*) { penDown_ = false; };
    nameCaption_ = new QLabel("Playname : ", this);
    nameLabel_ = new QLabel(this);
    nameLabel_->setTextFormat(Qt::PlainText);  // a play name is never markup
    positionLabel_ = new QLabel(this);
    positionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The struct of pointers is owned here; the widgets themselves are children of the window.
    controls_ = std::make_unique<AnimationControls>(AnimationControls::create(this));
    speedLabel_ = new QLabel("Speed :", this);
    textBox_ = new QTextEdit(this);
    textBox_->setReadOnly(true);
    showTextButton_ = new QPushButton("Show text", this);
    hideTextButton_ = new QPushButton("Hide text", this);
    // Without auto-default, Enter does not press Show or Hide text.
    for (QPushButton* b : {showTextButton_, hideTextButton_})
        b->setAutoDefault(false);
    panel_ = new AnimationPanel(this);
    // Hidden until layoutMaximised or a right click in the maximised layout shows it.
    panel_->hide();

    // Both control sets call the same slots, so either one drives the single animation.
    wire(*controls_);
    wire(panel_->controls());
    connect(showTextButton_, &QPushButton::clicked, this, [this] { showText(true); });
    connect(hideTextButton_, &QPushButton::clicked, this, [this] { showText(false); });
    connect(panel_->hideButton(), &QToolButton::clicked, this, [this] {
        // Hiding the panel uncovers part of the picture, so a stopped animation repaints its
        // still.
        panel_->hide();
        if (!playing_)
            showStill();
    });

    frameTimer_.callOnTimeout(this, &AnimationWindow::frameTick);
    pauseTimer_.setInterval(kPauseMs);
    pauseTimer_.callOnTimeout(this, &AnimationWindow::pauseTick);
    redrawTimer_.setInterval(kRedrawMs);
    redrawTimer_.callOnTimeout(this, &AnimationWindow::redrawTick);

    // A pointer over any control holds back the deferred redraw, which would
    // otherwise wipe what the coach drew.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Starts in the normal layout; resizeEvent switches layouts later by height.
    layoutNormal();
}

AnimationWindow::~AnimationWindow() = default;

const AnimationControls& AnimationWindow::controls() const
{
    return *controls_;
}

void AnimationWindow::wire(const AnimationControls& c)
{
    connect(c.play, &QToolButton::clicked, this, &AnimationWindow::play);
    connect(c.pause, &QToolButton::clicked, this, &AnimationWindow::pause);
    connect(c.stop, &QToolButton::clicked, this, &AnimationWindow::stop);
    connect(c.previous, &QToolButton::clicked, this, &AnimationWindow::previous);
    connect(c.next, &QToolButton::clicked, this, &AnimationWindow::next);
    connect(c.cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(c.sketch, &QCheckBox::toggled, this, &AnimationWindow::setSketch);
    // The two loop boxes, like the two sketch boxes, always agree.
    connect(c.loop, &QCheckBox::toggled, this, [this](bool on) {
        // Each box is set with its signals blocked, so setting the other box does not run this
        // handler again.
        for (QCheckBox* box : {controls_->loop, panel_->controls().loop}) {
            const QSignalBlocker block(box);
            box->setChecked(on);
        }
    });
    connect(c.speed, &QSpinBox::valueChanged, this, &AnimationWindow::setSpeed);
}

void AnimationWindow::setSketch(bool on)
{
    // Both sketch boxes take the new state silently, whichever one was clicked.
    for (QCheckBox* box : {controls_->sketch, panel_->controls().sketch}) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    // Sketch is passed to paintStill, so a stopped animation redraws its still to match.
    if (!playing_)
        showStill();
}

void AnimationWindow::setSpeed(int speed)
{
    for (QSpinBox* box : {controls_->speed, panel_->controls().speed}) {
        const QSignalBlocker block(box);
        box->setValue(speed);
        // The step follows the new value, e.g. 150 steps by 10 and 250 by 20.
        box->setSingleStep(speedStep(speed));
    }
    // The value is the frame interval in milliseconds, so a larger speed plays more slowly.
    frameTimer_.setInterval(speed);
}

int AnimationWindow::speed() const
{
    // Reads the set that is on screen in the current layout.
    return (maximised_ ? panel_->controls().speed : controls_->speed)->value();
}

void AnimationWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, e.g. after being restored, and keeps the
    // current state; only the program's own show resets it.
    if (event->spontaneous())
        return;
    playing_ = penDown_ = pointerOverControls_ = false;
    textBox_->hide();
    showTextButton_->hide();
    hideTextButton_->hide();
    if (!maximised_) {
        // The normal layout always reopens at the normal height, and the current width decides
        // whether the text shows.
        resize(width(), kNormalHeight);
        const bool wide = width() > kNarrowest;
        textBox_->setVisible(wide);
        hideTextButton_->setVisible(wide);
        showTextButton_->setVisible(!wide);
        centreOverParent();
    }
    frameTimer_.stop();
    cursor_.rewind();
    // Stored settings are clamped to the speed box range and the colour list, e.g. an Abrush of 20
    // selects colour 15.
    const int speedSetting = std::clamp(data_.GetParam("Speed").number, 1, 10000);
    panel_->colorBox()->setCurrentIndex(
        std::clamp(data_.GetParam("Abrush").number, 0, int(penColors().size()) - 1));
    positionLabel_->clear();
    nameLabel_->setText(playName_);
    // The model is rebuilt from the current data each time the window opens.
    model_.build(data_, front_);
    setSpeed(speedSetting);
    (maximised_ ? panel_->controls().play : controls_->play)->setFocus();
    // The still of sequence 1 comes with the deferred redraw.
    redrawTimer_.start();
}

void AnimationWindow::done(int result)
{
    // Every timer stops before the settings are saved, so no tick runs while the dialog closes.
    frameTimer_.stop();
    pauseTimer_.stop();
    redrawTimer_.stop();
    playing_ = false;
    const ParamValue speedSetting = data_.GetParam("Speed");
    // Only the number changes: text and flag are written back as they were read.
    data_.SetParam("Speed", speedSetting.text, speedSetting.flag, speed());
    const ParamValue brush = data_.GetParam("Abrush");
    // The colour index is saved from the panel's box, the only colour box there is.
    data_.SetParam("Abrush", brush.text, brush.flag, panel_->colorBox()->currentIndex());
    QDialog::done(result);
}

void AnimationWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // F1 opens the animation help when an opener was given; either way the key goes no
        // further.
        if (help_)
            help_("animation");
        return;
    }
    QDialog::keyPressEvent(event);
}

QImage AnimationWindow::picture() const
{
    return picture_->image();
}

double AnimationWindow::paintScale() const
{
    // A screen of more than one device pixel per point gets the picture painted at its density.
    return scale_ * picture_->devicePixelRatioF();
}

QImage AnimationWindow::blankPicture() const
{
    // 289 by 361 picture units times paintScale, so the maximised layout and dense screens get
    // more pixels.
    QImage image(rnd(paintScale() * 289), rnd(paintScale() * 361), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void AnimationWindow::display(QImage image)
{
    // The pen of the freehand strokes paints on it in the picture box's own units.
    image.setDevicePixelRatio(picture_->devicePixelRatioF());
    picture_->display(image);
}

void AnimationWindow::showPosition(const QString& separator)
{
    // E.g. sequence 3 of 7 shows "3/7"; in the maximised layout the window title carries it too,
    // after the separator.
    const QString where = QString::number(cursor_.position) + "/" + QString::number(model_.sequenceCount());
    positionLabel_->setText(where);
    if (maximised_)
        setWindowTitle("Animation : " + playName_ + separator + where);
}

void AnimationWindow::showStill()
{
    pointerOverControls_ = false;
    QImage image = blankPicture();
    const int p = cursor_.position;
    // A position outside 1 to the sequence count, as with no sequences at all, leaves a blank
    // picture.
    if (p >= 1 && p <= model_.sequenceCount()) {
        model_.paintStill(image, data_, render_, p, paintScale(), controls_->sketch->isChecked());
        // The text box changes only at sequences that show text; elsewhere it keeps the last text.
        if (model_.showsText(p))
            rtfToDocument(shownSequenceText(data_.GetSequenceText(p)), *textBox_->document());
    }
    showPosition();
    display(image);
}

void AnimationWindow::frameTick()
{
    // A tick that arrives after pause or stop does nothing.
    if (!playing_)
        return;
    showPosition();
    const bool sketch = controls_->sketch->isChecked(), loop = controls_->loop->isChecked();
    const AnimationCursor::Tick tick = cursor_.tick(model_);
    // At the end: loop without sketch restarts at once; loop with sketch stops and lets the pause
    // timer hold sequence 1 first; without loop the animation just stops.
    if (tick == AnimationCursor::Tick::End) {
        if (loop && !sketch) {
            cursor_.rewind();
            return;
        }
        playing_ = false;
        frameTimer_.stop();
        if (loop && sketch) {
            pauseTimer_.start();
            cursor_.rewind();
        }
        return;
    }
    if (tick == AnimationCursor::Tick::Arrived) {
        // In sketch mode a sequence with text stops on its still; with loop, playing_ is set again
        // so pauseTick takes its restart branch and resumes the frame timer.
        if (sketch && model_.showsText(cursor_.position)) {
            playing_ = false;
            frameTimer_.stop();
            showStill();
            if (loop) {
                pauseTimer_.start();
                playing_ = true;
            }
        }
        return;
    }
    // Any other tick paints the in-between frame at the cursor's position and step.
    QImage image = blankPicture();
    model_.paintFrame(image, data_, render_, cursor_.position, cursor_.step, paintScale());
    display(image);
}

void AnimationWindow::pauseTick()
{
    // After a sketch loop ends, playing_ is false and the cursor is at 1/1: this tick shows the
    // still of sequence 1 and sets playing_, so the next tick starts the frame timer and stops the
    // pause timer.
    if (cursor_.position == 1 && cursor_.step == 1 && !playing_) {
        // The end of a sketch loop: sequence 1 stands for a while before it all starts again.
        showStill();
    } else {
        frameTimer_.start();
        pauseTimer_.stop();
    }
    playing_ = true;
}

void AnimationWindow::redrawTick()
{
    // Stops itself so each start gives one redraw, and no still replaces a running animation or a
    // held pause.
    redrawTimer_.stop();
    if (!playing_ && !pauseTimer_.isActive())
        showStill();
}

void AnimationWindow::play()
{
    // With no sequences, play does nothing.
    if (model_.sequenceCount() == 0)
        return;
    // At or past the last sequence, play rewinds and shows the still of sequence 1 instead of
    // playing; the next press plays from there.
    if (cursor_.position >= model_.sequenceCount()) {
        pause();
        cursor_.rewind();
        // This separator appears in the maximised window's title between the play name and the
        // position.
        showPosition(" -   ");
        showStill();
        return;
    }
    playing_ = true;
    frameTimer_.start();
}

void AnimationWindow::pause()
{
    playing_ = false;
    frameTimer_.stop();
    pauseTimer_.stop();
}

void AnimationWindow::stop()
{
    pause();
    cursor_.rewind();
    showStill();
}

void AnimationWindow::previous()
{
    // Only in sketch mode does stepping pause; otherwise a running animation keeps going from the
    // new position.
    if (controls_->sketch->isChecked())
        pause();
    cursor_.previous(model_);
    showStill();
}

void AnimationWindow::next()
{
    if (controls_->sketch->isChecked())
        pause();
    cursor_.next(model_);
    showStill();
}

void AnimationWindow::showText(bool show)
{
    // Showing the text makes the window wide and hiding it narrow, both at the normal height, then
    // it is centred again.
    resize(show ? kWideWidth : kNarrowWidth, kNormalHeight);
    centreOverParent();
    textBox_->setVisible(show);
    hideTextButton_->setVisible(show);
    showTextButton_->setVisible(!show);
    if (!playing_)
        showStill();
}

void AnimationWindow::centreOverParent()
{
    const QWidget* main = parentWidget();
    if (!main || !screen())
        return;
    const QRect m = main->frameGeometry(), own = frameGeometry(), area = screen()->availableGeometry();
    // Centred on the parent, then pushed inside the screen's free area with kMargin kept at right,
    // left and bottom but none at the top; right() and bottom() are the last pixels, hence the +
    // 1. E.g. a parent at left 0, 800 wide, and a window 610 wide give left = 95.
    int left = m.left() + (m.width() - own.width()) / 2;
    int top = m.top() + (m.height() - own.height()) / 2;
    if (left + own.width() > area.right() + 1 - kMargin)
        left = area.right() + 1 - kMargin - own.width();
    if (left < area.left() + kMargin)
        left = area.left() + kMargin;
    if (top + own.height() > area.bottom() + 1 - kMargin)
        top = area.bottom() + 1 - kMargin - own.height();
    if (top < area.top())
        top = area.top();
    move(left, top);
}

void AnimationWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Height alone picks the layout, so maximising, or any resize taller than the normal height,
    // switches to the maximised one.
    if (height() > kTallestNormal)
        layoutMaximised();
    else
        layoutNormal();
    // Each resize queues a redraw of the still at the new size.
    redrawTimer_.start();
}

void AnimationWindow::layoutNormal()
{
    const bool wasMaximised = maximised_;
    maximised_ = false;
    // The style's palette replaces the black one the maximised layout set.
    QPalette grey = style()->standardPalette();
    setPalette(grey);
    scale_ = 1.0;
    panel_->hide();
    // Fixed geometry at scale 1: the buttons sit every 48 pixels from x 8, so the sixth ends at
    // 248 + 44 = 292, just inside the picture's right edge at 297.
    picture_->setGeometry(8, 24, 289, 361);
    nameCaption_->setGeometry(8, 4, 76, 16);
    nameLabel_->setGeometry(84, 4, 150, 16);
    positionLabel_->setGeometry(236, 4, 60, 16);
    int x = 8;
    for (QToolButton* b : controls_->buttons()) {
        b->setGeometry(x, 390, 44, 24);
        x += 48;
    }
    controls_->sketch->setGeometry(8, 418, 66, 22);
    controls_->loop->setGeometry(76, 418, 52, 22);
    speedLabel_->setGeometry(130, 418, 46, 22);
    controls_->speed->setGeometry(176, 418, 56, 22);
    showTextButton_->setGeometry(234, 418, 64, 22);
    hideTextButton_->setGeometry(234, 418, 64, 22);
    textBox_->setGeometry(312, 24, 289, 361);
    for (QWidget* w : std::initializer_list<QWidget*>{nameCaption_, nameLabel_, positionLabel_, speedLabel_,
                                                      controls_->sketch, controls_->loop, controls_->speed})
        w->show();
    for (QToolButton* b : controls_->buttons())
        b->show();
    const bool wide = width() > kNarrowest;
    textBox_->setVisible(wide);
    hideTextButton_->setVisible(wide);
    showTextButton_->setVisible(!wide);
    // Back from the maximised layout, the speed comes from the panel, where it alone could change,
    // and the title loses the position showPosition added.
    if (wasMaximised) {
        setSpeed(panel_->controls().speed->value());
        setWindowTitle("Animation");
        controls_->play->setFocus();
    }
}

void AnimationWindow::layoutMaximised()
{
    maximised_ = true;
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The whole drawing at the largest scale that fits: the height (less a strip at the
    // bottom) decides on a landscape screen, the width on a portrait one.
    scale_ = std::min((height() - 32) / 361.0, width() / 289.0);
    // E.g. 1920 by 1080: min((1080 - 32) / 361 = 2.90, 1920 / 289 = 6.64) gives a scale of 2.90.
    const int w = rnd(scale_ * 289), h = rnd(scale_ * 361);
    // The picture is centred across the width and above the 32-pixel strip, never above the top
    // edge.
    picture_->setGeometry(rnd((width() - w) / 2.0), std::max(0, (height() - 32 - h) / 2), w, h);
    // Every direct child except the picture and the panel is hidden, the normal controls and the
    // text included.
    for (QWidget* c : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c != picture_ && c != panel_)
            c->hide();
    const AnimationControls& p = panel_->controls();
    // Sketch and loop are copied to the panel with signals blocked, so no handler runs during the
    // switch.
    for (auto [from, to] : {std::pair{controls_->sketch, p.sketch}, std::pair{controls_->loop, p.loop}}) {
        const QSignalBlocker block(to);
        to->setChecked(from->isChecked());
    }
    setSpeed(controls_->speed->value());
    // The panel starts 5 pixels right of the picture and 5 down; placePanel pulls it back inside
    // the window when that is off the edge.
    placePanel(QPoint(picture_->geometry().right() + 1 + 5, 5));
    p.play->setFocus();
}

void AnimationWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Each paint of the dialog queues a redraw of the still, unless the pointer has been over a
    // control since the last still.
    if (!pointerOverControls_)
        redrawTimer_.start();
}

bool AnimationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The flag is set only here and cleared by showStill and showEvent.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        pointerOverControls_ = true;
    return QDialog::eventFilter(watched, event);
}

bool AnimationWindow::standingStill() const
{
    // Drawing and the wiping left click are allowed only when nothing plays and no frame or pause
    // timer runs.
    return !playing_ && !frameTimer_.isActive() && !pauseTimer_.isActive();
}

void AnimationWindow::placePanel(QPoint at)
{
    // The panel lives inside the window: where the screen leaves no room beside
    // the picture, it moves in over the picture's edge rather than out of sight.
    panel_->adjustSize();
    // Clamped so the panel stays wholly inside the window, e.g. x 1800 in a window 1920 wide with
    // a panel 300 wide becomes 1620.
    at.setX(std::max(0, std::min(at.x(), width() - panel_->width())));
    at.setY(std::max(0, std::min(at.y(), height() - panel_->height())));
    panel_->move(at);
    panel_->show();
    panel_->raise();
}

void AnimationWindow::showPanelAt(QPoint windowPoint)
{
    placePanel(windowPoint);
    if (!playing_)
        showStill();
}

void AnimationWindow::mousePressEvent(QMouseEvent* event)
{
    // A right click in the maximised layout brings the panel to the pointer.
    if (event->button() == Qt::RightButton && maximised_)
        showPanelAt(event->position().toPoint());
    else if (event->button() == Qt::LeftButton && standingStill())
        showStill();  // a click beside the picture wipes the drawing
    QDialog::mousePressEvent(event);
}

void AnimationWindow::picturePressed(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::RightButton && maximised_) {
        // Picture coordinates are shifted by the picture's position into the window coordinates
        // the panel uses.
        showPanelAt(at + picture_->pos());
        return;
    }
    // A stroke starts only with the left button and only while standing still.
    if (e->button() != Qt::LeftButton || !standingStill())
        return;
    penDown_ = true;
    penAt_ = at;
    // Drawing at once puts a dot where the press landed: a line from the point to itself.
    pictureMoved(e);
}

void AnimationWindow::pictureMoved(QMouseEvent* e)
{
    if (!penDown_)
        return;
    const QPoint to = e->position().toPoint();
    {
        // Paints straight into the stored image, so the stroke stays until the next still or frame
        // replaces it.
        QPainter p(&picture_->image());
        // The colour comes from the panel's box in both layouts.
        p.setPen(QPen(penColors().at(panel_->colorBox()->currentIndex()).second, kPenWidth, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(penAt_, to);
    }
    // The end point becomes the next segment's start, so successive moves join into one stroke.
    penAt_ = to;
    picture_->update();
}

} // namespace tactivo

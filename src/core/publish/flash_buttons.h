#pragma once
// The pictures of a movie's button bar: play, pause, stop and info buttons on a
// bar as wide as the court, each button up, hovered over and pressed down.

#include <QImage>
#include <array>

namespace tactivo {

struct FlashButtonPictures {
    enum Button { Play, Pause, Stop, Info };
    enum State { Up, Over, Down };
    static constexpr int kBarWidth = 289, kBarHeight = 30, kButtonSize = 26;

    QImage bar;  // kBarWidth x kBarHeight, its buttons up
    std::array<std::array<QImage, 3>, 4> buttons;  // [Button][State], kButtonSize square; null when not drawn
    // Where each button's picture stands on the bar.
    static QPoint position(Button button);
};

// The bar and its buttons in `colour` (0x00BBGGRR; 0 for none), drawn four times
// as large and halved twice, so the round buttons come out smooth. Without
// `withInfo` the bar has no info button, for a movie that has nowhere to send
// the viewer: a button that does nothing would only puzzle.
FlashButtonPictures MyFlashButtons(int colour, bool withInfo = true);

} // namespace tactivo

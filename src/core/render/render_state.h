#pragma once
// What the painters of one drawing share: the colour settings in memory, the
// drawing-wide grey mode, the smoothing switch, and where plug-in pictures live.

#include "court_pictures.h"

#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tactivo {

// Previous positions and lines are painted in silver.
constexpr int kSilver = 0xC0C0C0;
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

class Canvas;
class TData1;

struct ColorSettings {
    int border = 0xE0FCFF;
    int court = 0x10D8FF;
    int threepoi = 0xFFFFFF;
    int bucket = 0xFFFFFF;
    int offense = 0xD0FFF8;
    bool offenseFilled = true;
    int defense = 0xE0D488;
    bool defenseFilled = true;
};

// The shapes (ellipses, polygons) of a drawing, painted by the court painter
// between the court surface and the court lines.
using ShapePainter = std::function<void(Canvas& canvas, int drawing, double scale)>;

// Work kept from one drawing to the next: laid-out texts and their widths, and
// the scratch picture see-through shapes are masked with. It only saves time.
struct RenderCache {
    QHash<QString, QStaticText> texts;
    QHash<QString, int> widths;
    QImage mask;
    CourtPictures courtPictures;
};

struct RenderState {
    ColorSettings colors;
    bool greymode = false;
    bool antiexp = false;  // smooth rotated symbols
    bool enabled = true;   // the main window is in its enabled state
    QStringList pluginFolders; // where court plug-ins live, the user's own folder first
    ShapePainter paintShapes;
    std::shared_ptr<RenderCache> cache = std::make_shared<RenderCache>();
};

// Reads the colour settings into memory and clears grey mode.
void loadcolors(RenderState& state, const TData1& data);

// The grey value round((R + G + B) / 3) in all three channels.
int greycolor(int color);

} // namespace tactivo

#include "animation_model.h"

#include "../frontend.h"
#include "../render/drawing.h"
#include "../store/data1.h"
#include "../store/part_vocabulary.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace tactivo {

namespace {

constexpr int kLabelLength = 32;
// The longest move of a transition starts above zero, so a transition where
// nothing moves still divides cleanly and lasts one frame.
constexpr double kLeastMove = 0.1;

AnimationSymbol symbolOf(const PartRow& p)
{
    AnimationSymbol a;
    a.part = p;
    a.part.tekst.truncate(kLabelLength);
    a.start = a.destination = QPoint(p.x1, p.y1);
    return a;
}

bool circleTriangleSwap(const QString& a, const QString& b)
{
    return (a == QLatin1String("Circle") && b == QLatin1String("Triangle"))
        || (a == QLatin1String("Triangle") && b == QLatin1String("Circle"));
}

bool sameLabel(const PartRow& from, const PartRow& to)
{
    return from.tekst == to.tekst || to.tekst == QString::number(from.Graphicnr)
        || from.tekst == QString::number(to.Graphicnr);
}

// The court shows its own drawing only where that changes the picture: colours
// of its own, extra markings, or shapes painted with the court.
int courtDrawing(const TData1& data, const std::vector<PartRow>& parts, const PartRow& court, int drawing)
{
    auto own = [&](int value, const char* setting) { return value != 0 && value != data.GetParam(setting).number; };
    if (own(court.thickness, "Border") || own(court.rotation, "Court") || own(court.arrow, "Threepoi")
        || own(court.color, "Bucket") || court.x2 != 0 || court.y2 != 0)
        return drawing;
    for (const PartRow& p : parts)
        if (p.Type == QLatin1String("ppoly") || p.Type == QLatin1String("ellipse"))
            return drawing;
    return 0;
}

} // namespace

bool AnimationModel::build(const TData1& data, FrontEnd& frontEnd)
{
    symbols_.clear();
    courts_.clear();
    maxMove_.clear();
    int count = data.SequenceCount();
    const bool whole = count <= kMaxSequences;
    if (!whole) {
        frontEnd.message(MessageKind::Error, "Unable to animate more than 75 sequences");
        count = kMaxSequences;
    }

    bool plugin = false;
    for (int s = 1; s <= count; ++s) {
        const int drawing = data.GetDrawingnr(s);
        std::vector<PartRow> parts = data.DrawingParts(drawing);
        AnimationCourt court;
        court.ownDrawing = drawing;
        court.showsText = !data.IsAnimationOnly(s);
        for (const PartRow& p : parts)
            if (p.Type == QLatin1String("Court")) {
                court.court = p.Graphicnr;
                court.drawing = courtDrawing(data, parts, p, drawing);
                plugin = plugin || !p.tekst.isEmpty();
                break;
            }
        courts_.push_back(court);

        std::stable_sort(parts.begin(), parts.end(), [](const PartRow& a, const PartRow& b) {
            return a.level != b.level ? a.level < b.level : a.Partnr < b.Partnr;
        });
        std::vector<AnimationSymbol> list;
        for (const PartRow& p : parts) {
            if (int(list.size()) == kMaxSymbols)
                break;
            if (isball(p.Type) || issymbol(p.Type))
                list.push_back(symbolOf(p));
        }
        symbols_.push_back(std::move(list));
    }
    // A court picture belongs to the drawing that names it.
    if (plugin)
        for (AnimationCourt& c : courts_)
            c.drawing = c.ownDrawing;

    maxMove_.assign(count, kLeastMove);
    for (int s = 1; s < count; ++s)
        match(s);
    if (count > 0)
        for (AnimationSymbol& a : symbols_.back())
            a.matchKind = 4;
    return whole;
}

void AnimationModel::match(int s)
{
    std::vector<AnimationSymbol>& from = symbols_[s - 1];
    std::vector<AnimationSymbol>& to = symbols_[s];

    auto settle = [&](AnimationSymbol& a, AnimationSymbol& b, int kind) {
        a.matchKind = kind;
        a.destination = b.start;
        b.taken = true;
        if (kind >= 3)
            a.part.Type = b.part.Type;
    };
    // Pass 1: the same symbol at the same place in the list.
    for (std::size_t k = 0; k < from.size() && k < to.size(); ++k)
        if (from[k].part.Graphicnr == to[k].part.Graphicnr && from[k].part.Type == to[k].part.Type)
            settle(from[k], to[k], 1);
    // Passes 2 to 4: the first free symbol of the next sequence that fits.
    auto pass = [&](int kind, auto fits) {
        for (AnimationSymbol& a : from) {
            if (a.matchKind != 0)
                continue;
            for (AnimationSymbol& b : to)
                if (!b.taken && fits(a.part, b.part)) {
                    settle(a, b, kind);
                    break;
                }
        }
    };
    pass(2, [](const PartRow& a, const PartRow& b) { return a.Graphicnr == b.Graphicnr && a.Type == b.Type; });
    pass(3, [](const PartRow& a, const PartRow& b) {
        return a.Graphicnr == b.Graphicnr && circleTriangleSwap(a.Type, b.Type);
    });
    pass(4, [](const PartRow& a, const PartRow& b) { return a.Type == b.Type && sameLabel(a, b); });

    for (AnimationSymbol& a : from) {
        if (a.matchKind == 0)
            continue;
        const QPoint d = a.destination - a.start;
        a.moveLength = std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y());
        maxMove_[s - 1] = std::max(maxMove_[s - 1], a.moveLength);
    }
}

const std::vector<AnimationSymbol>& AnimationModel::symbols(int s) const
{
    return symbols_.at(s - 1);
}

const AnimationCourt& AnimationModel::court(int s) const
{
    return courts_.at(s - 1);
}

double AnimationModel::maxMove(int s) const
{
    return maxMove_.at(s - 1);
}

int AnimationModel::framesOf(int s) const
{
    if (s < 1 || s >= sequenceCount())
        return 1;
    return std::max(1, rnd(maxMove(s) / kPace + 0.5));
}

QPoint AnimationModel::positionOf(int s, int k, int step) const
{
    const AnimationSymbol& a = symbols(s).at(k);
    if (step == framesOf(s))
        return a.destination;
    const double f = step * kPace / maxMove(s);
    const QPoint d = a.destination - a.start;
    return {rnd(a.start.x() + f * d.x()), rnd(a.start.y() + f * d.y())};
}

QPointF AnimationModel::positionAt(int s, int k, double progress) const
{
    const AnimationSymbol& a = symbols(s).at(k);
    const double f = std::clamp(progress, 0.0, 1.0);
    return QPointF(a.start) + f * QPointF(a.destination - a.start);
}

namespace {

// Paints one symbol at a position given in fractions of a drawing unit. The
// painters place a symbol to the drawing unit, which at a large scale is a jump
// of several pixels; so the symbol is painted at the whole unit below into a
// view of the picture that starts the remaining pixels further right and down.
// The symbol thus moves as one piece, pixel by pixel; it only loses that many
// pixel columns and rows of its part past the picture's left or top edge. At a
// whole unit it is painted as every drawing paints it.
void paintSymbolAt(Canvas& c, RenderState& state, PartRow p, QPointF at, double scale, int basePen)
{
    const double whole[] = {std::floor(at.x()), std::floor(at.y())};
    const int dx = rnd(at.x() * scale) - rnd(whole[0] * scale);
    const int dy = rnd(at.y() * scale) - rnd(whole[1] * scale);
    p.x1 = qint16(whole[0]);
    p.y1 = qint16(whole[1]);
    QImage& image = c.image();
    if ((dx == 0 && dy == 0) || dx >= image.width() || dy >= image.height()) {
        c.pen.width = basePen;
        drawpart(c, state, p, false, scale);
        return;
    }
    const qsizetype line = image.bytesPerLine();
    QImage view(image.bits() + dy * line + dx * qsizetype(sizeof(QRgb)), image.width() - dx, image.height() - dy,
                line, QImage::Format_RGB32);
    Canvas shifted(view);
    shifted.setCache(state.cache.get());
    shifted.pen = c.pen;
    shifted.brush = c.brush;
    shifted.font = c.font;
    shifted.pen.width = basePen;
    drawpart(shifted, state, p, false, scale);
    c.pen = shifted.pen;
    c.brush = shifted.brush;
    c.font = shifted.font;
}

} // namespace

template <class Position>
void AnimationModel::paintSymbols(QImage& image, TData1& data, RenderState& state, int s, double scale,
                                  Position position) const
{
    Canvas c(image);
    c.setCache(state.cache.get());
    const int basePen = renderPenWidth(scale);
    const AnimationCourt& ground = court(s);
    if (ground.court >= 0) {
        c.pen.width = basePen;
        paintCourt(c, state, data, ground.court, ground.drawing, scale);
    } else {
        image.fill(Qt::white);
    }
    const std::vector<AnimationSymbol>& list = symbols(s);
    for (int k = 0; k < int(list.size()); ++k)
        if (list[k].matchKind != 0)
            paintSymbolAt(c, state, list[k].part, position(k), scale, basePen);
    c.pen.width = 1;
}

void AnimationModel::paintFrame(QImage& image, TData1& data, RenderState& state, int s, int step,
                                double scale) const
{
    paintSymbols(image, data, state, s, scale, [&](int k) { return QPointF(positionOf(s, k, step)); });
}

void AnimationModel::paintFrameAt(QImage& image, TData1& data, RenderState& state, int s, double progress,
                                  double scale) const
{
    paintSymbols(image, data, state, s, scale, [&](int k) { return positionAt(s, k, progress); });
}

void AnimationModel::paintStill(QImage& image, TData1& data, RenderState& state, int s, double scale,
                                bool sketch) const
{
    paintFrame(image, data, state, s, 0, scale);
    if (!sketch)
        return;
    Canvas c(image);
    c.setCache(state.cache.get());
    paintLinesAndTexts(c, state, data.DrawingParts(court(s).ownDrawing), scale);
}

} // namespace tactivo

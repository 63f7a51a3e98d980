#include "follow_lines.h"

#include "../store/drawing_ops.h"
#include "../store/part_vocabulary.h"
#include "../store/undo_log.h"

#include <QPoint>

namespace tactivo {

namespace {

// The working lists hold at most this many entries; the rest are left behind.
constexpr int kListLimit = 100;
// A line moves a symbol whose centre lies less than sqrt(1000) (about 31.6) pixels from its start.
constexpr int kReach = 1000;

struct Symbol {
    kztype values;  // as stored; the position is read from `centre`
    int partnr = 0;
    QPoint centre;
    bool used = false;
};

struct Line {
    QString type;  // the "p" code that ends the chain
    QPoint start, end;
    bool arrowOff = false;  // a line without its end decoration moves nothing
    bool used = false;
};

struct DribbleLink {
    int line;
    int player;
    QPoint centreBefore;
};

QPoint centreOf(const PartRow& p)
{
    return {p.x1 + 11, p.y1 + 11};
}

int squaredDistance(QPoint a, QPoint b)
{
    const QPoint d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

bool oneOf(const QString& type, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (type == QLatin1String(c))
            return true;
    return false;
}

// The nearest free (line, symbol) pair whose line is of one of `codes`; lines in
// list order first, then symbols, so the first pair found wins a tie.
std::optional<std::pair<int, int>> nearestPair(const std::vector<Line>& lines, const std::vector<Symbol>& symbols,
                                               std::initializer_list<const char*> codes)
{
    std::optional<std::pair<int, int>> best;
    int bestDistance = kReach;
    for (int l = 0; l < int(lines.size()); ++l) {
        if (lines[l].used || !oneOf(lines[l].type, codes))
            continue;
        for (int s = 0; s < int(symbols.size()); ++s) {
            if (symbols[s].used)
                continue;
            const int d = squaredDistance(lines[l].start, symbols[s].centre);
            if (d < bestDistance) {
                bestDistance = d;
                best = {l, s};
            }
        }
    }
    return best;
}

void addAt(TData1& data, int drawing, const Symbol& s)
{
    kztype v = s.values;
    v.x1 = s.centre.x() - 11;
    v.y1 = s.centre.y() - 11;
    AddPart(data, drawing, v);
}

} // namespace

void MovePlayers(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                 int currentDrawing, int newDrawing)
{
    std::vector<Symbol> players, balls;
    std::vector<Line> lines;
    bool complete = true;

    const std::vector<PartRow> parts = data.DrawingParts(currentDrawing);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartRow& p = parts[i];
        if (p.Type == QLatin1String("Court")) {
            AddPart(data, newDrawing, valuesOf(p));
        } else if (issymbol(p.Type) || isball(p.Type)) {
            std::vector<Symbol>& list = isball(p.Type) ? balls : players;
            if (int(list.size()) < kListLimit)
                list.push_back({valuesOf(p), p.Partnr, centreOf(p), isequipment(p.Type)});
        } else if (isline(p.Type)) {
            // A chain: base segments, then the "p" record that ends it.
            std::size_t last = i;
            while (!islineend(parts[last].Type)) {
                if (last + 1 == parts.size() || !isline(parts[last + 1].Type)) {
                    complete = false;
                    break;
                }
                ++last;
            }
            if (int(lines.size()) < kListLimit)
                lines.push_back({parts[last].Type, QPoint(p.x1, p.y1), QPoint(parts[last].x2, parts[last].y2),
                                 p.arrow == 1, p.arrow == 1});
            i = last;
        }
    }

    // The balls go to the end of the current drawing, so they lie over whatever the
    // lines were drawn across; their part numbers change, so the sequence's undo
    // steps, which name parts by number, are dropped first.
    if (!balls.empty()) {
        undo.ClearSequenceLog(category, play, sequence);
        for (Symbol& b : balls) {
            DeleteWithChain(data, currentDrawing, b.partnr, b.values.Type);
            b.partnr = AddPart(data, currentDrawing, b.values);
        }
    }

    if (complete) {
        std::vector<DribbleLink> links;
        while (const auto pair = nearestPair(lines, players, {"ploop", "pback", "pfast", "pscreen", "pdribbel"})) {
            auto [l, s] = *pair;
            if (lines[l].type == QLatin1String("pdribbel") && int(links.size()) < kListLimit)
                links.push_back({l, s, players[s].centre});
            players[s].centre = lines[l].end;
            players[s].used = lines[l].used = true;
        }
        // A dribble line carries the ball as well as the player.
        for (Line& line : lines)
            if (line.type == QLatin1String("pdribbel") && !line.arrowOff)
                line.used = false;
        while (const auto pair = nearestPair(lines, balls, {"pshot", "ppass", "pdribbel"})) {
            auto [l, b] = *pair;
            const QPoint before = balls[b].centre;
            balls[b].centre = lines[l].end;
            if (lines[l].type == QLatin1String("pdribbel"))
                for (const DribbleLink& link : links)
                    if (link.line == l)
                        balls[b].centre = players[link.player].centre - (link.centreBefore - before);
            balls[b].used = lines[l].used = true;
        }
    }

    for (const Symbol& s : players)
        addAt(data, newDrawing, s);
    for (const Symbol& b : balls)
        addAt(data, newDrawing, b);
}

} // namespace tactivo

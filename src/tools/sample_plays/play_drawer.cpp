/*
 * Records where every movable symbol should stand while it draws, and checks that record against
 * the drawing each new sequence produces. begin resets the per-play state and opens a play on a
 * court, and player, ball and zone add parts to the current drawing. Each player and ball is
 * entered in where_ by its key. run, pass, carry and attack draw segmented lines from the symbol's
 * rim and note each line's end in moves_. next inserts a sequence, lets MovePlayers carry the
 * symbols along the lines, copies moves_ into where_, redraws the zones and runs check. finish
 * stores the header as play info and reports whether any step failed. Calls go begin, then
 * symbols, lines and notes per sequence with next between sequences, and finish last.
 */
#include "play_drawer.h"

#include "notes_rtf.h"

#include "animation/follow_lines.h"
#include "store/drawing_ops.h"
#include "store/part_vocabulary.h"
#include "store/play_management.h"
#include "store/sequence_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tactivo::samples {

namespace {

// Symbols stand with the corner of their 21 x 21 box at centre - 11, the offset
// the follow-the-lines rule measures from.
constexpr int kHalfBox = 11;

// Keys look like "Circle/3"; where_, moves_ and check all use this form, with balls as "Ball/n".
QString keyOf(const QString& type, int number)
{
    return type + "/" + QString::number(number);
}

} // namespace

// The undo log works on the same data and is handed to MovePlayers on each next.
PlayDrawer::PlayDrawer(TData1& data) : data_(data), undo_(data) {}

void PlayDrawer::begin(const PlayHeader& header, int courtNumber)
{
    header_ = header;
    // The drawer treats the new play's first sequence as number 1.
    sequence_ = 1;
    ok_ = true;
    where_.clear();
    moves_.clear();
    zones_.clear();
    // Ball numbers restart at 0 for every play.
    balls_ = 0;
    startNewPlay(data_, courtNumber, QString());
}

int PlayDrawer::drawing() const
{
    return data_.GetDrawingnr(sequence_);
}

// On a miss the failure is reported and ok_ cleared, and a shared static point is returned so
// drawing can go on; the callers shown only read it.
QPoint& PlayDrawer::spot(const QString& key)
{
    const auto it = where_.find(key);
    if (it == where_.end()) {
        std::fprintf(stderr, "make_sample_plays: %s / %s: no %s on the court in sequence %d\n",
                     qPrintable(header_.category), qPrintable(header_.name), qPrintable(key), sequence_);
        ok_ = false;
        static QPoint nowhere;
        return nowhere;
    }
    return it->second;
}

void PlayDrawer::player(const QString& type, int number, QPoint centre, const QString& label)
{
    kztype v;
    v.Type = type;
    v.Graphicnr = number;
    v.level = partlevel(type);
    v.tagnr = AssignTagnr(data_, type, number, sequence_);
    // Parts store their top-left corner: a centre of (100, 100) is stored as (89, 89), and check
    // adds kHalfBox back.
    v.x1 = centre.x() - kHalfBox;
    v.y1 = centre.y() - kHalfBox;
    v.y2 = 100;
    v.color2 = -1;
    v.tekst = label;
    AddPart(data_, drawing(), v);
    where_[keyOf(type, number)] = centre;
}

void PlayDrawer::cone(QPoint centre)
{
    kztype v;
    v.Type = "Pylon";
    v.Graphicnr = 1;
    v.level = partlevel(v.Type);
    // A cone takes a fresh tag and is not entered in where_, so no line can move it.
    v.tagnr = data_.NextTagnr();
    v.x1 = centre.x() - kHalfBox;
    v.y1 = centre.y() - kHalfBox;
    v.y2 = 100;
    v.color = 0x0080FF;  // orange
    v.color2 = -1;
    AddPart(data_, drawing(), v);
}

void PlayDrawer::ball(QPoint centre)
{
    kztype v;
    v.Type = "Ball";
    v.Graphicnr = 1;
    v.level = partlevel(v.Type);
    v.tagnr = AssignTagnr(data_, v.Type, 1, sequence_);
    v.x1 = centre.x() - kHalfBox;
    v.y1 = centre.y() - kHalfBox;
    v.color2 = -1;
    AddPart(data_, drawing(), v);
    // The first ball dropped is "Ball/0", the next "Ball/1".
    where_["Ball/" + QString::number(balls_++)] = centre;
}

void PlayDrawer::zone(QPoint a, QPoint b, int colour)
{
    // The zone is kept so that next can draw it again in every following drawing.
    zones_.push_back({a, b, colour});
    addZone(zones_.back());
}

void PlayDrawer::addZone(const Zone& zone)
{
    // Filled under the court lines and the players, with a thin dark rim.
    kztype v;
    v.Type = "ellipse";
    v.level = partlevel(v.Type);
    v.x1 = zone.a.x();
    v.y1 = zone.a.y();
    v.x2 = zone.b.x();
    v.y2 = zone.b.y();
    v.color2 = 0x404040;
    v.extra3 = "1";
    v.extra4 = QString::number(zone.colour);
    AddPart(data_, drawing(), v);
}

void PlayDrawer::addLine(const QString& code, const std::vector<QPoint>& points, bool curved, int arrow)
{
    // n points give n - 1 segments and only the last is typed with a "p" prefix: three points give
    // "loop" then "ploop". Fewer than two points draw nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        kztype v;
        const bool last = i + 2 == points.size();
        v.Type = last ? "p" + code : code;
        v.level = 6000;
        v.x1 = points[i].x();
        v.y1 = points[i].y();
        v.x2 = points[i + 1].x();
        v.y2 = points[i + 1].y();
        v.thickness = 1;
        v.rotation = curved ? 1 : 0;
        v.arrow = arrow;
        v.color2 = -1;
        AddPart(data_, drawing(), v);
    }
}

QPoint PlayDrawer::rim(QPoint from, QPoint towards, double radius)
{
    const double dx = towards.x() - from.x(), dy = towards.y() - from.y();
    const double length = std::hypot(dx, dy);
    // A target closer than twice the radius starts the line at the centre. Example: from (100,
    // 100) towards (130, 140) the length is 50, and a radius of 10 gives (106, 108).
    if (length < 2 * radius)
        return from;
    return from + QPoint(int(std::lround(dx * radius / length)), int(std::lround(dy * radius / length)));
}

void PlayDrawer::run(const QString& type, int number, const std::vector<QPoint>& path, bool curved)
{
    const QString key = keyOf(type, number);
    // path must not be empty: front() of an empty vector is undefined.
    std::vector<QPoint> points{rim(spot(key), path.front(), 10)};
    points.insert(points.end(), path.begin(), path.end());
    addLine("loop", points, curved, 0);
    // The move takes effect only on next; a second run of the same symbol in one sequence replaces
    // the first end point.
    moves_[key] = points.back();
}

void PlayDrawer::pass(const std::vector<QPoint>& path, bool curved, int ballNumber)
{
    const QString key = "Ball/" + QString::number(ballNumber);
    std::vector<QPoint> points{rim(spot(key), path.front(), 5)};
    points.insert(points.end(), path.begin(), path.end());
    // A pass with a single target point is drawn straight even when curved is asked for.
    addLine("pass", points, curved && points.size() > 2, 0);
    moves_[key] = points.back();
}

void PlayDrawer::carry(int number, const std::vector<QPoint>& path, int ballNumber)
{
    const QString key = keyOf("Circle", number), ballKey = "Ball/" + QString::number(ballNumber);
    const QPoint from = spot(key);
    std::vector<QPoint> points{rim(from, path.front(), 10)};
    points.insert(points.end(), path.begin(), path.end());
    addLine("dribbel", points, false, 0);
    moves_[key] = points.back();
    // The ball keeps its offset from the carrier: player at (100, 200), ball at (110, 190),
    // carried to (150, 200) puts the ball at (160, 190).
    moves_[ballKey] = points.back() + (spot(ballKey) - from);
}

void PlayDrawer::attack(const std::vector<QPoint>& path, int ballNumber)
{
    const QString key = "Ball/" + QString::number(ballNumber);
    std::vector<QPoint> points{rim(spot(key), path.front(), 5)};
    points.insert(points.end(), path.begin(), path.end());
    addLine("shot", points, false, 0);
    moves_[key] = points.back();
}

void PlayDrawer::mark(QPoint from, QPoint to)
{
    // Without its arrow head a line moves nothing when the next sequence is added.
    addLine("pass", {from, to}, false, 1);
}

void PlayDrawer::notes(const Notes& lines)
{
    // Without a row for the current sequence the notes are dropped silently.
    if (auto row = data_.SequenceDataSet1.find(sequence_)) {
        row->Text = notesToRtf(lines);
        data_.SequenceDataSet1.update(sequence_, *row);
    }
}

void PlayDrawer::next()
{
    // The old drawing number is taken before the insert, since drawing() follows sequence_.
    const int from = drawing();
    const int s = InsertSequenceAfter(data_, header_.category, header_.name, sequence_);
    MovePlayers(data_, undo_, header_.category, header_.name, sequence_, from, data_.GetDrawingnr(s));
    sequence_ = s;
    // Only symbols with a line change place; every other entry keeps its old position.
    for (const auto& [key, to] : moves_)
        where_[key] = to;
    moves_.clear();
    // Target zones stay where they are for the whole play; a new sequence
    // takes only the players and balls along.
    for (const Zone& zone : zones_)
        addZone(zone);
    // Checks the drawing of the sequence just made, after its zones are back.
    check();
}

// Every symbol of the new drawing must stand where its line led (or where it
// stood, without a line).
void PlayDrawer::check()
{
    auto wrong = [&](const QString& what, QPoint actual, QPoint expected) {
        std::fprintf(stderr, "make_sample_plays: %s / %s: %s stands at (%d, %d) in sequence %d, not at (%d, %d)\n",
                     qPrintable(header_.category), qPrintable(header_.name), qPrintable(what), actual.x(), actual.y(),
                     sequence_, expected.x(), expected.y());
        ok_ = false;
    };
    // Balls look alike: the places they lie at must be the places expected.
    std::vector<std::pair<int, int>> ballsAt, ballsExpected;
    for (const auto& [key, at] : where_)
        if (key.startsWith(QLatin1String("Ball/")))
            ballsExpected.emplace_back(at.x(), at.y());
    // Every part's position is compared as a centre, in the same form where_ keeps.
    for (const PartRow& p : data_.DrawingParts(drawing())) {
        const QPoint actual(p.x1 + kHalfBox, p.y1 + kHalfBox);
        if (isball(p.Type))
            ballsAt.emplace_back(actual.x(), actual.y());
        else if (issymbol(p.Type) && !isequipment(p.Type)) {
            const QString key = keyOf(p.Type, p.Graphicnr);
            // A player with no entry makes spot report it and fail the play.
            const QPoint expected = spot(key);
            if (expected != actual)
                wrong(key, actual, expected);
        }
    }
    // Sorting by x, then y, pairs balls by position. Only as many pairs are compared as the
    // shorter list holds.
    std::sort(ballsAt.begin(), ballsAt.end());
    std::sort(ballsExpected.begin(), ballsExpected.end());
    for (size_t i = 0; i < std::min(ballsAt.size(), ballsExpected.size()); ++i)
        if (ballsAt[i] != ballsExpected[i])
            wrong("a ball", {ballsAt[i].first, ballsAt[i].second}, {ballsExpected[i].first, ballsExpected[i].second});
}

bool PlayDrawer::finish()
{
    // A play with one sequence is reported and fails, but its info is still written.
    if (data_.SequenceCount() < 2) {
        std::fprintf(stderr, "make_sample_plays: %s / %s has one sequence only\n", qPrintable(header_.category),
                     qPrintable(header_.name));
        ok_ = false;
    }
    PlayInfo_type info;
    info.Category = header_.category;
    info.Drillname = header_.name;
    info.Type = header_.type;
    // Intro lines are joined with CR LF.
    info.Intro = header_.intro.join("\r\n");
    info.Subcat1 = header_.subcategory;
    info.Nrplayers = header_.players;
    info.Nrballs = header_.balls;
    info.Agegroup = header_.age;
    info.Quality = header_.quality;
    info.Drilltime = header_.duration;
    info.Createdby = "Tactivo";
    // A fixed stamp, so every sample play carries the same creation and modification time.
    info.Credate = "2026-01-15 09:00:00";
    info.Moddate = info.Credate;
    data_.SetPlayInfo(header_.category, header_.name, info);
    return ok_;
}

} // namespace tactivo::samples

#pragma once
// Draws the sample plays the way a coach draws them in the editor: a new play
// on a court, players and the ball dropped on it, run, pass and attack lines
// starting at them, and a new sequence that follows the lines. The drawer keeps
// where every symbol should stand and refuses a play whose next sequence does
// not put them there, so a line that misses its player breaks the build
// instead of the animation.

#include "store/data1.h"
#include "store/undo_log.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace tactivo::samples {

// The painted courts the samples use, and where their lines lie.
namespace court {
// Half court, net at the top: our side of the net seen from behind the end line.
constexpr int kHalf = 4;
constexpr int kHalfNetY = 88, kHalfAttackY = 155, kHalfEndY = 290;
constexpr int kHalfLeft = 43, kHalfRight = 243;
// Full court, net across the middle; our team plays on the bottom half.
constexpr int kFull = 5;
constexpr int kFullTopEndY = 36, kFullTopAttackY = 131, kFullNetY = 180, kFullAttackY = 227, kFullEndY = 324;
constexpr int kFullLeft = 72, kFullRight = 216;
// The target: where the setter takes the pass, a metre off the net and right
// of the middle, and the ball there.
constexpr QPoint kTarget{172, 108};
constexpr QPoint kTargetBall{172, 97};
} // namespace court

// A play's header as the play-info window fills it.
struct PlayHeader {
    QString category;
    QString name;
    QString type;  // "Play" or "Drill"
    QStringList intro;
    QString subcategory;
    int players = 6;
    int balls = 1;
    int age = 12;
    int quality = 4;
    QString duration;
};

// A sequence text in a few marks a coach would type: "# " starts a bold
// heading, "- " a bullet, "_" (with a closing "_") an italic coaching cue; other
// lines are plain paragraphs. Inside a line, *word* is bold.
using Notes = QStringList;

class PlayDrawer {
public:
    explicit PlayDrawer(TData1& data);

    void begin(const PlayHeader& header, int courtNumber);

    // Symbols are placed by their centre. A player is known by its type and
    // label number; `label` (at most three characters) replaces the number shown.
    void player(const QString& type, int number, QPoint centre, const QString& label = {});
    void offence(int number, QPoint centre, const QString& label = {}) { player("Circle", number, centre, label); }
    // The other team: circles in the defence colour, with room for a label.
    void defence(int number, QPoint centre, const QString& label = {}) { player("Dcircle", number, centre, label); }
    void cone(QPoint centre);
    // Balls are numbered from 0 in the order they are dropped.
    void ball(QPoint centre);
    // A filled target zone (an ellipse) between two corners, in every sequence from here on.
    void zone(QPoint a, QPoint b, int colour);

    // Lines start at the symbol they move and pass through the given points; the
    // last point is where the symbol stands in the next sequence.
    void run(const QString& type, int number, const std::vector<QPoint>& path, bool curved = false);
    void run(int number, const std::vector<QPoint>& path, bool curved = false) { run("Circle", number, path, curved); }
    void runDefence(int number, const std::vector<QPoint>& path, bool curved = false)
    {
        run("Dcircle", number, path, curved);
    }
    // A dashed line: the ball in the air (a pass or a set).
    void pass(const std::vector<QPoint>& path, bool curved = true, int ballNumber = 0);
    // A wavy line: the player runs with the ball in the hands; the ball keeps its
    // place beside the player.
    void carry(int number, const std::vector<QPoint>& path, int ballNumber = 0);
    // A double line: a hit or a serve.
    void attack(const std::vector<QPoint>& path, int ballNumber = 0);
    // A line that only shows a direction (a block's reach, a seam) and moves nothing.
    void mark(QPoint from, QPoint to);

    void notes(const Notes& lines);

    // Adds the next sequence, every symbol moved to the end of its line.
    void next();

    // The play is complete; false (after saying why) when a sequence went wrong.
    bool finish();

    const QString& category() const { return header_.category; }
    const QString& name() const { return header_.name; }

private:
    int drawing() const;
    void addLine(const QString& code, const std::vector<QPoint>& points, bool curved, int arrow);
    QPoint& spot(const QString& key);
    // Where a line that moves the symbol at `from` towards `towards` starts: at
    // the symbol's rim, as a coach draws it, well inside the reach of the rule
    // that finds the symbol a line moves.
    static QPoint rim(QPoint from, QPoint towards, double radius);
    void check();
    struct Zone {
        QPoint a, b;
        int colour;
    };
    void addZone(const Zone& zone);

    TData1& data_;
    UndoLog undo_;
    PlayHeader header_;
    int sequence_ = 0;
    bool ok_ = true;
    int balls_ = 0;
    std::vector<Zone> zones_;
    // Where each symbol (type/number, or "Ball/n") stands in the current sequence.
    std::map<QString, QPoint> where_;
    std::map<QString, QPoint> moves_;
};

} // namespace tactivo::samples

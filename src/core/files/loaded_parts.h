#pragma once
// Rules a part read from a file without its own values follows.

#include <QHash>
#include <QSet>
#include <QString>

#include <set>
#include <utility>
#include <vector>

namespace tactivo {

struct PartRow;

// The tag of a part read without one, for a reader that adds a play's parts
// in order, sequence by sequence: the tag of the same symbol (type, letter
// case aside, and graphic) in the previous sequence not yet used in this
// drawing, so the motion between sequences can follow it; else a new tag.
// It keeps what the rule looks at, so a play's tags cost time in proportion
// to its parts rather than to their square.
class TagInheritance {
public:
    // The parts that follow belong to the next sequence's drawing.
    void startDrawing();
    // The tag `part` (the next part of this drawing) gets.
    int tagFor(const PartRow& part);
    // A part as added to the drawing, with its tag.
    void added(const PartRow& part);

private:
    using Symbol = std::pair<QString, int>;  // type (letter case folded), Graphicnr
    struct Tags {
        std::vector<int> tags;  // in part order
        size_t next = 0;        // those before are used in this drawing
    };
    int newTag();

    QHash<Symbol, Tags> previous_, current_;
    QSet<int> used_;  // tags of this drawing
    int max_ = 0;
    std::set<int> all_;  // every tag, for a play that reached the largest one
    int freeFrom_ = 1;
};

} // namespace tactivo

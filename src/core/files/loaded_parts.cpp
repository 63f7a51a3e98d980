#include "loaded_parts.h"

#include "../store/play_rows.h"

#include <algorithm>
#include <limits>

namespace tactivo {

void TagInheritance::startDrawing()
{
    // The first drawing has no previous one: its map stays empty.
    previous_ = std::move(current_);
    current_.clear();
    used_.clear();
}

int TagInheritance::tagFor(const PartRow& part)
{
    auto it = previous_.find({part.Type.toCaseFolded(), part.Graphicnr});
    if (it != previous_.end()) {
        Tags& t = *it;
        while (t.next < t.tags.size() && used_.contains(t.tags[t.next]))
            ++t.next;
        if (t.next < t.tags.size())
            return t.tags[t.next];
    }
    return newTag();
}

int TagInheritance::newTag()
{
    if (max_ < std::numeric_limits<int>::max())
        return max_ + 1;
    // A file can carry the largest tag there is; the next tag is then the
    // smallest positive one still free (tags are only ever added, so the
    // search goes on from where it stopped).
    while (all_.count(freeFrom_))
        ++freeFrom_;
    return freeFrom_;
}

void TagInheritance::added(const PartRow& part)
{
    current_[{part.Type.toCaseFolded(), part.Graphicnr}].tags.push_back(part.tagnr);
    used_.insert(part.tagnr);
    max_ = std::max(max_, part.tagnr);
    all_.insert(part.tagnr);
}

} // namespace tactivo

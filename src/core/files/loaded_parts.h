#pragma once
// Rules a part read from a file without its own values follows.

namespace tactivo {

class TData1;
struct PartRow;

// The tag of the same symbol in the previous sequence (not yet used in this
// drawing), so the motion between sequences can follow it; else a new tag.
int inheritedTag(const TData1& data, int sequence, const PartRow& part);

} // namespace tactivo

#pragma once
// A rotation set: a play of twelve sequences, two for each rotation — the
// serve-receive formation at the serve (marked "receive", legal under both rule
// sets) and the spots right after the serve (setter at the target, hitters at
// their approach, libero in) — so the animation shows every switch. The coach
// then edits it like any play.

#include "formations.h"

namespace tactivo {

class TData1;

struct RotationSetRequest {
    QString category;
    QString play;
    RotationSheet sheet;
    Reception reception = Reception::FivePassers;
    int court = 1;  // a painted court with a net
};

struct RotationSetResult {
    bool ok = false;
    QString error;
};

// Why the request cannot be built (lineup, libero, system, court), or an empty text.
QString rotationSetProblem(const RotationSetRequest& request);

// Makes the loaded play the rotation set and gives the play table its header
// and sheet; the caller writes the play file.
RotationSetResult BuildRotationSet(TData1& data, const RotationSetRequest& request);

} // namespace tactivo

#pragma once
// The plays of the sample playbook, drawn a group at a time. Every function
// draws its plays one after the other and hands each one, complete, to `keep`.

#include "play_drawer.h"

#include <functional>

namespace tactivo::samples {

using KeepPlay = std::function<void(PlayDrawer&)>;

void drawServeReceivePlays(PlayDrawer& draw, const KeepPlay& keep);
void drawAttackPlays(PlayDrawer& draw, const KeepPlay& keep);
void drawDefencePlays(PlayDrawer& draw, const KeepPlay& keep);
void drawDrills(PlayDrawer& draw, const KeepPlay& keep);

} // namespace tactivo::samples

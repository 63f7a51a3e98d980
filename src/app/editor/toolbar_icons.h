#pragma once
// Small pictures for the text toolbar, painted so that they look the same on
// every desktop, with or without an icon theme.

#include <QIcon>

namespace tactivo {

enum class ToolbarIcon { AlignLeft, Center, AlignRight, Bullets, Copy, Paste };

QIcon toolbarIcon(ToolbarIcon kind);

} // namespace tactivo

#pragma once
// One picture with every court and every symbol variant, for review by eye.

#include <QImage>

namespace tactivo::cli {

QImage paintContactSheet();

} // namespace tactivo::cli

#pragma once

#include <QImage>

namespace orv {

// The control's 32 × 32 icon, drawn rather than stored: a red round lamp in a
// grey bezel with a white highlight, on a transparent background.
QImage DrawAboutIcon();

}  // namespace orv

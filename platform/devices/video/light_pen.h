// Where the light pen is held against the screen: 0-1 across and down the displayed
// picture, whatever the mode.
#pragma once

namespace pc {

struct LightPenSpot {
  double x = 0, y = 0;
};

}  // namespace pc

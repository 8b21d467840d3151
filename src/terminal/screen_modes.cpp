#include "terminal/screen_modes.h"

#include <iterator>

namespace glacialis {

std::string ScreenModesOn() {
  std::string out;
  for (const ModeChange& change : kScreenModes) out += change.apply;
  return out;
}

std::string ScreenModesOff() {
  std::string out;
  for (auto it = std::rbegin(kScreenModes); it != std::rend(kScreenModes); ++it) out += it->undo;
  return out;
}

}  // namespace glacialis

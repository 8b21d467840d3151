// Moves of the terminal's cursor, planned to the fewest bytes. Control
// sequences are those of ECMA-48 as xterm implements them (xterm's "Control
// Sequences" document): CUP, CHA, VPA, CUU/CUD/CUF/CUB.
#pragma once

#include <cstdint>
#include <string>

#include "terminal/display.h"

namespace glacialis {

// A move of the terminal's cursor: the cheapest of an absolute move (CUP) and
// a vertical step (line feeds, CUD, CUU, VPA) followed by a horizontal one
// (CR, CHA, CUF, CUB, backspaces, rewriting cells already shown). `cost` is
// the number of bytes AppendMove writes for it.
enum class Vertical : std::uint8_t { kNone, kLineFeeds, kDown, kUp, kAbsolute };
enum class Horizontal : std::uint8_t {
  kNone,
  kReturn,
  kAbsolute,
  kForward,
  kBack,
  kBackspaces,
  kThrough,
  kReturnForward,
  kReturnThrough,
};
struct MovePlan {
  int row = 0;
  int col = 0;
  bool absolute = true;
  Vertical vertical = Vertical::kNone;
  Horizontal horizontal = Horizontal::kNone;
  int cost = 0;
};
// Pre: 1 <= row <= 25, 1 <= col <= 80.
MovePlan PlanMove(const Display& d, int row, int col);
void AppendMove(Display& d, const MovePlan& plan, std::string& out);
// The cheapest move to (row, col), or nothing where the cursor already is:
// inline, as the renderer asks it for every cell it writes.
inline void MoveTo(Display& d, int row, int col, std::string& out) {
  if (d.row == row && d.col == col) return;
  AppendMove(d, PlanMove(d, row, col), out);
}

}  // namespace glacialis

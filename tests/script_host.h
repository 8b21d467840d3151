// A host made of a script: keys given in advance for the blocking flow, and
// a record of every frame, bell and end the core hands it.
#pragma once

#include <string>
#include <vector>

#include "calc/calculator.h"

namespace glacialis {

struct ScriptHost {
  std::vector<KeyPress> keys;  // what nextKey hands out, in order; then the end of input
  std::size_t nextKeyIndex = 0;
  int frames = 0;     // calls of present
  int dirtyRows = 0;  // rows written since the frame before, in the last frame
  int bells = 0;
  int bellsSinceFrame = 0;
  bool ended = false;
  int status = -1;
  std::string message;
  std::string events;  // one letter each, in order: F frame, B bell, K key taken, E end
};

Host MakeHost(ScriptHost& script);

// The calculator on a script host, started and ready for keys.
struct ScriptedCalculator {
  ScriptHost script;
  Calculator calc;
  ScriptedCalculator() { StartCalculator(calc, MakeHost(script)); }
  // Feeds keys one at a time, as an event-driven host does; returns the
  // bells they rang.
  int Press(const std::vector<KeyPress>& keys, int times = 1);
  // Leaves the title screen.
  void ToMainScreen() { Press({CharKey('x')}); }
  const Screen& screen() const { return calc.con.screen; }
  CalcState& state() { return calc.state; }
};

// The glyphs of `len` cells from (row, col).
std::string TextAt(const Screen& screen, int row, int col, int len);

}  // namespace glacialis

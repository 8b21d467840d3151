#include "script_host.h"

namespace glacialis {

namespace {

ScriptHost& Of(void* context) { return *static_cast<ScriptHost*>(context); }

void Present(void* context, const Screen& screen) {
  ScriptHost& s = Of(context);
  ++s.frames;
  s.dirtyRows = 0;
  for (int r = 0; r < kScreenRows; ++r) {
    if (screen.dirtyFirst[r] <= screen.dirtyLast[r]) ++s.dirtyRows;
  }
  s.bellsSinceFrame = 0;
  s.events += 'F';
}

void Bell(void* context, const Screen&) {
  ScriptHost& s = Of(context);
  ++s.bells;
  ++s.bellsSinceFrame;
  s.events += 'B';
}

bool NextKey(void* context, const Screen&, KeyPress& key) {
  ScriptHost& s = Of(context);
  if (s.nextKeyIndex == s.keys.size()) return false;
  key = s.keys[s.nextKeyIndex++];
  s.events += 'K';
  return true;
}

void End(void* context, const Screen&, int status, std::string_view message) {
  ScriptHost& s = Of(context);
  s.ended = true;
  s.status = status;
  s.message = std::string(message);
  s.events += 'E';
}

constexpr HostFunctions kScriptHost = {
    .present = Present, .bell = Bell, .nextKey = NextKey, .end = End};

}  // namespace

Host MakeHost(ScriptHost& script) { return Host{.functions = &kScriptHost, .context = &script}; }

int ScriptedCalculator::Press(const std::vector<KeyPress>& keys, int times) {
  const int before = script.bells;
  for (int i = 0; i < times; ++i) {
    for (KeyPress k : keys) CalculatorKey(calc, k);
  }
  return script.bells - before;
}

std::string TextAt(const Screen& screen, int row, int col, int len) {
  std::string s;
  for (int c = col; c < col + len; ++c)
    s.push_back(static_cast<char>(screen.cells[row - 1][c - 1].code));
  return s;
}

}  // namespace glacialis

#include "session.h"

#include <algorithm>

namespace glacialis {

namespace {

constexpr KeyPress kUp = ExtendedKey(72);
constexpr KeyPress kDown = ExtendedKey(80);
constexpr KeyPress kRight = ExtendedKey(77);
constexpr KeyPress kLeft = ExtendedKey(75);

}  // namespace

// clang-format off
const KeyForm kKeyForms[] = {
  // The arrows: xterm normal and application mode, Shift (still the arrow),
  // rxvt-unicode's Shift forms, PuTTY's and screen's.
  {"\x1b[A", kUp}, {"\x1b[B", kDown}, {"\x1b[C", kRight}, {"\x1b[D", kLeft},
  {"\x1bOA", kUp}, {"\x1bOB", kDown}, {"\x1bOC", kRight}, {"\x1bOD", kLeft},
  {"\x1b[1;2A", kUp}, {"\x1b[1;2B", kDown}, {"\x1b[1;2C", kRight}, {"\x1b[1;2D", kLeft},
  {"\x1b[a", kUp}, {"\x1b[b", kDown}, {"\x1b[c", kRight}, {"\x1b[d", kLeft},
  {"T", CharKey('T')}, {"t", CharKey('t')}, {"W", CharKey('W')}, {"w", CharKey('w')},
  // Keys the program answers with the bell.
  {"\x1b[1;5A", ExtendedKey(141)}, {"\x1bOd", ExtendedKey(115)}, {"\x1b\x1b[A", ExtendedKey(152)},
  {"\x1bOP", ExtendedKey(59)}, {"\x1b[11~", ExtendedKey(59)}, {"\x1b[[A", ExtendedKey(59)},
  {"\x1bO2Q", ExtendedKey(85)}, {"\x1b[24~", ExtendedKey(134)}, {"\x1b[2$", ExtendedKey(82)},
  {"\x1b[H", ExtendedKey(71)}, {"\x1b[4~", ExtendedKey(79)}, {"\x1b[3;5~", ExtendedKey(147)},
  {"\x1b[Z", ExtendedKey(15)}, {"\x1bx", ExtendedKey(45)}, {"\x1bt", ExtendedKey(20)},
  {"\x1b[99~", ExtendedKey(255)}, {"\x1b[?5;7x", ExtendedKey(255)}, {"\x1b[1;2;3;4H", ExtendedKey(255)},
  {"H", CharKey('H')}, {"K", CharKey('K')}, {"M", CharKey('M')}, {"P", CharKey('P')},
  {"\x03", CharKey(3)}, {"\x1a", CharKey(26)}, {"\x1c", CharKey(28)}, {"\x13", CharKey(19)},
  {"\x11", CharKey(17)}, {"\r", CharKey(13)}, {"\x7f", CharKey(8)}, {" ", CharKey(' ')},
  {"\xc3\xa9", CharKey(130)}, {"\xe2\x82\xac", CharKey('?')}, {"7", CharKey('7')},
  // More of each terminal's forms: Linux console and PuTTY, rxvt, Konsole,
  // kitty, tmux and screen, macOS Terminal's Alt, xterm's modified keys.
  {"\x1b[[E", ExtendedKey(63)}, {"\x1b[G", ExtendedKey(76)}, {"\x1b[1~", ExtendedKey(71)},
  {"\x1b[7~", ExtendedKey(71)}, {"\x1b[8~", ExtendedKey(79)}, {"\x1b[5^", ExtendedKey(132)},
  {"\x1b[6@", ExtendedKey(118)}, {"\x1bO5S", ExtendedKey(97)}, {"\x1b[9;5u", ExtendedKey(148)},
  {"\x1b[1;3B", ExtendedKey(160)}, {"\x1b[1;5D", ExtendedKey(115)}, {"\x1b[5;5~", ExtendedKey(132)},
  {"\x1b[25~", ExtendedKey(86)}, {"\x1b[34~", ExtendedKey(93)}, {"\x1bOa", ExtendedKey(141)},
  {"\x1b[15;2~", ExtendedKey(88)}, {"\x1b[1;2P", ExtendedKey(84)}, {"\x1b\x1bOD", ExtendedKey(155)},
  {"\x1b" "1", ExtendedKey(120)}, {"\x1b\r", ExtendedKey(28)}, {"\x1b\x7f", ExtendedKey(14)},
  {"\x08", CharKey(8)}, {"\t", CharKey(9)}, {"\x1b[E", ExtendedKey(76)},
};
// clang-format on
const std::size_t kKeyFormCount = std::size(kKeyForms);

bool Session::Start(const PtyOptions& options) {
  if (!StartProgram(p, options)) return false;
  return ShowsModel();
}

bool Session::ToMainScreen(const std::string& titleKey) {
  Send(p, titleKey);
  model.ToMainScreen();
  return ShowsModel();
}

bool Session::Key(const std::string& bytes, KeyPress press) {
  Send(p, bytes);
  model.Press({press});
  if (model.script.ended) return false;
  return ShowsModel();
}

bool Session::ShowsModel(std::chrono::milliseconds timeout) {
  return PumpUntil(
      p, [this] { return p.vt.bells == bells() && VtDiff(p.vt, model.screen()).empty(); }, timeout);
}

}  // namespace glacialis

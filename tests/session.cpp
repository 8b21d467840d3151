#include "session.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "key_sequences.h"

namespace glacialis {

namespace {

// clang-format off
// Beside every extended key of the decoder's table: keys that give one
// character, and sequences no key sends (the bell, and never an arrow).
const KeyForm kOtherForms[] = {
  {"T", CharKey('T')}, {"t", CharKey('t')}, {"W", CharKey('W')}, {"w", CharKey('w')},
  {"\x1b[99~", ExtendedKey(255)}, {"\x1b[?5;7x", ExtendedKey(255)}, {"\x1b[1;2;3;4H", ExtendedKey(255)},
  {"H", CharKey('H')}, {"K", CharKey('K')}, {"M", CharKey('M')}, {"P", CharKey('P')},
  {"\x03", CharKey(3)}, {"\x1a", CharKey(26)}, {"\x1c", CharKey(28)}, {"\x13", CharKey(19)},
  {"\x11", CharKey(17)}, {"\r", CharKey(13)}, {"\x7f", CharKey(8)}, {" ", CharKey(' ')},
  {"\xc3\xa9", CharKey(130)}, {"\xe2\x82\xac", CharKey('?')}, {"7", CharKey('7')},
  {"\x08", CharKey(8)}, {"\t", CharKey(9)},
};
// clang-format on

// ESC O and ESC [ are keys only once the wait has passed: sent among others
// they would begin the next one's sequence.
bool CompleteOnlyAfterTheWait(const char* bytes) {
  return std::string_view(bytes) == "\x1bO" || std::string_view(bytes) == "\x1b[";
}

}  // namespace

const std::vector<KeyForm>& KeyForms() {
  static const std::vector<KeyForm> forms = [] {
    std::vector<KeyForm> all;
    for (std::size_t g = 0; g < kKeySequenceGroupCount; ++g) {
      for (const KeySequence& k : kKeySequenceGroups[g].keys) {
        if (!CompleteOnlyAfterTheWait(k.bytes)) all.push_back({k.bytes, ExtendedKey(k.code)});
      }
    }
    all.insert(all.end(), std::begin(kOtherForms), std::end(kOtherForms));
    return all;
  }();
  return forms;
}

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

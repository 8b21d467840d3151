// The keyboard, bell and end operations, on whatever host the console has.
#include "console/console.h"

namespace glacialis {

namespace {

// False at the end of the input, or where the host cannot wait for a key.
bool NextKey(Console& con, KeyPress& key) {
  if (con.ended || con.host.functions->nextKey == nullptr) return false;
  return con.host.functions->nextKey(con.host.context, con.screen, key);
}

void End(Console& con, int status, std::string_view message) {
  if (con.ended) return;
  con.ended = true;
  con.status = status;
  con.host.functions->end(con.host.context, con.screen, status, message);
}

}  // namespace

void Present(Console& con) {
  con.host.functions->present(con.host.context, con.screen);
  MarkScreenClean(con.screen);
}

KeyPress PollKey(Console& con) {
  KeyPress key;
  if (!NextKey(con, key)) {
    EndProgram(con);
    return KeyPress{};
  }
  return key;
}

KeyPress WaitKey(Console& con) {
  KeyPress key;
  if (!NextKey(con, key)) {
    EndWithError(con, kInputPastEnd, 255);
    return KeyPress{};
  }
  return CharKey(key.codes[0]);
}

void Beep(Console& con) { con.host.functions->bell(con.host.context, con.screen); }

void EndProgram(Console& con) { End(con, 0, {}); }

void EndWithError(Console& con, std::string_view message, int status) { End(con, status, message); }

}  // namespace glacialis

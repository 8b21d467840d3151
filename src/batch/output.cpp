/*
 * Appends answer bytes and messages to separate buffers, keeping their relative order.
 */
#include "batch/output.h"

#include <cstring>

namespace glacialis {

void Emit(OrderedOutput& out, std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(Room(out, bytes.size()), bytes.data(), bytes.size());
  out.used += bytes.size();
}

void Say(OrderedOutput& out, std::string_view message) {
  // Before the append, so the mark holds the message's start.
  out.marks.emplace_back(out.used, out.messages.size());
  out.messages.append(message);
}

}  // namespace glacialis

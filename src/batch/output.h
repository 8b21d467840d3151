// The batch filter's output: the answers and the messages in the order of
// their lines, so that a terminal or a file that takes both shows each
// message in its place. The answers are bytes for standard output, written
// in place at their end; each message is marked where it stands among
// them. The caller drains both and clears them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glacialis {

struct OrderedOutput {
  // The answers: the first `used` bytes of `bytes`.
  std::vector<char> bytes;
  std::size_t used = 0;
  std::string messages;  // for standard error
  // Where each message stands: the answers' length and the messages' when
  // it came.
  std::vector<std::pair<std::size_t, std::size_t>> marks;
};

// Room for `n` more bytes at the end of the answers: written there, then
// counted with Wrote. The buffer grows (and so is zeroed) only when it must.
inline char* Room(OrderedOutput& out, std::size_t n) {
  if (out.bytes.size() - out.used < n) out.bytes.resize(2 * (out.used + n));
  return out.bytes.data() + out.used;
}
inline void Wrote(OrderedOutput& out, const char* end) {
  out.used = static_cast<std::size_t>(end - out.bytes.data());
}
void Emit(OrderedOutput& out, std::string_view bytes);
// A message, after the answers so far.
void Say(OrderedOutput& out, std::string_view message);

inline std::string_view Answers(const OrderedOutput& out) { return {out.bytes.data(), out.used}; }
// The answers and the messages so far, each message after the answers
// before it: `answers` (false ends the drain) and `message` are called in
// that order.
template <typename Answers, typename Message>
void Drain(const OrderedOutput& out, const Answers& answers, const Message& message) {
  const std::string_view bytes(out.bytes.data(), out.used);
  std::size_t written = 0;
  for (std::size_t k = 0; k < out.marks.size(); ++k) {
    const auto [at, from] = out.marks[k];
    const std::size_t to = k + 1 < out.marks.size() ? out.marks[k + 1].second : out.messages.size();
    if (at > written && !answers(bytes.substr(written, at - written))) return;
    written = at > written ? at : written;
    message(std::string_view(out.messages).substr(from, to - from));
  }
  if (written < bytes.size()) (void)answers(bytes.substr(written));
}
inline void Clear(OrderedOutput& out) {
  out.used = 0;
  out.messages.clear();
  out.marks.clear();
}

}  // namespace glacialis

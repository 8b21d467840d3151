// libFuzzer target for the key decoder: any bytes, with idle waits between
// them, must give only well-formed presses, never an Esc from inside a
// sequence, and leave the decoder in its ground state after a long wait.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "terminal/key_decoder.h"

using namespace glacialis;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Takes every press the last step produced; `escAllowed` when that step was
// the wait that ends a lone Esc.
void Drain(KeyDecoder& dec, bool escAllowed, int& taken) {
  KeyPress k;
  while (TakeKey(dec, k)) {
    ++taken;
    Check(k.length == 1 || k.length == 2);
    if (k.length == 2) Check(k.codes[0] == 0);
    if (k.length == 1) Check(k.codes[0] != 0);
    if (k.length == 1 && k.codes[0] == kKeyEsc) Check(escAllowed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  KeyDecoder dec =
      NewKeyDecoder(in.PickValueInArray({GlyphMode::kUtf8, GlyphMode::kLatin1, GlyphMode::kAscii}));
  while (in.remaining_bytes() > 0) {
    int taken = 0;
    if (in.ConsumeProbability<float>() < 0.1F) {
      // After ESC the wait is kEscWait; only then may a wait give Esc (or,
      // after ESC ESC, Alt+Esc, which is not Esc).
      const bool loneEsc = DecoderWait(dec) == kEscWait;
      const auto idle = std::chrono::milliseconds{in.ConsumeIntegralInRange<int>(0, 200)};
      const bool longEnough = idle >= DecoderWait(dec);
      DecodeIdle(dec, idle);
      Drain(dec, loneEsc && longEnough, taken);
      if (longEnough) Check(DecoderWait(dec) == std::chrono::milliseconds{0});
    } else {
      DecodeByte(dec, in.ConsumeIntegral<std::uint8_t>());
      Drain(dec, false, taken);
    }
    Check(taken <= 2);
  }
  int taken = 0;
  DecodeIdle(dec, kSequenceWait);
  Drain(dec, true, taken);
  Check(DecoderWait(dec) == std::chrono::milliseconds{0});
  return 0;
}

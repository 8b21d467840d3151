#include "batch/memo.h"

#include <cstdlib>

namespace glacialis {

namespace {

// The memo keeps readings of at most one decimal whose tenths fit: a
// temperature of at most 204.7 degrees either way, a wind of at most
// 409.5, every reading the indexes take.
constexpr std::uint64_t kTemperatureTenths = 2048;
constexpr std::uint64_t kWindTenths = 4096;

// An answer packed into 32 bits: the wind chill (every answer's fits 16
// bits), freezing, the risk, its "sooner" and the 2001 index's warm
// reading.
std::uint32_t Packed(const ChillAnswer& a) {
  return static_cast<std::uint16_t>(a.chill) | (a.freezing ? 1U << 16 : 0) |
         static_cast<std::uint32_t>(a.risk.risk) << 17 | (a.risk.sooner ? 1U << 20 : 0) |
         (a.warm ? 1U << 21 : 0);
}

ChillAnswer Unpacked(std::uint32_t packed) {
  ChillAnswer a;
  a.chill = static_cast<std::int16_t>(packed & 0xFFFF);
  a.freezing = (packed & 1U << 16) != 0;
  a.risk.risk = static_cast<Risk>(packed >> 17 & 7);
  a.risk.sooner = (packed & 1U << 20) != 0;
  a.warm = (packed & 1U << 21) != 0;
  return a;
}

// A decimal of at most one decimal in tenths; false for any other.
bool TenthsOf(const Decimal& d, std::uint64_t limit, std::uint64_t& tenths) {
  if (!d.small || d.fraction.size() > 1) return false;
  tenths = d.fraction.empty() ? d.digits * 10 : d.digits;
  return tenths < limit;
}

}  // namespace

void AnswerMemo::Free::operator()(Slot* table) const { std::free(table); }

MemoPlace MemoPlaceOf(AnswerMemo& memo, const ReadingText& text) {
  std::uint64_t t = 0;
  std::uint64_t w = 0;
  if (!TenthsOf(text.temperature, kTemperatureTenths, t) || text.wind.negative ||
      !TenthsOf(text.wind, kWindTenths, w)) {
    return {};
  }
  // -0.0 is 0: the same reading, and the same key.
  const std::uint64_t sign = text.temperature.negative && t != 0 ? 1 : 0;
  const auto units =
      static_cast<std::uint64_t>(text.tempUnit) * 4 + static_cast<std::uint64_t>(text.windUnit);
  // Bit 31 set: no key is 0, the mark of an empty slot.
  const auto key = static_cast<std::uint32_t>(1U << 31 | units << 24 | sign << 23 | t << 12 | w);
  if (memo.slots == nullptr) {
    // The system's zero pages (calloc) until a slot is used.
    memo.slots.reset(static_cast<AnswerMemo::Slot*>(
        std::calloc(std::size_t{1} << kMemoSlotBits, sizeof(AnswerMemo::Slot))));
    if (memo.slots == nullptr) return {};  // no memory for it: every answer worked out
  }
  // The slots of one temperature's whole winds lie side by side, 64 of
  // them, and the temperatures of a file's readings in tenths (within
  // 204.8 degrees of one another) each have slots of their own: the
  // readings a file meets share few slots and few cache lines. The
  // wind's tenth, its hundreds of tenths and the units move the place by
  // numbers prime to the slots' count.
  constexpr std::uint64_t kGroups = std::uint64_t{1} << (kMemoSlotBits - 6);
  const std::uint64_t wholes = w / 10;
  const std::uint64_t group = ((sign != 0 ? kTemperatureTenths - t : kTemperatureTenths + t) +
                               (w % 10) * 613 + (wholes >> 6) * 1031 + units * 307) &
                              (kGroups - 1);
  return {&memo.slots[group << 6 | (wholes & 63)], key};
}

bool Recall(const MemoPlace& place, ChillAnswer& answer) {
  if (place.slot == nullptr || place.slot->key != place.key) return false;
  answer = Unpacked(place.slot->answer);
  return true;
}

void Keep(const MemoPlace& place, const ChillAnswer& answer) {
  if (place.slot == nullptr) return;
  place.slot->key = place.key;
  place.slot->answer = Packed(answer);
}

}  // namespace glacialis

// The batch filter's one memo of answers: the answers of readings in tenths
// met so far, so that a reading met again (most of a station's year) costs
// no formula. A fixed table of the most recent answer for each slot, its
// size the same whatever the input: the memory is bounded by it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "arith/answer.h"
#include "reading/reading_text.h"

namespace glacialis {

// 2^17 slots of 8 bytes: 1 MiB, taken as the slots are used. Environment
// Canada's stations meet a few tens of thousands of readings in tenths a
// year.
inline constexpr int kMemoSlotBits = 17;

struct AnswerMemo {
  struct Slot {
    std::uint32_t key;  // 0 for none yet
    std::uint32_t answer;
  };
  struct Free {
    void operator()(Slot* slots) const;
  };
  std::unique_ptr<Slot[], Free> slots;
};

// Where a reading's answer is kept: its slot and its key, or no slot for a
// reading the memo does not keep (more than one decimal, beyond its
// numbers, a negative wind).
struct MemoPlace {
  AnswerMemo::Slot* slot = nullptr;
  std::uint32_t key = 0;
};
MemoPlace MemoPlaceOf(AnswerMemo& memo, const ReadingText& text);
// The answer kept there, if it is this reading's; false otherwise.
bool Recall(const MemoPlace& place, ChillAnswer& answer);
// The reading's answer kept (an answer shown, not a range error).
void Keep(const MemoPlace& place, const ChillAnswer& answer);

}  // namespace glacialis

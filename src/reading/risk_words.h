// The risk bands' words: each band's name, as the answers' records give it
// and as the sentences say it (translated), and its clause after the name.
#pragma once

#include <iterator>
#include <string_view>

#include "arith/risk.h"
#include "words/mark.h"

namespace glacialis {

struct RiskWords {
  std::string_view name;     // as the answers name it
  std::string_view meaning;  // the sentence's clause after the band's name
};

// By Risk (ORDER).
// clang-format off
inline constexpr RiskWords kRiskWords[] = {
  {"",              ""},
  {N_("low"),       ""},
  {N_("moderate"),  N_("hypothermia on long exposure")},
  {N_("high"),      N_("skin can freeze in 10 to 30 minutes")},
  {N_("very high"), N_("skin can freeze in 5 to 10 minutes")},
  {N_("severe"),    N_("skin can freeze in 2 to 5 minutes")},
  {N_("extreme"),   N_("skin can freeze in under 2 minutes")},
};
// clang-format on
static_assert(std::size(kRiskWords) == std::size(kRiskBands), "words for every band");

constexpr const RiskWords& WordsOf(Risk risk) { return kRiskWords[static_cast<int>(risk)]; }

}  // namespace glacialis

// The library's C face: the answers of the arithmetic's room (AnswerOfValues,
// the one maker of a reading's answer, and WindChills, which answers many
// as it does), the risk bands' words of the
// reading's room in the catalogue's languages. Nothing here computes a
// wind chill or holds a word of its own.
#define GLACIALIS_BUILDING
#include "glacialis.h"

#include <cmath>
#include <limits>

#include "arith/answer.h"
#include "arith/chill_array.h"
#include "reading/risk_words.h"
#include "words/words.h"

namespace {

using glacialis::ChillAnswer;
using glacialis::ChillIndex;
using glacialis::ReadingResult;
using glacialis::SpeedUnit;
using glacialis::TempUnit;

// Turns plain C arguments into the core's types, calls the core, and turns its result into status
// codes and C fields. Units checks the three enumerations first for the single answer, the arrays
// and the limits alike, so the core sees only valid ones. Single readings then pass through
// Answer, while both array functions share the Chills template. The two risk text functions share
// RiskText and need no reading.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The C enumerations as the core's; false for a value that is none.
bool Units(int index, int temperatureUnit, int windUnit, ChillIndex& i, TempUnit& t, SpeedUnit& w) {
  // All three are checked before any output is assigned, so on false the caller's values are
  // untouched.
  if (index != GLACIALIS_SIPLE_PASSEL && index != GLACIALIS_INDEX_2001) return false;
  if (temperatureUnit != GLACIALIS_FAHRENHEIT && temperatureUnit != GLACIALIS_CELSIUS) return false;
  if (windUnit < GLACIALIS_MPH || windUnit > GLACIALIS_KNOTS) return false;
  i = index == GLACIALIS_INDEX_2001 ? ChillIndex::k2001 : ChillIndex::kSiplePassel;
  t = temperatureUnit == GLACIALIS_CELSIUS ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  // The cast relies on SpeedUnit numbering its units as the C constants do; a change of order in
  // either must be made in both.
  w = static_cast<SpeedUnit>(windUnit);
  return true;
}

// A checked reading's status and answer.
int Answer(double temperature, double wind, ChillIndex index, TempUnit t, SpeedUnit w,
           ChillAnswer& a) {
  // A missing value is reported before the core is asked, so NaN never reaches its range checks.
  // In that case the answer is left unset and callers must go by the status.
  if (std::isnan(temperature) || std::isnan(wind)) return GLACIALIS_MISSING;
  a = glacialis::AnswerOfValues(temperature, t, wind, w, index);
  if (a.result == ReadingResult::kTemperatureOutOfRange) return GLACIALIS_TEMPERATURE_OUT_OF_RANGE;
  if (a.result == ReadingResult::kWindOutOfRange) return GLACIALIS_WIND_OUT_OF_RANGE;
  // A warm reading is within the limits but has a status of its own, which makes
  // glacialis_answer_of return before it stores a wind chill.
  return a.warm ? GLACIALIS_NO_WIND_CHILL : GLACIALIS_OK;
}

template <typename Value>
int Chills(std::size_t n, const Value* temperature, const Value* wind, Value* out, int index,
           int temperatureUnit, int windUnit) {
  ChillIndex i{};
  TempUnit t{};
  SpeedUnit w{};
  if (!Units(index, temperatureUnit, windUnit, i, t, w)) return GLACIALIS_INVALID_ARGUMENT;
  // Null arrays are accepted when n is 0, as there is then nothing to read or write.
  if (n > 0 && (temperature == nullptr || wind == nullptr || out == nullptr)) {
    return GLACIALIS_INVALID_ARGUMENT;
  }
  // The core walks its arrays by byte steps, hence the char pointers; a step of one element means
  // the values are packed. The status below tells only that the arguments were valid, not how
  // single readings fared.
  constexpr auto kStep = static_cast<std::ptrdiff_t>(sizeof(Value));
  glacialis::WindChills<Value>(n, reinterpret_cast<const char*>(temperature), kStep,
                               reinterpret_cast<const char*>(wind), kStep,
                               reinterpret_cast<char*>(out), kStep, i, t, w);
  return GLACIALIS_OK;
}

// A band's words, translated; NULL for none.
const char* RiskText(int risk, const char* language, bool meaning) {
  // The range check must come before the cast and lookup, since the risk arrives as any int.
  if (risk <= GLACIALIS_RISK_NONE || risk > GLACIALIS_RISK_EXTREME) return nullptr;
  const glacialis::RiskWords& words = glacialis::WordsOf(static_cast<glacialis::Risk>(risk));
  glacialis::Language l = glacialis::Language::kEnglish;
  // A null language keeps English. The result of the lookup is dropped, so an unknown name is not
  // reported to the caller.
  if (language != nullptr) (void)glacialis::LanguageNamed(language, l);
  // Empty words give an empty string rather than NULL, which callers can thus take to mean that
  // the number names no band.
  const std::string_view english = meaning ? words.meaning : words.name;
  // The catalogue's texts are literals: their views end where a NUL does.
  return english.empty() ? "" : glacialis::Translate(l, english).data();
}

}  // namespace

extern "C" {

const char* glacialis_version(void) { return GLACIALIS_VERSION_TEXT; }

int glacialis_answer_of(double temperature, double wind, int index, int temperature_unit,
                        int wind_unit, glacialis_answer* answer) {
  // The answer is filled with its no-value state before the other checks, so every failure except
  // a null pointer leaves NaN, no risk and minutes of -1.
  if (answer == nullptr) return GLACIALIS_INVALID_ARGUMENT;
  *answer = glacialis_answer{kNoValue, 0, GLACIALIS_RISK_NONE, -1, -1, 0};
  ChillIndex i{};
  TempUnit t{};
  SpeedUnit w{};
  if (!Units(index, temperature_unit, wind_unit, i, t, w)) return GLACIALIS_INVALID_ARGUMENT;
  ChillAnswer a;
  const int status = Answer(temperature, wind, i, t, w, a);
  // Missing, out of range and warm readings all stop here, with the no-value state still in place.
  if (status != GLACIALIS_OK) return status;
  answer->wind_chill = a.chill;
  answer->freezing = a.freezing ? 1 : 0;
  // Only the 2001 index carries a risk and frostbite times; a Siple-Passel answer has its wind
  // chill and freezing flag, with risk none and minutes of -1.
  if (i == ChillIndex::k2001) {
    const glacialis::RiskBand& band = glacialis::BandOf(a.risk.risk);
    answer->risk = static_cast<int>(a.risk.risk);
    answer->frostbite_min = band.fromMinutes;
    answer->frostbite_max = band.toMinutes;
    answer->sooner = a.risk.sooner ? 1 : 0;
  }
  return GLACIALIS_OK;
}

double glacialis_wind_chill(double temperature, double wind, int index, int temperature_unit,
                            int wind_unit) {
  // Left uninitialised because glacialis_answer_of fills it before it can fail. The dropped status
  // shows only as NaN, so a caller who needs the reason must use that function.
  glacialis_answer a;
  (void)glacialis_answer_of(temperature, wind, index, temperature_unit, wind_unit, &a);
  return a.wind_chill;
}

int glacialis_wind_chill_array(size_t n, const double* temperature, const double* wind, double* out,
                               int index, int temperature_unit, int wind_unit) {
  return Chills(n, temperature, wind, out, index, temperature_unit, wind_unit);
}

int glacialis_wind_chill_arrayf(size_t n, const float* temperature, const float* wind, float* out,
                                int index, int temperature_unit, int wind_unit) {
  // The same template as for doubles, with Value deduced as float, so the byte step becomes the
  // size of a float.
  return Chills(n, temperature, wind, out, index, temperature_unit, wind_unit);
}

int glacialis_limits(int index, int temperature_unit, int wind_unit, double* lowest,
                     double* highest, double* wind_highest) {
  ChillIndex i{};
  TempUnit t{};
  SpeedUnit w{};
  if (!Units(index, temperature_unit, wind_unit, i, t, w)) return GLACIALIS_INVALID_ARGUMENT;
  const glacialis::ReadingLimits l = glacialis::LimitsOf(i, t, w);
  // Each limit is optional: a null pointer skips it. With invalid units the function has already
  // returned and none is written.
  if (lowest != nullptr) *lowest = l.lowest;
  if (highest != nullptr) *highest = l.highest;
  if (wind_highest != nullptr) *wind_highest = l.windHighest;
  return GLACIALIS_OK;
}

const char* glacialis_risk_name(int risk, const char* language) {
  return RiskText(risk, language, false);
}

const char* glacialis_risk_meaning(int risk, const char* language) {
  return RiskText(risk, language, true);
}

}  // extern "C"

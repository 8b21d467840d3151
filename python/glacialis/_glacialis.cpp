// The package's extension: one NumPy ufunc of two inputs for each index and
// pair of units (wind chill) and for each pair of units (the 2001 index's
// frostbite risk), each with a float32 and a float64 loop, over the makers
// of answers the program uses (WindChills, which answers each reading as
// AnswerOfValues does); and the risk bands' words from the program's
// catalogue. One ufunc per pair, not the units as
// further inputs: pandas 1.5 refuses a ufunc of four inputs on two Series.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define PY_ARRAY_UNIQUE_SYMBOL glacialis_ARRAY_API
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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

template <ChillIndex I, TempUnit T, SpeedUnit W, typename V>
void ChillLoop(char** args, const npy_intp* dimensions, const npy_intp* steps, void*) {
  glacialis::WindChills<V>(static_cast<std::size_t>(dimensions[0]), args[0], steps[0], args[1],
                           steps[1], args[2], steps[2], I, T, W);
}

// The band of the 2001 index's wind chill: 0 (none) to 6 (extreme), -1
// where the reading has no answer (NaN, out of range); a reading too warm
// has none (0).
template <TempUnit T, SpeedUnit W, typename V>
void RiskLoop(char** args, const npy_intp* dimensions, const npy_intp* steps, void*) {
  const npy_intp n = dimensions[0];
  const char* t = args[0];
  const char* v = args[1];
  char* out = args[2];
  for (npy_intp k = 0; k < n; ++k, t += steps[0], v += steps[1], out += steps[2]) {
    const double tv = *reinterpret_cast<const V*>(t);
    const double vv = *reinterpret_cast<const V*>(v);
    std::int8_t risk = -1;
    if (!std::isnan(tv) && !std::isnan(vv)) {
      const ChillAnswer a = glacialis::AnswerOfValues(tv, T, vv, W, ChillIndex::k2001);
      if (a.result == ReadingResult::kShown) risk = static_cast<std::int8_t>(a.risk.risk);
    }
    *reinterpret_cast<std::int8_t*>(out) = risk;
  }
}

constexpr const char* kTempCodes[] = {"f", "c"};                      // by TempUnit
constexpr const char* kWindCodes[] = {"mph", "kph", "mps", "knots"};  // by SpeedUnit

// The loops of every ufunc, and their types: float32 then float64.
struct Loops {
  PyUFuncGenericFunction functions[2];
};
char chillTypes[] = {NPY_FLOAT, NPY_FLOAT, NPY_FLOAT, NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE};
char riskTypes[] = {NPY_FLOAT, NPY_FLOAT, NPY_INT8, NPY_DOUBLE, NPY_DOUBLE, NPY_INT8};
void* noData[] = {nullptr, nullptr};

template <ChillIndex I, TempUnit T, SpeedUnit W>
constexpr Loops kChill{{ChillLoop<I, T, W, float>, ChillLoop<I, T, W, double>}};
template <TempUnit T, SpeedUnit W>
constexpr Loops kRisk{{RiskLoop<T, W, float>, RiskLoop<T, W, double>}};

// Every ufunc's loops, by index, temperature unit and wind unit.
template <ChillIndex I, TempUnit T>
constexpr Loops kChillByWind[] = {kChill<I, T, SpeedUnit::kMph>, kChill<I, T, SpeedUnit::kKph>,
                                  kChill<I, T, SpeedUnit::kMps>, kChill<I, T, SpeedUnit::kKnots>};
template <TempUnit T>
constexpr Loops kRiskByWind[] = {kRisk<T, SpeedUnit::kMph>, kRisk<T, SpeedUnit::kKph>,
                                 kRisk<T, SpeedUnit::kMps>, kRisk<T, SpeedUnit::kKnots>};
constexpr const Loops* kChillLoops[2][2] = {
    {kChillByWind<ChillIndex::kSiplePassel, TempUnit::kFahrenheit>,
     kChillByWind<ChillIndex::kSiplePassel, TempUnit::kCelsius>},
    {kChillByWind<ChillIndex::k2001, TempUnit::kFahrenheit>,
     kChillByWind<ChillIndex::k2001, TempUnit::kCelsius>}};
constexpr const Loops* kRiskLoops[2] = {kRiskByWind<TempUnit::kFahrenheit>,
                                        kRiskByWind<TempUnit::kCelsius>};

// The ufuncs keep pointers to their loops and names for the process's
// life: these live as long.
PyUFuncGenericFunction chillFunctions[2][2][4][2];
PyUFuncGenericFunction riskFunctions[2][4][2];
std::string names[2 * 2 * 4 + 2 * 4];

const char* kChillDoc =
    "wind chill of (temperature, wind): whole degrees in the temperature's unit, NaN where "
    "there is none (too warm, out of range, NaN in); see glacialis.wind_chill";
const char* kRiskDoc =
    "frostbite risk band of the 2001 index for (temperature, wind): 0 (none) to 6 "
    "(extreme), -1 where the reading has no answer; see glacialis.frostbite_risk";

PyObject* RiskText(PyObject* args, bool meaning) {
  int risk = 0;
  const char* language = "en";
  if (!PyArg_ParseTuple(args, "i|s", &risk, &language)) return nullptr;
  if (risk < 0 || risk > static_cast<int>(glacialis::Risk::kExtreme)) {
    PyErr_SetString(PyExc_ValueError, "a risk band is 0 to 6");
    return nullptr;
  }
  glacialis::Language l = glacialis::Language::kEnglish;
  (void)glacialis::LanguageNamed(language, l);
  const glacialis::RiskWords& w = glacialis::WordsOf(static_cast<glacialis::Risk>(risk));
  const std::string_view english = meaning ? w.meaning : w.name;
  const std::string_view text = english.empty() ? english : glacialis::Translate(l, english);
  return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* RiskName(PyObject*, PyObject* args) { return RiskText(args, false); }
PyObject* RiskMeaning(PyObject*, PyObject* args) { return RiskText(args, true); }

PyObject* Limits(PyObject*, PyObject* args) {
  int index = 0, tu = 0, su = 0;
  if (!PyArg_ParseTuple(args, "iii", &index, &tu, &su)) return nullptr;
  if (index < 0 || index > 1 || tu < 0 || tu > 1 || su < 0 || su > 3) {
    PyErr_SetString(PyExc_ValueError, "no such index or unit");
    return nullptr;
  }
  const glacialis::ReadingLimits l = glacialis::LimitsOf(
      static_cast<ChillIndex>(index), static_cast<TempUnit>(tu), static_cast<SpeedUnit>(su));
  return Py_BuildValue("(ddd)", l.lowest, l.highest, l.windHighest);
}

PyMethodDef kMethods[] = {
    {"risk_name", RiskName, METH_VARARGS, "risk_name(band, language='en'): the band's name"},
    {"risk_meaning", RiskMeaning, METH_VARARGS,
     "risk_meaning(band, language='en'): what the band means for skin"},
    {"limits", Limits, METH_VARARGS,
     "limits(index, temperature_unit, wind_unit): (lowest, highest, wind_highest)"},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef kModule = {PyModuleDef_HEAD_INIT,
                       "_glacialis",
                       "The ufuncs of glacialis and the words of its risk bands.",
                       -1,
                       kMethods,
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr};

// A ufunc into the module under `name`: false with the exception set.
bool AddUfunc(PyObject* module, PyUFuncGenericFunction* functions, char* types, std::string& name,
              const char* doc) {
  PyObject* f = PyUFunc_FromFuncAndData(functions, noData, types, 2, 2, 1, PyUFunc_None,
                                        name.c_str(), doc, 0);
  if (f == nullptr) return false;
  if (PyModule_AddObject(module, name.c_str(), f) == 0) return true;
  Py_DECREF(f);
  return false;
}

}  // namespace

PyMODINIT_FUNC PyInit__glacialis(void) {
  PyObject* module = PyModule_Create(&kModule);
  if (module == nullptr) return nullptr;
  import_array1(nullptr);
  import_umath1(nullptr);
  std::size_t n = 0;
  for (int i = 0; i < 2; ++i) {
    for (int t = 0; t < 2; ++t) {
      for (int w = 0; w < 4; ++w) {
        for (int k = 0; k < 2; ++k) chillFunctions[i][t][w][k] = kChillLoops[i][t][w].functions[k];
        names[n] = std::string("wind_chill_") + (i == 1 ? "2001" : "siple_passel") + "_" +
                   kTempCodes[t] + "_" + kWindCodes[w];
        if (!AddUfunc(module, chillFunctions[i][t][w], chillTypes, names[n++], kChillDoc)) {
          Py_DECREF(module);
          return nullptr;
        }
      }
    }
  }
  for (int t = 0; t < 2; ++t) {
    for (int w = 0; w < 4; ++w) {
      for (int k = 0; k < 2; ++k) riskFunctions[t][w][k] = kRiskLoops[t][w].functions[k];
      names[n] = std::string("frostbite_risk_") + kTempCodes[t] + "_" + kWindCodes[w];
      if (!AddUfunc(module, riskFunctions[t][w], riskTypes, names[n++], kRiskDoc)) {
        Py_DECREF(module);
        return nullptr;
      }
    }
  }
  return module;
}

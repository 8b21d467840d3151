// Micro-benchmarks of the per-key path: the rules, the readout and the
// frame they produce, and the key decoder over a stream of mixed sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calc/calc_state.h"
#include "calc/key_loop.h"
#include "calc/screens.h"
#include "console/console.h"
#include "console/frame.h"

namespace {

// The main screen at its start values, already sent to the terminal.
std::unique_ptr<Console> MainScreen(CalcState& state) {
  auto con = std::make_unique<Console>();
  InitConsole(*con, DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  FrameSpec frame;
  DrawMainScreen(*con, frame, state);
  ShowReadout(*con, state);
  RenderFrame(*con);
  return con;
}

void BM_KeyToFrame(benchmark::State& st) {
  CalcState state;
  auto con = MainScreen(state);
  const KeyPress keys[] = {ExtendedKey(72), ExtendedKey(80), ExtendedKey(77), ExtendedKey(75),
                           CharKey('T'),    CharKey('T'),    CharKey('W'),    CharKey('W')};
  std::size_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : st) {
    con->output.clear();
    HandleKey(*con, state, keys[i++ % std::size(keys)]);
    RenderFrame(*con);
    bytes += con->output.size();
    benchmark::DoNotOptimize(con->output.data());
  }
  st.counters["bytes/key"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyToFrame);

void BM_ShowReadoutAndRender(benchmark::State& st) {
  CalcState state;
  auto con = MainScreen(state);
  for (auto _ : st) {
    state.temperature = state.temperature == 30 ? 31 : 30;
    con->output.clear();
    ShowReadout(*con, state);
    RenderFrame(*con);
    benchmark::DoNotOptimize(con->output.data());
  }
}
BENCHMARK(BM_ShowReadoutAndRender);

void BM_KeyDecoder(benchmark::State& st) {
  const std::string stream =
      "\x1b[A\x1bOB\x1b[1;5C\x1b[D"
      "T"
      "w\x1b[24~\x1bOP\x1b[[A\x1b[2$\x1bx\x7f\xc3\xa9\x1b[200~";
  KeyDecoder dec;
  std::size_t keys = 0;
  for (auto _ : st) {
    for (char c : stream) {
      DecodeByte(dec, static_cast<std::uint8_t>(c));
      KeyPress k;
      while (TakeKey(dec, k)) ++keys;
    }
  }
  benchmark::DoNotOptimize(keys);
  st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(stream.size()));
  st.counters["keys"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyDecoder);

}  // namespace

BENCHMARK_MAIN();

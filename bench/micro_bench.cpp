// Micro-benchmarks of the per-key path: the rules, the readout and the
// frame they produce, and the key decoder over a stream of mixed sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calc/calculator.h"
#include "calc/key_loop.h"
#include "terminal/key_decoder.h"
#include "terminal/render.h"

using namespace glacialis;

namespace {

// A host that renders each frame into a buffer, as the terminal does before
// it writes.
struct RenderHost {
  Display display;
  // The benchmarks clear this before each frame, so its size afterwards is the cost of that frame
  // alone.
  std::string output;
};

// `context` is the address given to StartCalculator and must point to a RenderHost. Its display is
// carried from one frame to the next.
void Render(void* context, const Screen& screen) {
  auto& h = *static_cast<RenderHost*>(context);
  RenderFrame(screen, h.display, h.output);
}
void Bell(void* context, const Screen& screen) {
  Render(context, screen);
  static_cast<RenderHost*>(context)->output.push_back('\a');
}
void End(void*, const Screen&, int, std::string_view) {}
// No function here delivers keys: the benchmarks call CalculatorKey, which is handed its key and
// need not wait for one.
constexpr HostFunctions kRenderHost = {.present = Render, .bell = Bell, .end = End};

// The main screen at its start values, already rendered.
struct MainScreen {
  // The calculator keeps the address of this member, so a MainScreen must not be copied or moved
  // once built; the benchmarks hold it by unique_ptr.
  RenderHost host;
  Calculator calc;
  MainScreen() {
    // The display has to be set up first, because StartCalculator presents the title screen at
    // once through Render.
    InitDisplay(host.display, DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
    StartCalculator(calc, Host{.functions = &kRenderHost, .context = &host});
    CalculatorKey(calc, CharKey('x'));
  }
};

void BM_KeyToFrame(benchmark::State& st) {
  auto m = std::make_unique<MainScreen>();
  // Keys come in opposite pairs, and the index wraps after eight.
  const KeyPress keys[] = {ExtendedKey(72), ExtendedKey(80), ExtendedKey(77), ExtendedKey(75),
                           CharKey('T'),    CharKey('T'),    CharKey('W'),    CharKey('W')};
  std::size_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : st) {
    m->host.output.clear();
    CalculatorKey(m->calc, keys[i++ % std::size(keys)]);
    bytes += m->host.output.size();
    benchmark::DoNotOptimize(m->host.output.data());
  }
  // kAvgIterations divides the sum by the iterations: 800 bytes over 10 keys reads as 80.
  st.counters["bytes/key"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyToFrame);

void BM_ShowReadoutAndRender(benchmark::State& st) {
  auto m = std::make_unique<MainScreen>();
  CalcState& state = m->calc.state;
  for (auto _ : st) {
    // Alternates between two values so that the temperature field differs in every frame.
    // HandleKey is bypassed, leaving only the readout and the rendering in the time.
    state.temperature = state.temperature == 30 ? 31 : 30;
    m->host.output.clear();
    ShowReadout(m->calc.con.screen, state);
    Present(m->calc.con);
    benchmark::DoNotOptimize(m->host.output.data());
  }
}
BENCHMARK(BM_ShowReadoutAndRender);

void BM_KeyDecoder(benchmark::State& st) {
  const std::string stream =
      "\x1b[A\x1bOB\x1b[1;5C\x1b[D"
      "T"
      "w\x1b[24~\x1bOP\x1b[[A\x1b[2$\x1bx\x7f\xc3\xa9\x1b[200~";
  KeyDecoder dec = NewKeyDecoder(GlyphMode::kUtf8);
  std::size_t keys = 0;
  for (auto _ : st) {
    for (char c : stream) {
      // Plain char may be signed; the cast makes the byte C3 arrive as 195 rather than -61.
      DecodeByte(dec, static_cast<std::uint8_t>(c));
      // One byte may complete no press or more than one, so the decoder is emptied after each.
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

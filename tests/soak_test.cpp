// A long random stream of keys in the forms of many terminals: the screen
// must equal the model at every checkpoint and at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "calc/key_loop.h"
#include "session.h"

using namespace glacialis;

namespace {

TEST(Soak, HundredThousandRandomKeysKeepTheScreenEqualToTheModel) {
  constexpr int kKeys = 100000;
  constexpr int kBatch = 100;  // keys written at once, then a checkpoint
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  std::mt19937 rng(2026);
  std::uniform_int_distribution<std::size_t> pick(0, KeyForms().size() - 1);
  const auto start = std::chrono::steady_clock::now();
  for (int sent = 0; sent < kKeys; sent += kBatch) {
    std::string batch;
    for (int i = 0; i < kBatch; ++i) {
      const KeyForm& f = KeyForms()[pick(rng)];
      batch += f.bytes;
      s.ModelKey(f.press);
    }
    Send(s.p, batch);
    ASSERT_TRUE(s.ShowsModel(std::chrono::milliseconds{10000}))
        << "after " << sent + kBatch << " keys\n"
        << s.Diff();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("keys", kKeys);
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("soak: %d keys in %.1f s\n", kKeys, seconds);
  EXPECT_FALSE(s.p.exited);
  EXPECT_EQ(s.p.vt.scrolledOff, 0);
}

}  // namespace

// Every deliverable the installer ships, each loaded in a child process: an idle instance (opened, initialised, its
// default state set, no editor) beside another one adds at most 8 MB to the heap, and the first
// one at most 8 MB beyond the skin's pictures, which the instances of a process share. Two
// products are above that still, and hold to ceilings of their own until they come down:
// Fourbrine's tap rings (eight of 4 s at the rate in use, 8 MB at 44.1 kHz) and Synquell's
// editor, built with the instance (about 17 MB of controls), with its current program's samples,
// loaded before the instance reports itself ready.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <vector>

#include "Deliverables.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/IdleCost.h"

namespace {

using zolt::fxh::Deliverable;

std::vector<Deliverable> shipped_deliverables() {
  std::vector<Deliverable> v;
  for (const Deliverable& d : all_deliverables()) {
    if (d.shipped) v.push_back(d);
  }
  return v;
}

constexpr std::int64_t LIMIT = 8 << 20;

std::int64_t limit_of(const std::string& product) {
  if (product == "Fourbrine") return 14 << 20;
  if (product == "Synquell") return 36 << 20;
  return LIMIT;
}

// The bytes of the skin's pictures, as the bundle holds them.
std::int64_t picture_bytes(const std::string& bundle) {
  std::int64_t n = 0;
  const std::filesystem::path dir = std::filesystem::path(bundle) / "Contents/Resources/apic2";
  if (!std::filesystem::is_directory(dir)) return 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_regular_file()) n += std::int64_t(e.file_size());
  }
  return n;
}

class DeliverableIdle : public ::testing::TestWithParam<Deliverable> {};

TEST_P(DeliverableIdle, AnIdleInstanceAddsAtMost8MB) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  zolt::fxh::Setup setup;
  setup.bundle = d.bundle;
  const zolt::fxh::IdleCost cost = zolt::fxh::measure_idle_cost(form, setup);
  ASSERT_TRUE(cost.measured) << d.bundle;
  const std::int64_t pictures = picture_bytes(d.bundle);
  RecordProperty("load_ms", std::to_string(cost.load_ms));
  RecordProperty("load_allocs", std::to_string(cost.load_allocs));
  RecordProperty("first_bytes", std::to_string(cost.first_bytes));
  RecordProperty("second_bytes", std::to_string(cost.second_bytes));
  RecordProperty("picture_bytes", std::to_string(pictures));
  const std::int64_t limit = limit_of(d.product);
  EXPECT_LE(cost.second_bytes, limit) << d.product << " " << d.form;
  EXPECT_LE(cost.first_bytes, limit + pictures) << d.product << " " << d.form;
}

std::string name_of(const ::testing::TestParamInfo<Deliverable>& info) {
  return info.param.product + "_" + info.param.form;
}

INSTANTIATE_TEST_SUITE_P(Every, DeliverableIdle, ::testing::ValuesIn(shipped_deliverables()), name_of);

}  // namespace

// Every deliverable the installer ships, each loaded in a child process: an idle instance (opened, initialised, its
// default state set, no editor), the first one and another one beside it, adds at most 8 MB to
// the heap. The skin's pictures are read when an editor first draws them, so neither holds
// them. One product is above that still, and holds to a ceiling of its own until it comes down:
// Synquell's editor, built with the instance (about 17 MB of controls), with its current
// program's samples, loaded before the instance reports itself ready.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Deliverables.h"
#include "support/EditorShots.h"
#include "support/InChild.h"
#include "support/TempHome.h"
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
  if (product == "Synquell") return 36 << 20;
  return LIMIT;
}

class DeliverableIdle : public ::testing::TestWithParam<Deliverable> {};

TEST_P(DeliverableIdle, AnIdleInstanceAddsAtMost8MB) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  zolt::fxh::Setup setup;
  setup.bundle = d.bundle;
  const zolt::fxh::IdleCost cost = zolt::fxh::measure_idle_cost(form, setup);
  ASSERT_TRUE(cost.measured) << d.bundle;
  RecordProperty("load_ms", std::to_string(cost.load_ms));
  RecordProperty("load_allocs", std::to_string(cost.load_allocs));
  RecordProperty("first_bytes", std::to_string(cost.first_bytes));
  RecordProperty("second_bytes", std::to_string(cost.second_bytes));
  const std::int64_t limit = limit_of(d.product);
  EXPECT_LE(cost.second_bytes, limit) << d.product << " " << d.form;
  EXPECT_LE(cost.first_bytes, limit) << d.product << " " << d.form;
}

// The skin's pixels are read when an editor first draws them and serve every instance of the
// process: the first instance's editor opened, closed and opened again, and a second
// instance's editor opened beside it, each show the whole skin as the first opening did.
TEST_P(DeliverableIdle, EditorsOpenedAgainAndBesideTheFirstShowTheSameSkin) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  zolt::fxh::Setup setup;
  setup.bundle = d.bundle;
  const std::string dir = zolt::test::make_temp_dir("idleshots");
  const std::string out = zolt::test::in_child([&]() -> std::string {
    std::string err;
    zolt::fxh::IdleInstance first;
    zolt::fxh::IdleInstance second;
    if (!first.open(form, setup, err) || !second.open(form, setup, err)) return "open: " + err;
    {
      zolt::host::Editor editor;
      if (!first.open_editor(editor, form, err) || !editor.write_png(dir + "/first.png", err)) return "first: " + err;
    }
    zolt::host::Editor again;
    if (!first.open_editor(again, form, err) || !again.write_png(dir + "/again.png", err)) return "again: " + err;
    zolt::host::Editor beside;
    if (!second.open_editor(beside, form, err) || !beside.write_png(dir + "/beside.png", err)) return "beside: " + err;
    return "ok";
  });
  ASSERT_EQ(out, "ok") << d.bundle;
  const zolt::test::Shot first = zolt::test::read_shot(dir + "/first.png");
  ASSERT_GT(first.w * first.h, 0);
  std::set<std::uint32_t> colours(first.px.begin(), first.px.end());
  EXPECT_GT(colours.size(), 200u) << "a real face, not a flat fill";
  // Exactly the same green and blue: Grindace's display fades in by the time since it was
  // first shown, in its red alone, so the later shots differ there by a few levels.
  for (const char* name : {"again.png", "beside.png"}) {
    const zolt::test::Shot other = zolt::test::read_shot(dir + "/" + name);
    ASSERT_EQ(other.w * 100000 + other.h, first.w * 100000 + first.h) << name;
    long changed = 0;
    for (std::size_t i = 0; i < first.px.size(); ++i) changed += ((first.px[i] ^ other.px[i]) & 0x00FFFF) != 0;
    EXPECT_EQ(changed, 0) << name;
  }
}

std::string name_of(const ::testing::TestParamInfo<Deliverable>& info) {
  return info.param.product + "_" + info.param.form;
}

INSTANTIATE_TEST_SUITE_P(Every, DeliverableIdle, ::testing::ValuesIn(shipped_deliverables()), name_of);

}  // namespace

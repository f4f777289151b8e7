// Every deliverable's factory programs changed by the host's program call, each to every other:
// no peak in the 50 ms after a change more than 6 dB above the louder program's steady peak.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "DeliverableCases.h"
#include "support/effect/ProgramChangeChecks.h"

namespace {

// Products with a known fault on this path, to be mended in the product: their cases are
// skipped, naming it. Delete the line once the product is mended.
const std::map<std::string, std::string>& known_faults() {
  static const std::map<std::string, std::string> known = {
  };
  return known;
}

class ProgramChanges : public testing::TestWithParam<zolt::fxh::Deliverable> {};

}  // namespace

TEST_P(ProgramChanges, NoChangePeaksMoreThan6dBAboveTheLouderProgram) {
  const zolt::fxh::Deliverable& d = GetParam();
  if (d.form == "au") GTEST_SKIP() << "the Audio Unit adapter lists no factory presets: a host has no program call";
  if (const auto k = known_faults().find(d.product); k != known_faults().end()) GTEST_SKIP() << k->second;
  auto world = zolt::fxh::make_world(zolt::fxh::Form::VST2);
  zolt::fxh::Setup setup{.bundle = d.bundle, .rate = 44100, .instrument = d.product == "Synquell"};
  std::string err;
  ASSERT_TRUE(world->open(setup, err)) << err;
  zolt::fxh::ProgramChangeOptions options;
  options.notes = d.product == "Synquell";
  const zolt::fxh::ProgramChanges r = zolt::fxh::run_program_changes(*world, options);
  zolt::fxh::expect_program_changes_within(r, 6.0);
  std::printf("%s: %d programs, %zu changes\n", d.label.c_str(), r.nbr_programs, r.changes.size());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ProgramChanges, testing::ValuesIn(all_deliverables()), case_name);

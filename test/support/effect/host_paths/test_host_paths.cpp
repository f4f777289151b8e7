// The host's paths on every effect deliverable: each Audio Unit and VST 2 bundle of every
// edition of the seven effects (and the synthesizer's VST 2 where a path applies to it).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"
#include "support/effect/HostPathChecks.h"

using zolt::fxh::Form;

namespace {

struct Deliverable {
  const char* name;
  Form form;
  const char* bundle;
  bool effect = true;  // false: an instrument, which takes no input
};

const Deliverable DELIVERABLES[] = {
    {"Clawmere_AU", Form::AU, BUNDLE_Clawmere},
    {"Clawmere_AU_2", Form::AU, BUNDLE_Clawmere_2},
    {"Clawmere_VST_2", Form::VST2, BUNDLE_Clawmere_2_vst},
    {"Driftling_AU", Form::AU, BUNDLE_Driftling},
    {"Fourbrine_AU", Form::AU, BUNDLE_Fourbrine},
    {"Fourbrine_VST", Form::VST2, BUNDLE_Fourbrine_vst},
    {"Fourbrine_AU_2", Form::AU, BUNDLE_Fourbrine_2},
    {"Fourbrine_VST_2", Form::VST2, BUNDLE_Fourbrine_2_vst},
    {"Gaspwell_AU", Form::AU, BUNDLE_Gaspwell},
    {"Gaspwell_VST", Form::VST2, BUNDLE_Gaspwell_vst},
    {"Grindace_AU", Form::AU, BUNDLE_Grindace},
    {"Grindace_VST", Form::VST2, BUNDLE_Grindace_vst},
    {"Sanguel_AU", Form::AU, BUNDLE_Sanguel},
    {"Sanguel_AU_2", Form::AU, BUNDLE_Sanguel_2},
    {"Sanguel_VST", Form::VST2, BUNDLE_Sanguel_vst},
    {"Tapfellows_AU", Form::AU, BUNDLE_Tapfellows},
    {"Tapfellows_VST", Form::VST2, BUNDLE_Tapfellows_vst},
    {"Tapfellows_AU_2", Form::AU, BUNDLE_Tapfellows_2},
    {"Tapfellows_VST_2", Form::VST2, BUNDLE_Tapfellows_2_vst},
    {"Synquell_VST", Form::VST2, BUNDLE_Synquell_std_vst, false},
    {"Synquell_AU", Form::AU, BUNDLE_Synquell, false},
    {"Synquell_AU_std", Form::AU, BUNDLE_Synquell_std, false},
};

std::vector<Deliverable> pick(bool (*keep)(const Deliverable&)) {
  std::vector<Deliverable> list;
  for (const Deliverable& d : DELIVERABLES) {
    if (keep(d)) list.push_back(d);
  }
  return list;
}

void PrintTo(const Deliverable& d, std::ostream* os) { *os << d.name; }

std::string name_of(const testing::TestParamInfo<Deliverable>& info) { return info.param.name; }

zolt::fxh::Setup setup_of(const Deliverable& d, double rate = 44100) { return {.bundle = d.bundle, .rate = rate}; }

// Two editions of a product carry one bundle name and identifier, so one process opens only
// one of them: under CTest each test has a process of its own; run by hand, a test whose
// product this process has opened in its other edition is skipped.
class HostPath : public testing::TestWithParam<Deliverable> {
protected:
  void SetUp() override {
    static std::map<std::string, std::string> edition_of;  // product: the edition opened
    const std::string name = GetParam().name;
    const std::string product = name.substr(0, name.find('_'));
    const bool second = name.find("_std") != std::string::npos ||
                        (name.size() > 2 && name.compare(name.size() - 2, 2, "_2") == 0);
    const std::string edition = second ? "2" : "1";
    const auto [it, fresh] = edition_of.emplace(product, edition);
    if (!fresh && it->second != edition) GTEST_SKIP() << "this process opened " << product << "'s other edition";
  }
};
class EffectHostPath : public HostPath {};
class Vst2HostPath : public HostPath {};
class AUHostPath : public HostPath {};
class InstrumentHostPath : public HostPath {};
class NotesHostPath : public HostPath {};

}  // namespace

TEST_P(EffectHostPath, NonFiniteInputSampleIsForgotten) {
  zolt::fxh::expect_non_finite_input_forgotten(GetParam().form, setup_of(GetParam()));
}

// A mono input is looked at as its one channel: a non-finite sample there is forgotten as well.
TEST_P(EffectHostPath, NonFiniteSampleOfAMonoInputIsForgotten) {
  zolt::fxh::Setup setup = setup_of(GetParam());
  setup.in_chn = 1;
  zolt::fxh::expect_non_finite_input_forgotten(GetParam().form, setup);
}

TEST_P(EffectHostPath, SilenceAfterSoundEndsWithoutSubnormalsOrSlowdown) {
  zolt::fxh::expect_silence_after_sound(GetParam().form, setup_of(GetParam()));
}

TEST_P(EffectHostPath, ResetAt192kHzFitsTheBlock) {
  zolt::fxh::Setup setup = setup_of(GetParam(), 192000);
  setup.max_block = 64;
  zolt::fxh::expect_quick_reset(GetParam().form, setup);
}

TEST_P(InstrumentHostPath, ResetAt192kHzFitsTheBlock) {
  zolt::fxh::Setup setup = setup_of(GetParam(), 192000);
  setup.max_block = 64;
  setup.instrument = true;
  zolt::fxh::expect_quick_reset(GetParam().form, setup);
}

TEST_P(InstrumentHostPath, SilenceAfterAChordHoldsNoSubnormal) {
  zolt::fxh::expect_instrument_silence_after_sound(GetParam().bundle);
}

TEST_P(AUHostPath, OwnTempoWithoutAHostTempo) { zolt::fxh::expect_own_tempo_without_host_tempo(GetParam().bundle); }

TEST_P(NotesHostPath, ANonFiniteLongBlockKeepsItsNotesInPlace) {
  // Gaspwell plays its combs from notes in MIDI Poly (parameter 1 at 1), feedback 0.9.
  zolt::fxh::expect_non_finite_block_keeps_its_midi(GetParam().bundle, {{1, 1.0f}, {7, 0.9f}});
}

TEST_P(Vst2HostPath, AnyRateAndNoRateRender) { zolt::fxh::expect_any_vst2_rate_renders(GetParam().bundle); }

INSTANTIATE_TEST_SUITE_P(Every, EffectHostPath, testing::ValuesIn(pick([](const Deliverable& d) { return d.effect; })),
                         name_of);
INSTANTIATE_TEST_SUITE_P(Every, Vst2HostPath,
                         testing::ValuesIn(pick([](const Deliverable& d) { return d.form == Form::VST2; })), name_of);
INSTANTIATE_TEST_SUITE_P(Every, InstrumentHostPath,
                         testing::ValuesIn(pick([](const Deliverable& d) { return !d.effect; })), name_of);
// The VST 2 effects that play notes (Synquell takes no input).
INSTANTIATE_TEST_SUITE_P(Every, NotesHostPath, testing::ValuesIn(pick([](const Deliverable& d) {
                           return std::string(d.name) == "Gaspwell_VST";
                         })),
                         name_of);
// The effect Audio Units with a tempo of their own.
INSTANTIATE_TEST_SUITE_P(Every, AUHostPath, testing::ValuesIn(pick([](const Deliverable& d) {
                           return d.effect && d.form == Form::AU && std::string(d.name).rfind("Clawmere", 0) != 0;
                         })),
                         name_of);

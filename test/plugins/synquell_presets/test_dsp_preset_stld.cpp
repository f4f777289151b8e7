/*
 * Checks how the state of a DSP is captured into a program and put back. The fixture registers
 * 1216 counting parameters and three LFOs on a stub DSP and connects a real sample chain to voices
 * that do nothing. Parameters and LFO phases are applied within set_program, while samples are
 * handed over and taken up when the sample DSP next checks its events.
 */
#include "SplTestFiles.h"
#include "rezi/NormalizedParamInterface.h"
#include "../../lib/rezi/mod/StubDsp.h"
#include "rezi/LfoParamBase.h"
#include "rezi/ProgramSlot.h"

#include <cmath>
#include "synquell/FbtDspPresetStLd.h"
#include "synquell/SampleBanker.h"
#include "synquell/SplDsp.h"

#include <gtest/gtest.h>

namespace {

class PhaseLfo : public rezi::LfoParamBase {
public:
  float phase = 0;
  void set_phase(float p) override { phase = p; }
  float get_cur_phase() const override { return phase; }
};

// Counts how often the DSP applies a value change.
class CountedParam : public rezi::ParamReserved {
public:
  int set_count = 0;

protected:
  void do_set_val() override { ++set_count; }
};

// Discards sample data; the tests look at the banker to see what is active.
class NoVoices : public SplVoiceOscInterface {
protected:
  void do_set_osc_sample_data(int, const SampleLoadObj&) override {}
  void do_clear_osc_sample_data(int) override {}
};

class DspStLd : public ::testing::Test {
protected:
  DspStLd() : stld(dsp, nullptr, nullptr, spl_dsp) {
    for (int i = 0; i < 1216; ++i) {
      // The shared pointer passed to the DSP owns the parameter. The vector keeps a bare pointer
      // for the counters, valid as long as the DSP holds it.
      auto* p = new CountedParam;
      params.push_back(p);
      dsp.register_param(rezi::PluginInternal::ParamSPtr(p), -1);
    }
    for (auto& l : lfos) {
      dsp.register_lfo(l);
    }
    stld.set_author_name("Init author");
  }

  // Members are built in this order: the chain needs the voices, the two references need the
  // chain, and stld needs both dsp and spl_dsp. Moving stld up would hand it an unbound reference.
  rezi::test::StubDsp dsp;
  std::vector<CountedParam*> params;
  PhaseLfo lfos[3];
  NoVoices voices;
  spl_test::SplChain chain{voices};
  SampleBanker& banker = chain.banker;
  SplDsp& spl_dsp = chain.spl_dsp;
  FbtDspPresetStLd stld;
};

}  // namespace

TEST_F(DspStLd, ARoundTripKeepsTheStateAndTouchesOnlyChangedParameters) {
  for (int i = 0; i < 1216; ++i) {
    params[std::size_t(i)]->set_val_norm(float(i % 7) / 7.0f);
  }
  lfos[1].phase = 0.3f;
  rezi::ProgramSlot slot;
  stld.get_program(slot);
  FbtPreset p;
  FbtPresetCodec codec;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(slot, p), 0);
  char author[64];
  p.get_auth_name(author, 64);
  EXPECT_STREQ(author, "Init author");
  EXPECT_FALSE(p.get_spl_set(0).is_active());

  // Setting the values above already raised the counters, so they start again from zero.
  for (auto* q : params) {
    q->set_count = 0;
  }
  lfos[1].phase = 0.9f;
  ASSERT_EQ(stld.set_program(slot), 0);
  for (auto* q : params) {
    ASSERT_EQ(q->set_count, 0);
  }
  // Phases are stored as 16-bit fractions: 0.3 * 65536 = 19660.8 is cut to 19660, which reads back
  // as about 0.299988.
  EXPECT_EQ(lfos[1].phase, float(std::floor(0.3f * 65536) / 65536));

  // Parameter 77 was 0, as 77 is a multiple of 7, so 0.5 is a real change and the only one in the
  // program.
  slot.set_param(77, 0.5f);
  ASSERT_EQ(stld.set_program(slot), 0);
  EXPECT_EQ(params[77]->set_count, 1);
  EXPECT_EQ(params[78]->set_count, 0);
  EXPECT_EQ(params[77]->get_val_norm(), 0.5f);

  // Restoring drops the author name, and programs captured afterwards carry an empty one.
  stld.restore();
  stld.get_program(slot);
  ASSERT_EQ(codec.program_slot_to_fbt_preset(slot, p), 0);
  p.get_auth_name(author, 64);
  EXPECT_STREQ(author, "");
}

TEST_F(DspStLd, SamplesOfAProgramWaitForTheAudioBlockAndDamagedProgramsAreRefused) {
  FbtPreset p;
  FbtPresetSampleSet s;
  s.set_activity(true);
  s.set_id(4242);
  s.set_name("a^/b.wav");
  p.set_spl_set(1, s);
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(p, slot);
  ASSERT_EQ(stld.set_program(slot), 0);
  EXPECT_FALSE(banker.is_osc_active(1));
  spl_dsp.check_events();  // the audio block takes the program's samples
  EXPECT_TRUE(banker.is_osc_active(1));
  EXPECT_FALSE(banker.is_osc_active(0));
  EXPECT_EQ(banker.get_sample_id(1), 4242);
  rezi::ProgramSlot back;
  stld.get_program(back);
  FbtPreset got;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(back, got), 0);
  EXPECT_TRUE(got.get_spl_set(1).is_active());
  EXPECT_EQ(got.get_spl_set(1).get_id(), 4242);
  EXPECT_STREQ(got.get_spl_set(1).use_name(), "a^/b.wav");
  EXPECT_FALSE(got.get_spl_set(0).is_active());

  rezi::ProgramSlot broken = slot;
  // Ten bytes cannot hold even the first chunk, which takes 12. The refusal must come before any
  // parameter is written, which the changed value of parameter 3 shows.
  broken.set_extra_byte_size(10);
  broken.set_param(3, 0.25f);
  EXPECT_NE(stld.set_program(broken), 0);
  EXPECT_NE(params[3]->get_val_norm(), 0.25f);
}

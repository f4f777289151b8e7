#include <gtest/gtest.h>

#include "AUTestFixture.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/TimeUnit.h"
#include "test_product/TesttoneBkg.h"

using autest::Unit;

TEST(AUBridges, PropertiesAndTimeInfo) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  rezi::HostDspInterface& dsp_host = *u.dsp().get_host();
  rezi::HostGuiInterface& gui_host = *u.gui().get_host();
  EXPECT_EQ(dsp_host.get_property("can_tempo"), 1.0);
  EXPECT_EQ(dsp_host.get_property("Can_Tempo"), 0.0);
  EXPECT_EQ(gui_host.get_property("can_tempo"), 0.0);
  EXPECT_EQ(gui_host.get_string_property("interface_standard"), "Audio Unit");
  EXPECT_EQ(gui_host.get_string_property("interface_info"), "");
  u.set_tempo(133);
  rezi::TimeInfo asked;
  asked._tempo_flag = true;
  dsp_host.get_time_info(asked);
  EXPECT_FALSE(asked._no_info_flag);
  EXPECT_EQ(asked._tempo, 133.0);
  rezi::TimeInfo not_asked;
  dsp_host.get_time_info(not_asked);
  EXPECT_TRUE(not_asked._no_info_flag);
  EXPECT_EQ(dsp_host.use_param_reorder(), &u.impl().use_param_reorder());
  // Callbacks without a beat-and-tempo call: the host gives no tempo, and the product's own
  // tempo controls are used.
  HostCallbackInfo none{};
  ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &none, sizeof(none)), 0);
  EXPECT_EQ(dsp_host.get_property("can_tempo"), 0.0);
}

TEST(AUBridges, ConnectionTestsFollowTheLastBlock) {
  struct Case {
    UInt32 channels;
    bool out0, out1;
  };
  for (const Case& c : {Case{2, true, true}, Case{1, true, false}}) {
    Unit u;
    ASSERT_EQ(u.init(44100, c.channels), 0);
    // Before any block, as the formats and the initialisation left the counts.
    {
      rezi::HostDspInterface& host = *u.dsp().get_host();
      EXPECT_EQ(host.is_output_connected(0, 1), c.out1) << c.channels;
      EXPECT_EQ(host.get_second_channels(0), c.out1 ? rezi::HostDspInterface::SECOND_OUT : 0u) << c.channels;
    }
    std::vector<std::vector<float>> out;
    ASSERT_EQ(u.render(64, 64, out), 0);
    rezi::HostDspInterface& host = *u.dsp().get_host();
    EXPECT_EQ(host.is_output_connected(0, 0), c.out0) << c.channels;
    EXPECT_EQ(host.is_output_connected(0, 1), c.out1) << c.channels;
    EXPECT_FALSE(host.is_input_connected(0, 0));
    // The second channels asked together answer what the two looks do.
    const unsigned looks = (host.is_input_connected(0, 1) ? rezi::HostDspInterface::SECOND_IN : 0u) |
                           (host.is_output_connected(0, 1) ? rezi::HostDspInterface::SECOND_OUT : 0u);
    EXPECT_EQ(host.get_second_channels(0), looks) << c.channels;
    EXPECT_EQ(host.get_second_channels(0), c.out1 ? rezi::HostDspInterface::SECOND_OUT : 0u) << c.channels;
  }
}

// The second channels asked together answer what the two looks do after a block of each count
// of input and output channels.
TEST(AUBridges, SecondChannelsAskedTogetherFollowTheLastBlock) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  rezi::HostDspInterface& host = *u.dsp().get_host();
  constexpr UInt32 frames = 16;
  std::vector<std::vector<float>> data(4, std::vector<float>(frames, 0.25f));
  auto make_list = [&](std::vector<UInt8>& mem, int n, int first) {
    mem.assign(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer), 0);
    auto* list = reinterpret_cast<AudioBufferList*>(mem.data());
    list->mNumberBuffers = UInt32(n);
    for (int c = 0; c < n; ++c) list->mBuffers[c] = {1, frames * 4, data[std::size_t(first + c)].data()};
    return list;
  };
  for (int in = 0; in <= 2; ++in) {
    for (int out = 1; out <= 2; ++out) {
      std::vector<UInt8> in_mem, out_mem;
      AudioBufferList* in_list = make_list(in_mem, in, 0);
      AudioBufferList* out_list = make_list(out_mem, out, 2);
      ASSERT_TRUE(u.impl().do_com_process(in, out, in > 0 ? in_list : nullptr, *out_list, frames)) << in << out;
      const unsigned looks = (host.is_input_connected(0, 1) ? rezi::HostDspInterface::SECOND_IN : 0u) |
                             (host.is_output_connected(0, 1) ? rezi::HostDspInterface::SECOND_OUT : 0u);
      const unsigned expected = (in == 2 ? rezi::HostDspInterface::SECOND_IN : 0u) |
                                (out == 2 ? rezi::HostDspInterface::SECOND_OUT : 0u);
      EXPECT_EQ(looks, expected) << in << " -> " << out;
      EXPECT_EQ(host.get_second_channels(0), expected) << in << " -> " << out;
    }
  }
}

TEST(AUBridges, BackgroundPassesOnlyWhileStarted) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  auto& bkg = dynamic_cast<TesttoneBkg&>(*u.impl().get_bkg_ptr());
  autest::pump();
  EXPECT_EQ(bkg.get_nbr_passes(), 0);
  u.dsp().get_host()->start_bkg_thread();
  autest::pump();
  autest::pump();
  EXPECT_EQ(bkg.get_nbr_passes(), 2);
  u.dsp().get_host()->stop_bkg_thread();
  autest::pump();
  EXPECT_EQ(bkg.get_nbr_passes(), 2);
}

TEST(AUBridges, HiddenParametersAreServedButNotListedNorNotified) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  u.dsp().set_hide_parameters(true);
  UInt32 size = 99;
  Boolean w = false;
  ASSERT_EQ(AudioUnitGetPropertyInfo(u.au(), kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size, &w), 0);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(AudioUnitSetParameter(u.au(), 2, kAudioUnitScope_Global, 0, 0.75f, 0), 0);
  float v = 0;
  ASSERT_EQ(AudioUnitGetParameter(u.au(), 2, kAudioUnitScope_Global, 0, &v), 0);
  EXPECT_FLOAT_EQ(v, 0.75f);
  u.gui().get_host()->set_param(1, 0.2f, 200);
  EXPECT_TRUE(u.heard().empty());
}

TEST(AUBridges, RestoreLeavesARecentlyMorphedParameterToTheDspOnly) {
  zolt_test_clock_set(uint64_t(2000) * 1000000000ull);
  Unit u;
  ASSERT_EQ(u.init(), 0);
  rezi::ProgramSlot slot;
  slot.set_nbr_param(4);
  for (int i = 0; i < 4; ++i) slot.set_param(i, 0.1f * float(i + 1));
  slot.set_name("Restored");
  ASSERT_TRUE(u.impl().reserve_param(2, 180));  // morphing, just now
  const std::size_t gui_before = u.gui().use_changes().size();
  u.impl().set_program_pi_and_host(slot, 140, true, true);
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(2).get_val_norm(), 0.3f);  // the DSP takes every value
  EXPECT_EQ(u.dsp().get_program_name(), "Restored");
  std::vector<int> gui_indices;
  for (std::size_t k = gui_before; k < u.gui().use_changes().size(); ++k) gui_indices.push_back(u.gui().use_changes()[k].index);
  EXPECT_EQ(gui_indices, (std::vector<int>{0, 1, 3}));
  for (const autest::Heard& h : u.heard()) EXPECT_NE(h.id, 2u);
  // The granted ones are free again; the refused one keeps its owner.
  EXPECT_TRUE(u.impl().is_param_free(0, 99));
  EXPECT_FALSE(u.impl().is_param_free(2, 99));
  zolt_test_clock_release();
}

// The connections the DSP reads follow each change of the adapter's counts: the stream formats
// (output mono and stereo, the input's none), a reinitialisation, and the counts of each block,
// which the DSP sees at that block. Between blocks the looks (as an editor asks) answer the last
// change.
TEST(AUBridges, TheDspSeesEachChangeOfTheCountsAtTheNextBlock) {
  using H = rezi::HostDspInterface;
  constexpr unsigned IN0 = 4u, OUT0 = 8u;
  Unit u;
  ASSERT_EQ(u.init(44100, 1), 0);
  TesttoneDsp& dsp = u.dsp();
  dsp._watch_connections = true;
  H& host = *dsp.get_host();
  auto looks = [&] {
    return host.get_second_channels(0) | (host.is_input_connected(0, 0) ? IN0 : 0u) |
           (host.is_output_connected(0, 0) ? OUT0 : 0u);
  };
  // Each look agrees with the one asked of the adapter's own counts.
  auto agree = [&](const char* what) {
    for (int c = 0; c <= 1; ++c) {
      EXPECT_EQ(host.is_input_connected(0, c), u.impl().is_input_connected(c)) << what << " input " << c;
      EXPECT_EQ(host.is_output_connected(0, c), u.impl().is_output_connected(c)) << what << " output " << c;
    }
  };
  EXPECT_EQ(looks(), OUT0);
  agree("mono output");
  constexpr UInt32 frames = 16;
  std::vector<std::vector<float>> data(4, std::vector<float>(frames, 0.25f));
  auto block = [&](int in, int out) {
    std::vector<UInt8> in_mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
    std::vector<UInt8> out_mem(in_mem.size());
    auto* in_list = reinterpret_cast<AudioBufferList*>(in_mem.data());
    auto* out_list = reinterpret_cast<AudioBufferList*>(out_mem.data());
    in_list->mNumberBuffers = UInt32(in);
    out_list->mNumberBuffers = UInt32(out);
    for (int c = 0; c < in; ++c) in_list->mBuffers[c] = {1, frames * 4, data[std::size_t(c)].data()};
    for (int c = 0; c < out; ++c) out_list->mBuffers[c] = {1, frames * 4, data[std::size_t(2 + c)].data()};
    return u.impl().do_com_process(in, out, in > 0 ? in_list : nullptr, *out_list, frames);
  };
  struct Step {
    const char* what;
    AudioUnitScope scope;  // a stream format in this scope, or a block where 0
    int in, out;           // the format's channels (out) or the block's counts
    unsigned seen;         // what the DSP and the looks see after it
  };
  const Step steps[] = {
      {"stereo output format", kAudioUnitScope_Output, 0, 2, OUT0 | H::SECOND_OUT},
      {"mono output format", kAudioUnitScope_Output, 0, 1, OUT0},
      {"stereo in and out block", 0, 2, 2, IN0 | OUT0 | H::SECOND_IN | H::SECOND_OUT},
      {"no input format", kAudioUnitScope_Input, 0, 0, OUT0 | H::SECOND_OUT},
      {"mono in, stereo out block", 0, 1, 2, IN0 | OUT0 | H::SECOND_OUT},
      {"stereo in, mono out block", 0, 2, 1, IN0 | OUT0 | H::SECOND_IN},
      {"mono in and out block", 0, 1, 1, IN0 | OUT0},
      {"stereo output format again", kAudioUnitScope_Output, 0, 2, IN0 | OUT0 | H::SECOND_OUT},
      {"no input block", 0, 0, 2, OUT0 | H::SECOND_OUT},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.scope != 0) {
      const CAStreamBasicDescription f(44100, UInt32(s.out), false);
      ASSERT_EQ(u.impl().ChangeStreamFormat(s.scope, 0, f, f), 0);
    } else {
      dsp._seen_connections = ~0u;
      ASSERT_TRUE(block(s.in, s.out));
      EXPECT_EQ(dsp._seen_connections, s.seen);
    }
    EXPECT_EQ(looks(), s.seen);
    agree(s.what);
  }
  // Formats set while uninitialised, a block of other counts, and the reinitialisation: the
  // looks answer as the adapter's counts do.
  AudioUnitUninitialize(u.au());
  const CAStreamBasicDescription mono(44100, 1, false);
  ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &mono, sizeof(mono)), 0);
  EXPECT_EQ(looks(), OUT0);
  block(0, 2);
  EXPECT_EQ(looks(), OUT0 | H::SECOND_OUT);
  ASSERT_EQ(AudioUnitInitialize(u.au()), 0);
  agree("reinitialised");
}

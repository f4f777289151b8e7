// The instrument's DSP object without a host: its parameters, tempo, indices and the silence
// it renders before init; the mixing table and the buffer check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "archi/CpuId.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "rezi/HPInterfaces.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/TimeUnit.h"
#include "synquell/CpuMeter.h"
#include "synquell/CpuOpt.h"
#include "synquell/FBTessalyDsp.h"

// init_parameters returns 0 on success, and only then are indices 0 to 1215 valid. Lookups outside
// that range must throw rather than read past the list.
TEST(FBTessalyDsp, ParametersAndHostIndices) {
  FBTessalyDsp dsp;
  EXPECT_THROW(dsp.get_param_ref(0), std::out_of_range);  // nothing registered yet
  ASSERT_EQ(dsp.init_parameters(false), 0);
  EXPECT_EQ(dsp.get_nbr_param(), 1216);
  char name[64];
  dsp.get_param_ref(0).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "Tempo");
  // The last valid index only has to answer without a throw; its name is not compared.
  dsp.get_param_ref(1215).get_name(name, sizeof(name));
  // 1216 is the first index past the end, and the int minimum catches a bounds check that negates
  // or offsets the index.
  for (int bad : {-1, 1216, 5000, std::numeric_limits<int>::min()}) {
    EXPECT_THROW(dsp.get_param_ref(bad), std::out_of_range) << bad;
  }
  // These three messages have no expectation of their own: they pass when nothing throws or
  // crashes.
  dsp.send_scalar_msg(100, 0.5f);                        // below the LFO messages: ignored
  dsp.send_scalar_msg(1216 + 100000, 0.5f);              // no such LFO
  dsp.send_scalar_msg(1216, std::nanf(""));              // not a phase
  EXPECT_EQ(dsp.get_property("no such"), 0);
  EXPECT_EQ(dsp.get_string_property("no such"), "");
  EXPECT_EQ(dsp.get_string_property("plugin_name"), "Synquell");
  EXPECT_DOUBLE_EQ(dsp.get_property("plugin_version"), 1.32);
}

// A host tempo is doubled or halved until it lies in 60 to 240, both ends included. So 480 halves
// once to 240 and stays, while 500 goes through 250 to 125.
TEST(FBTessalyDsp, HostTempoIsFoldedAndUnusableTemposKeepThePreviousOne) {
  FBTessalyDsp dsp;
  dsp.set_tempo(100);  // before the parameters exist: nothing happens
  ASSERT_EQ(dsp.init_parameters(true), 0);
  const struct {
    float host;
    // 0 marks a case whose exact result is not pinned, only its range.
    double internal;
  } cases[] = {{30, 60}, {480, 240}, {241, 120.5}, {500, 125}, {250, 125}, {1e-30f, 0}, {120, 120}};
  for (const auto& c : cases) {
    dsp.set_tempo(c.host);
    if (c.internal > 0) {
      EXPECT_DOUBLE_EQ(dsp.get_time_unit().get_tempo(), c.internal) << c.host;
    } else {
      EXPECT_GE(dsp.get_time_unit().get_tempo(), 60.0) << c.host;  // a tiny tempo folds up
      EXPECT_LE(dsp.get_time_unit().get_tempo(), 240.0) << c.host;
    }
  }
  // A known tempo inside the range, unlike the 120 the loop ended on, so each rejected value below
  // must leave exactly 90 behind.
  dsp.set_tempo(90);
  for (float bad : {0.0f, -5.0f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::nanf("")}) {
    dsp.set_tempo(bad);
    EXPECT_DOUBLE_EQ(dsp.get_time_unit().get_tempo(), 90.0) << bad;
  }
}

TEST(FBTessalyDsp, WithoutInitItRendersSilenceAndRefusesStates) {
  FBTessalyDsp dsp;
  // Filled with 0.5 so that the zeros checked below prove the buffer was overwritten, not merely
  // left alone.
  std::vector<float> l(300, 0.5f), r(300, 0.5f);
  float* out[2] = {l.data(), r.data()};
  // A note sent before init must be tolerated and must not sound.
  dsp.do_send_midi_note_on(0, 60, 60, 0, 1, true);
  dsp.do_process_replacing(out, nullptr, 300, false);
  for (float x : l) ASSERT_EQ(x, 0.0f);
  // The state size is known without init, so the buffer is large enough and the nonzero results
  // below are refusals, not a matter of space.
  std::vector<std::uint8_t> buf(std::size_t(dsp.get_object_size()));
  EXPECT_NE(dsp.write_to_memory(buf.data()), 0);
  EXPECT_NE(dsp.read_from_memory(buf.data(), std::int64_t(buf.size())), 0);
  // Pins the state size in bytes; a change to the saved layout shows up here.
  EXPECT_EQ(dsp.get_object_size(), 282524);
}

namespace {

// The editor's side of the hidden-parameter bus: keeps what it is told.
class SeenHiddenParams : public rezi::HPGuiMgrInterface {
public:
  // Index and normalized value of each call, in the order received.
  std::vector<std::pair<int, float>> seen;
  void set_param(int index, float norm) override { seen.emplace_back(index, norm); }
  int get_nbr_param() const override { return 0; }
  // The stub owns no parameters, so a lookup through it throws and fails the test.
  rezi::NormalizedParamInterface& use_param_ref(int) override { throw std::out_of_range("none"); }
  const rezi::NormalizedParamInterface& use_param_ref(int) const override { throw std::out_of_range("none"); }
};

}  // namespace

// A program's polyphony reaches the synth and the editor alike, as every hidden change does.
TEST(FBTessalyDsp, AProgramsPolyphonyReachesTheEditorToo) {
  FBTessalyDsp dsp;
  ASSERT_EQ(dsp.init_parameters(false), 0);
  rezi::NormalizedParamInterface& poly = dsp.use_hp_dsp_mgr().use_param_ref(0);
  poly.set_val(5);
  rezi::ProgramSlot five;
  dsp.do_get_program(five);
  // Moves the value away from the stored 5, so loading the program has a real change to make.
  poly.set_val(12);
  SeenHiddenParams gui;
  // Attached only after the edits above, so the list holds just what loading the program sends.
  dsp.use_hp_main_mgr().set_gui_mgr(gui);
  dsp.do_set_program(five);
  EXPECT_DOUBLE_EQ(poly.get_val(), 5.0);
  ASSERT_EQ(gui.seen.size(), 1u);
  EXPECT_EQ(gui.seen[0].first, 0);
  EXPECT_FLOAT_EQ(gui.seen[0].second, poly.normalize_val(5));
  // Detaches the stub before it goes out of scope; it is destroyed before dsp, which was declared
  // first.
  dsp.use_hp_main_mgr().clear_gui_mgr();
}

TEST(CpuOpt, EveryRoutineComesFromOneKernelFamily) {
  // Called twice because a repeated setup must leave the table usable.
  CpuOpt::setup();
  CpuOpt::setup();
  ASSERT_TRUE(CpuOpt::is_ready());
  if (archi::CpuId::_instance._sse2_flag) {
    EXPECT_EQ(CpuOpt::copy_2_2, &dsp::BasicMixingSseGccAlign::copy_2_2);
    EXPECT_EQ(CpuOpt::mix_mat_2_2_vlrauto, &dsp::BasicMixingSseGccAlign::mix_mat_2_2_vlrauto);
    EXPECT_EQ(CpuOpt::clear, &dsp::BasicMixingSseGccAlign::clear);
    EXPECT_EQ(CpuOpt::add_cst_1_1, &dsp::BasicMixingSseGccAlign::add_cst_1_1);
  }
  // The setup calls rewrite a shared table of function pointers, so each block of checks holds
  // only until the next setup call.
  CpuOpt::setup_cpp();
  EXPECT_EQ(CpuOpt::copy_2_2, &dsp::BasicMixing::copy_2_2);
  EXPECT_EQ(CpuOpt::scale_1_v, &dsp::BasicMixing::scale_1_v);
  EXPECT_EQ(CpuOpt::mult_ip_1_2, &dsp::BasicMixing::mult_ip_1_2);
  CpuOpt::setup_sse();
  EXPECT_EQ(CpuOpt::fill, &dsp::BasicMixingSseGccAlign::fill);
  EXPECT_EQ(CpuOpt::mix_1_1, &dsp::BasicMixingSseGccAlign::mix_1_1);
  // The routines are really called below, so a machine without SSE2 must go back to the plain C++
  // ones first.
  if (!archi::CpuId::_instance._sse2_flag) CpuOpt::setup_cpp();
  // Through the table, on aligned rows.
  alignas(64) float a[128], b[128];
  for (int i = 0; i < 128; ++i) a[i] = float(i), b[i] = 1;
  CpuOpt::mix_1_1(b, a, 128);
  CpuOpt::scale_1_v(b, 128, 2);
  // Mixing adds a to b, giving 1 + 127 = 128 in the last element, and scaling by 2 makes it 256.
  EXPECT_EQ(b[127], 256.0f);
  CpuOpt::clear(b, 128);
  EXPECT_EQ(b[5], 0.0f);
}

// True means every magnitude is under the limit: -2 fails by its absolute value, a NaN fails too,
// and an empty buffer passes.
TEST(BufChecker, BigNumbers) {
  const float big[] = {0.5f, -2.0f};
  const float fine[] = {0.5f, -0.9f};
  const float nan[] = {0.1f, std::nanf("")};
  EXPECT_FALSE(BufChecker::check_big_numbers(big, 2, 1.0f));
  EXPECT_TRUE(BufChecker::check_big_numbers(fine, 2, 1.0f));
  EXPECT_FALSE(BufChecker::check_big_numbers(nan, 2, 1.0f));
  EXPECT_TRUE(BufChecker::check_big_numbers(big, 0, 1.0f));
  EXPECT_FALSE(BufChecker::check_big_numbers(fine, 1, 0.5f));  // strictly below
}

TEST(CpuMeter, ReadsAShareOfRealTime) {
  CpuMeterSmooth meter;
  meter.set_sample_freq(44100);
  double sink = 0;
  for (int i = 0; i < 4; ++i) {
    meter.start();
    // The sum is used after the loop, which keeps the compiler from dropping the work being timed.
    for (int k = 0; k < 20000; ++k) sink += std::sqrt(double(k));
    // Credits the work to 64 samples, about 1.45 ms at 44100 Hz.
    meter.stop(64);
  }
  EXPECT_GT(sink, 0);
  EXPECT_GT(meter.get_clocks_per_sample(), 0);
  EXPECT_GT(meter.get_percent(), 0);
  // A block that takes as long as it lasts reads 1.
  EXPECT_GT(meter.get_percent(1e9), 1.0);
}

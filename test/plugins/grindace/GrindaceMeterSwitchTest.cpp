// The editor's three switches (the meters, the input and the output spectrum): each one turns its
// own reader on and off, in stereo and mono out, whatever the other two do.
#include <gtest/gtest.h>

#include <vector>

#include "GrindaceDspRig.h"
#include "grindace/FftDataMgrInterface.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

using grtest::FS;
using grtest::Rig;

struct Switches {
  bool rms;
  bool fft_in;
  bool fft_out;
};

// Renders a spectrum's length of a loud sine and reports what each reader got.
struct Seen {
  bool rms_in;
  bool rms_out;
  bool fft_in;
  bool fft_out;
};

Seen render_and_look(Rig& rig) {
  rig.dsp->use_rms_input()->clear_buffers();
  rig.dsp->use_rms_output()->clear_buffers();
  FftDataMgrInterface& in = *rig.dsp->use_fft_mgr_input();
  FftDataMgrInterface& out = *rig.dsp->use_fft_mgr_output();
  std::vector<float> l = dsptest::make_sine(1000, FS, in.get_spectrum_length(), 0.5), r = l;
  rig.render(l, r, 64);
  std::vector<float> s(size_t(in.get_spectrum_length()));
  Seen seen{};
  seen.rms_in = rig.dsp->use_rms_input()->get_cur_level() > 0.1f;
  seen.rms_out = rig.dsp->use_rms_output()->get_cur_level() > 0.1f;
  seen.fft_in = in.update_spectrum(s.data());
  seen.fft_out = out.update_spectrum(s.data());
  return seen;
}

TEST(GrindaceMeterSwitches, EachSwitchDrivesItsOwnReader) {
  const Switches cases[] = {{true, false, false}, {false, true, false}, {false, false, true},
                            {true, true, false},  {false, true, true},  {true, false, true}};
  for (bool out_right : {true, false}) {
    for (const Switches& c : cases) {
      SCOPED_TRACE(testing::Message() << "stereo out " << out_right << ", rms " << c.rms << ", fft in " << c.fft_in
                                      << ", fft out " << c.fft_out);
      Rig rig;
      ASSERT_EQ(rig.init_result, 0);
      rig.host->out_right = out_right;
      // All on first, then the switches of the case turned off one by one: clearing one switch
      // leaves the others as they are.
      rig.dsp->enable_rms(true);
      rig.dsp->enable_fft_analysis_input(true);
      rig.dsp->enable_fft_analysis_output(true);
      const Seen all = render_and_look(rig);
      EXPECT_TRUE(all.rms_in && all.rms_out && all.fft_in && all.fft_out);
      if (!c.rms) rig.dsp->enable_rms(false);
      if (!c.fft_in) rig.dsp->enable_fft_analysis_input(false);
      if (!c.fft_out) rig.dsp->enable_fft_analysis_output(false);
      const Seen seen = render_and_look(rig);
      EXPECT_EQ(seen.rms_in, c.rms);
      EXPECT_EQ(seen.rms_out, c.rms);
      EXPECT_EQ(seen.fft_in, c.fft_in);
      EXPECT_EQ(seen.fft_out, c.fft_out);
      EXPECT_EQ(rig.dsp->is_enabled_fft_analysis_input(), c.fft_in);
      EXPECT_EQ(rig.dsp->is_enabled_fft_analysis_output(), c.fft_out);
    }
  }
}

}  // namespace

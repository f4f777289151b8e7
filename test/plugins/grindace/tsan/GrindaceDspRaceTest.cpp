// The audio thread rendering the DSP object and taking banks while the editor's thread polls
// meters and spectra, switches measurement and oversampling and hands banks over, and the main
// thread moves parameters and sets programs.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../GrindaceDspRig.h"
#include "basic/LockFreeBuffer.h"
#include "rezi/ProgramSlot.h"

namespace {

TEST(GrindaceDspRace, MetersAndSpectraPolledWhileRendering) {
  grtest::Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  GrindaceDsp& dsp = *rig.dsp;
  dsp.enable_rms(true);
  dsp.enable_fft_analysis_input(true);
  dsp.enable_fft_analysis_output(true);
  // A copy of the bank that nothing writes afterwards, so the editor and main threads can both
  // read it while the audio thread runs.
  const rezi::BankManager bank = dsp.use_bank();  // before the audio thread takes any
  basic::LockFreeBuffer<rezi::BankManager> buffer;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> l(256), r(256), ol(256), orr(256);
    for (int b = 0; b < 600; ++b) {
      // A sawtooth from 0 to 0.297 that runs on across block edges: block 1 starts at 256 % 100 =
      // 56, which gives 0.168.
      for (int i = 0; i < 256; ++i) l[size_t(i)] = r[size_t(i)] = 0.3f * float((b * 256 + i) % 100) / 100;
      float* out[2] = {ol.data(), orr.data()};
      const float* in[2] = {l.data(), r.data()};
      rig.itf().update_bank(buffer);
      rig.itf().do_process_replacing(out, in, 256, false);
    }
    // The fixed 600 blocks set the length of the test; this flag ends the loops of the other two
    // threads.
    done = true;
  });
  std::thread editor([&] {
    std::vector<float> spectrum(size_t(dsp.use_fft_mgr_input()->get_spectrum_length()));
    float sum = 0;
    for (int k = 0; !done; ++k) {
      sum += dsp.use_rms_input()->get_cur_level() + dsp.use_rms_output()->get_cur_level();
      for (long b = 0; b < 4; ++b) {
        sum += dsp.use_rms_band_level(b)->get_cur_level() + dsp.use_rms_band_dynamic(b)->get_cur_level() +
               dsp.use_rms_band_limiter(b)->get_cur_level();
      }
      dsp.use_fft_mgr_input()->update_spectrum(spectrum.data());
      dsp.use_fft_mgr_output()->update_spectrum(spectrum.data());
      if (k % 16 == 0) buffer.write(bank);
      // The switches change at different rates: at k = 0, 64, 128, 192 the RMS goes on, off, on,
      // off, oversampling gets true, true, false, false, and the output spectrum goes off, on, on,
      // off.
      if (k % 64 == 0) {
        dsp.enable_rms((k / 64) % 2 == 0);
        dsp.notify_oversampling((k / 128) % 2 == 0);
        dsp.enable_fft_analysis_output((k / 64) % 3 != 0);
      }
    }
    // Also fails if any level read was NaN, since the sum stays NaN and the comparison is false.
    EXPECT_GE(sum, 0);
  });
  // Stops after 300 rounds or with the audio thread, whichever comes first; the split sweeps 200
  // to 1150 in steps of 50.
  for (int i = 0; i < 300 && !done; ++i) {
    rig.set(GrindaceDsp::Param_SPLIT_0, 200 + 50 * (i % 20));
    rig.set(GrindaceDsp::Param_DRY_WET, 0.1 * (i % 10));
    rig.itf().clear_buffers();
    rig.itf().do_set_program(bank[i % 12]);
    std::this_thread::yield();
  }
  audio.join();
  editor.join();
}

}  // namespace

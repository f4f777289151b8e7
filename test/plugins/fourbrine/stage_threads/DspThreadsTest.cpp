// The multi-band effect's DSP object rendering on an audio thread while the main thread
// automates parameters, sets programs, raises the clear request and reads what the editor
// reads: every exchange is a flag or an atomic.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/FullFourbParamBase.h"
#include "lib/rezi/RecordingHost.h"
#include "rezi/ProgramSlot.h"

namespace {

class Host : public zolt::test::RecordingHost {
public:
  bool ask_input_connected(int, int) const override { return true; }
};

TEST(FourbDspThreads, MainThreadChangesAndEditorReadsWhileTheAudioThreadRenders) {
  fourbrine::FourbrineDsp dsp;
  auto* host = new Host;  // the DSP object deletes it
  dsp.set_host(*host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_sample_freq(44100);
  dsp.set_default_state();
  // Modulation that runs on every tick: LFOs on a gain and a cutoff.
  dsp.get_param_ref(7 + fourbrine::FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(0.5f);
  dsp.get_param_ref(245 + fourbrine::FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(0.5f);
  rezi::ProgramSlot slot;
  dsp.do_get_program(slot);

  // The audio thread starts once the main thread has made its first changes, and goes on past
  // its 400 blocks until the main thread has read a level (or a bound far beyond): however the
  // two threads are scheduled, the reads overlap the blocks.
  std::atomic<bool> done{false};
  std::atomic<bool> reading{false};
  std::atomic<bool> seen{false};
  std::thread audio([&] {
    std::vector<float> l(64), r(64), in_l(64), in_r(64);
    while (!reading.load()) std::this_thread::yield();
    for (int blk = 0; blk < 400 || (!seen.load() && blk < 20000); ++blk) {
      for (int i = 0; i < 64; ++i) in_l[std::size_t(i)] = in_r[std::size_t(i)] = 0.3f * float((i + blk) % 23) / 23.0f;
      float* out[2] = {l.data(), r.data()};
      const float* in[2] = {in_l.data(), in_r.data()};
      dsp.do_set_time_stamp(blk % 64);
      dsp.do_send_midi_note_on(0, 40 + blk % 40, 0, 0, 0.7f, true);
      dsp.do_process_replacing(out, in, 64, false);
    }
    done = true;
  });
  float level = 0;
  for (int n = 0; !done; ++n) {
    // Automation of the tempo, values, switches and routing.
    const float v = float(n % 10) * 0.1f;
    for (int i : {0, 1, 3, 5, 7, 22, 37, 167, 229, 244, 245, 275, 443, 458, 130}) dsp.get_param_ref(i).set_val_norm(v);
    if (n % 50 == 0) {
      slot.set_param(260, v);
      dsp.do_set_program(slot);
    }
    if (n % 500 == 0) dsp.clear_buffers();
    dsp.activate_signal_detection(n % 100 < 90);
    dsp.use_clip_detector().activate_detection(true);
    level = std::max(level, dsp.get_peak_output(0) + dsp.get_rms_band(0, 0));
    dsp.use_clip_detector().fetch_and_clear();
    for (int b = 0; b < 4; ++b) level += 0.0f * float(dsp.use_buf_mgr().get_band_input_code(b));
    level += 0.0f * float(dsp.get_fourb_param(&dsp.get_param_ref(245))->get_result());
    reading.store(true);
    if (level > 0) seen.store(true);
    // About as often as an editor timer and a host's automation, not a spin.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  audio.join();
  EXPECT_GT(level, 0.0f);
  dsp.restore();
}

}  // namespace

/*
 * Plays notes, bends pitch and renders on one thread while the test thread keeps changing
 * parameters, polyphony and the keyboard pointer of the same core. The polyphony is compared only
 * after the join, when one thread is left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../synquell/SynthTestBench.h"
#include "../synquell/KbdSpy.h"

// Host automation, the hidden polyphony and the editor's keyboard change on the main thread
// while the audio thread plays notes and renders.
TEST(SynthCoreThreads, ParameterPolyphonyAndKeyboardChangesCrossToTheAudioThread) {
  synthtest::Rig rig;
  synthtest::TestSample sample(synthtest::TestSample::sine_wave());
  rig.core.set_sample_data(0, sample);
  rig.core.set_sample_data(1, sample);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    int n = 0;
    while (!done.load(std::memory_order_acquire)) {
      rig.core.do_send_midi_note_on(n % 16, 40 + n % 40, float(40 + n % 40), 0, 1, true);
      rig.core.do_send_midi_pitch_bend(n % 16, float(n % 5));
      rig.core.process_block(synthtest::SUB_BLOCK);
      rig.core.do_send_midi_note_off(n % 16, 40 + (n + 20) % 40, 0.5f);
      if (n % 50 == 0) rig.core.do_send_midi_chn_cmd(0, 11, 123, 0);
      ++n;
    }
  });
  synthtest::KbdSpy kbd;
  const int indices[] = {1, 15, 113, 114, 115, 116, 233, 234, 248, 262, 277, 319, 361, 376, 390, 404, 405};
  for (int i = 0; i < 3000; ++i) {
    // 7 and 11 share no factor, so over eleven passes a parameter takes each step from 0 to 1 by
    // tenths.
    for (int index : indices) rig.param(index).set_val_norm(float((i * 7 + index) % 11) / 10);
    rig.core.use_polyphony_param()->set_val_norm(float(i % 32) / 31);
    rig.core.set_gui_kbd_mgr((i % 2) ? &kbd : nullptr);
  }
  // kbd is destroyed before rig, so the core lets go of it first.
  rig.core.set_gui_kbd_mgr(nullptr);
  done.store(true, std::memory_order_release);
  audio.join();
  rig.core.use_polyphony_param()->set_val(32);
  // The new polyphony is read back after one more block.
  rig.core.process_block(synthtest::SUB_BLOCK);
  EXPECT_EQ(rig.core.get_polyphony(), 32);
}

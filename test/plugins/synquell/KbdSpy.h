/*
 * Stands in for an editor keyboard by counting the automatic all-notes-off calls and keeping the
 * latest automatic pitch bend, while the other callbacks do nothing.
 */
#pragma once
// An editor keyboard that counts what the synth core shows on it.

#include <atomic>

#include "rezi/MidiGuiKbdMgrInterface.h"

namespace synthtest {

struct KbdSpy : rezi::MidiGuiKbdMgrInterface {
  // Atomics let a test read these while another thread updates them; relaxed order synchronises no
  // other data.
  std::atomic<int> all_off{0};
  std::atomic<float> bend{0};
  void do_set_channel(int) override {}
  void do_note_on_user(int, float) override {}
  void do_note_off_user(int) override {}
  void do_all_notes_off_user() override {}
  void do_set_pitch_bend_range_user(float) override {}
  void do_set_pitch_bend_pos_user(float) override {}
  void do_set_mod_wheel_user(float) override {}
  void do_note_on_auto(int) override {}
  void do_note_off_auto(int) override {}
  void do_all_notes_off_auto() override { all_off.fetch_add(1, std::memory_order_relaxed); }
  void do_set_pitch_bend_auto(float b) override { bend.store(b, std::memory_order_relaxed); }
  void do_set_mod_wheel_auto(float) override {}
};

}  // namespace synthtest

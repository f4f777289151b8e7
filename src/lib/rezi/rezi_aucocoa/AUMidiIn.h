#pragma once

#include "basic/LockFreeRingFifo.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiInChn.h"

namespace rezi {

// The Audio Unit's one MIDI input: the host's events wait in a lock-free ring of 4000 slots
// (3999 events at most) and are decoded on the render thread at the start of each block, each
// after its frame offset has been given to the MIDI client as its time stamp.
class AUMidiIn final : public MidiInCcMixin {
public:
  static constexpr int64_t FIFO_SIZE = 4000;

  struct Event {
    int status = 0;
    int data_1 = 0;
    int data_2 = 0;
    long sample_offset = 0;
  };

  AUMidiIn() : _event_fifo(FIFO_SIZE) {}
  ~AUMidiIn() override = default;

  int connect() override {
    _active_flag = true;
    return 0;
  }
  int disconnect() override {
    _active_flag = false;
    return 0;
  }
  bool is_active() const { return _active_flag; }

  // Any thread (one producer). Dropped when the ring is full.
  void push_back_midi_event(int status, int data_1, int data_2, long offset);
  // The time stamp back to the block's start, then the queued events, if any: a block without
  // them (most) costs no more than the look.
  void process_pre() override {
    reset_time_stamp(0);
    if (!_event_fifo.is_empty()) take_events();
  }
  // Render thread: process_pre for a block of nbr_frames, the length the queued events belong to
  // (offsets at or past it are moved to its last frame, negative ones to its first; 0: offsets
  // are taken as they are). The length is kept only where there are events to place in it.
  void process_pre_block(long nbr_frames) {
    reset_time_stamp(0);
    if (!_event_fifo.is_empty()) {
      _block_len = nbr_frames;
      take_events();
    }
  }
  void process_post() override {}
  // Decodes one host event through the channel decoder of the input (no detune).
  void process_midi_event(int status, int data_1, int data_2);

protected:
  void do_reset_time_stamp(long /*offset*/) override {}
  void control_change_2_param(long ctrl_id, int value14) override;

private:
  void take_events();

  std::atomic<bool> _active_flag{false};
  basic::LockFreeRingFifo<Event> _event_fifo;
  long _block_len = 0;
};

// The device-selector component that offers the AU MIDI input to the dispatcher.
class AUMidiDevSelComp : public MidiDevSelCompInterface {
public:
  static const char DEV_NAME[];

  ~AUMidiDevSelComp() override = default;

  int init() override { return _midi_in.init(); }
  void set_midi_mgr(MidiMgr& mgr) { _midi_in.set_midi_mgr(mgr); }
  void push_back_midi_event(int status, int data_1, int data_2, long offset) {
    if (_midi_in.is_active()) _midi_in.push_back_midi_event(status, data_1, data_2, offset);
  }
  void process_pre() {
    if (_midi_in.is_active()) _midi_in.process_pre();
  }
  void process_post() {}
  AUMidiIn& use_midi_in() { return _midi_in; }

protected:
  void do_restore() override { _midi_in.restore(); }
  int do_configure_dev_in(int) override { return 0; }
  int do_configure_dev_out(int) override { return 0; }
  int do_scan_dev_in(int start_id) override;
  int do_scan_dev_out(int) override { return 0; }
  int do_select_dev_in(int id, MidiInInterface*& dev) override;
  int do_select_dev_out(int, MidiOutInterface*&) override { return 0; }
  void do_remove_dev_in() override {}
  void do_remove_dev_out() override {}

private:
  AUMidiIn _midi_in;
};

}  // namespace rezi

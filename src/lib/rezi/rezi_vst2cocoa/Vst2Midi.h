#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "basic/LockFreeMpscFifo.h"
#include "platform/vst2/Vst2Types.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiInChn.h"
#include "zolt/sys/CreatorThread.h"

namespace rezi {

class Vst2Plugin;

// What the VST MIDI objects share: the plug-in object.
class Vst2Component {
public:
  virtual ~Vst2Component() = default;
  void set_plugin(Vst2Plugin& plugin) {
    _plugin = &plugin;
    do_set_plugin(plugin);
  }
  Vst2Plugin* use_plugin() const { return _plugin; }

protected:
  virtual void do_set_plugin(Vst2Plugin& /*plugin*/) {}

private:
  Vst2Plugin* _plugin = nullptr;
};

// The VST input: the host's events of a block, decoded as they arrive before the block.
class Vst2MidiIn : public MidiInCcMixin, public Vst2Component {
public:
  // Controllers learned to an index at or past this reach no hidden parameter: the learn map
  // numbers parameters as NRPN numbers do.
  static constexpr int LEARN_MAP_BOUND = 16384;

  int connect() override {
    _active_flag.store(true);
    return 0;
  }
  int disconnect() override {
    _active_flag.store(false);
    return 0;
  }
  bool is_active() const { return _active_flag.load(); }
  void process_pre() override {}
  void process_post() override {}
  void start_new_block() { reset_time_stamp(0); }

  // Delta frames are moved into 0 .. block_len - 1 (block_len from the host's block size).
  void process_midi_event(const VstMidiEvent& ev, long block_len);
  void play_note(int chn, int note, int velo, float detune) {
    use_channel(chn).midi_note_on(note & 127, velo & 127, detune);
  }
  void stop_note(int chn, int note, int velo) { use_channel(chn).midi_note_off(note & 127, velo & 127); }

protected:
  void do_reset_time_stamp(long /*offset*/) override {}
  void control_change_2_param(long ctrl_id, int value14) override;

private:
  std::atomic<bool> _active_flag{false};
};

// Turns the MIDI manager's output requests into 4-byte messages.
class MidiOut4BPacketMixin : public MidiOutInterface {
public:
  int do_send_midi_program_change(int chn, long program) override;
  int do_send_midi_rpn(int chn, int number, long value) override;
  int do_send_midi_nrpn(int chn, int number, long value) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  int do_send_midi_rt_cmd(int cmd) override;
  int do_send_midi_common_cmd(int cmd, int data_1, int data_2) override;
  int do_send_midi_note_on(int, int, float, float, float, bool) override { return 0; }
  int do_send_midi_note_off(int, int, float) override { return 0; }
  int do_send_midi_velo(int, int, float) override { return 0; }
  int do_send_midi_pitch_bend(int, float) override { return 0; }
  int do_send_midi_sys_ex(long, const unsigned char*) override { return 0; }
  int do_send_midi_reset() override { return 0; }

  virtual bool enqueue_event(int status, int data_1, int data_2, int data_3) = 0;

private:
  bool is_nrpn_compat() const;
  int send_param_number(int chn, int msb_ctrl, int lsb_ctrl, int number, long value);
};

// The VST output: messages of one block go to the host at the start of the next, each at
// offset 0. Messages requested on the main thread wait in a lock-free queue that the audio
// thread empties at the start of each block, so only the audio thread touches the buffers.
class Vst2MidiOut : public MidiOut4BPacketMixin, public Vst2Component {
public:
  static constexpr int CAPACITY = 1024;

  Vst2MidiOut();
  int init() override;
  int connect() override {
    _sending_flag.store(true);
    return 0;
  }
  int disconnect() override {
    _sending_flag.store(false);
    return 0;
  }
  void process_pre() override;
  void process_post() override {}

  bool enqueue_event(int status, int data_1, int data_2, int data_3) override;
  VstEvents* get_events() { return reinterpret_cast<VstEvents*>(_buf_arr[_cur].list.data()); }
  int get_nbr_events() const { return _buf_arr[_cur].count; }
  void clear_events();
  void swap_buffer() { _cur = 1 - _cur; }

protected:
  void do_set_plugin(Vst2Plugin& plugin) override;

private:
  struct Buffer {
    std::vector<VstMidiEvent> events;
    std::vector<uint8_t> list;  // the VstEvents record with room for CAPACITY pointers
    int count = 0;
  };
  struct Msg {
    uint8_t data[4];
  };

  bool append(const uint8_t data[4]);

  Buffer _buf_arr[2];
  int _cur = 0;
  std::atomic<bool> _sending_flag{false};
  basic::LockFreeMpscFifo<Msg> _main_fifo{CAPACITY};
  zolt::sys::CreatorThread _main_thread;  // the plug-in's main thread, once it is set
};

// Offers the VST input and output to the device dispatcher.
class Vst2MidiDevSelComp : public MidiDevSelCompInterface, public Vst2Component {
public:
  static const char DEV_NAME_IN[];
  static const char DEV_NAME_OUT[];

  int init() override;
  Vst2MidiIn& use_vst_in() { return _midi_in; }
  Vst2MidiOut& use_vst_out() { return _midi_out; }

protected:
  void do_restore() override;
  int do_configure_dev_in(int) override { return 0; }
  int do_configure_dev_out(int) override { return 0; }
  int do_scan_dev_in(int start_id) override;
  int do_scan_dev_out(int start_id) override;
  int do_select_dev_in(int id, MidiInInterface*& dev) override;
  int do_select_dev_out(int id, MidiOutInterface*& dev) override;
  void do_remove_dev_in() override {}
  void do_remove_dev_out() override {}
  void do_set_plugin(Vst2Plugin& plugin) override;

private:
  Vst2MidiIn _midi_in;
  Vst2MidiOut _midi_out;
};

}  // namespace rezi

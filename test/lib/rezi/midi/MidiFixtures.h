#pragma once
// Recording receivers, a MIDI input, a port component and a command surface for the MIDI tests.

#include <ostream>
#include <string>
#include <vector>

#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiInChn.h"
#include "rezi/MidiMgr.h"
#include "rezi/PluginCmdInterface.h"

namespace rezi_test {

struct Call {
  std::string what;
  int chn = 0;
  int a = 0;
  int b = 0;
  int c = 0;
  float f = 0;
  long frame = -1;
  bool operator==(const Call& o) const {
    return what == o.what && chn == o.chn && a == o.a && b == o.b && c == o.c && f == o.f;
  }
};

inline void PrintTo(const Call& c, std::ostream* os) {
  *os << c.what << "(" << c.chn << ", " << c.a << ", " << c.b << ", " << c.c << ", " << c.f << ")";
}

// Records every call; answers `answer` (or 2 for the channel in `stop_chn`).
class Recorder : public rezi::MidiReceiverSyncInterface {
public:
  std::vector<Call> calls;
  int answer = 1;
  int stop_chn = -1;
  long* frame_src = nullptr;  // the position of the render loop, recorded with each call

  int rec(const char* what, int chn, int a = 0, int b = 0, int c = 0, float f = 0) {
    calls.push_back(Call{what, chn, a, b, c, f, frame_src != nullptr ? *frame_src : -1});
    return chn == stop_chn ? 2 : answer;
  }
  int do_send_midi_note_on(int chn, int note, float pitch, float, float velo, bool) override {
    calls.push_back(Call{"on", chn, note, 0, 0, pitch, frame_src != nullptr ? *frame_src : -1});
    calls.back().c = int(velo * 64);
    return chn == stop_chn ? 2 : answer;
  }
  int do_send_midi_note_off(int chn, int note, float velo) override { return rec("off", chn, note, 0, 0, velo); }
  int do_send_midi_velo(int chn, int note, float v) override { return rec("velo", chn, note, 0, 0, v); }
  int do_send_midi_pitch_bend(int chn, float bend) override { return rec("bend", chn, 0, 0, 0, bend); }
  int do_send_midi_program_change(int chn, long p) override { return rec("prog", chn, int(p)); }
  int do_send_midi_rpn(int chn, int n, long v) override { return rec("rpn", chn, n, int(v)); }
  int do_send_midi_nrpn(int chn, int n, long v) override { return rec("nrpn", chn, n, int(v)); }
  int do_send_midi_cc(int chn, int c, int v) override { return rec("cc", chn, c, v); }
  int do_send_midi_chn_cmd(int chn, int t, int d1, int d2) override { return rec("cmd", chn, t, d1, d2); }
  int do_send_midi_reset() override { return rec("reset", 0); }

  std::vector<Call> only(const std::string& what) const {
    std::vector<Call> v;
    for (const Call& c : calls) {
      if (c.what == what) v.push_back(c);
    }
    return v;
  }
};

// The command surface: records the parameter changes the MIDI road makes.
class RecordingCmd : public rezi::PluginCmdInterface {
public:
  struct Change {
    long index;
    float value;
    int priority;
  };
  std::vector<Change> changes;
  bool is_param_free(int, int) override { return true; }
  bool reserve_param(int, int) override { return true; }
  void release_param(int, int) override {}
  bool set_param_pi(long, float, int) override { return true; }
  void set_param_host(long, float, int) override {}
  bool set_param_pi_and_host(long index, float value, int priority) override {
    changes.push_back({index, value, priority});
    return true;
  }
  void set_program_pi_and_host(const rezi::ProgramSlot&, int, bool, bool) override {}
};

// A MIDI input as the host inputs are built: control changes go through the learn map and
// become parameter changes with priority 125, or scalar messages beyond the parameters.
class TestMidiIn : public rezi::MidiInCcMixin {
public:
  bool connected = false;
  int connect() override {
    connected = true;
    return 0;
  }
  int disconnect() override {
    connected = false;
    return 0;
  }
  void process_pre() override {}
  void process_post() override {}

protected:
  void do_reset_time_stamp(long) override {}
  void control_change_2_param(long id, int value14) override;
};

// A port component with one input named like the host's.
class TestComp : public rezi::MidiDevSelCompInterface {
public:
  explicit TestComp(TestMidiIn& in, const char* name = "Audio Units MIDI In interface") : _in(in), _name(name) {}
  int init() override { return _in.init(); }

protected:
  void do_restore() override { _in.restore(); }
  int do_configure_dev_in(int) override { return 0; }
  int do_configure_dev_out(int) override { return 0; }
  int do_scan_dev_in(int) override;
  int do_scan_dev_out(int) override { return 0; }
  int do_select_dev_in(int, rezi::MidiInInterface*& dev) override {
    dev = &_in;
    return 0;
  }
  int do_select_dev_out(int, rezi::MidiOutInterface*&) override { return 0; }
  void do_remove_dev_in() override {}
  void do_remove_dev_out() override {}

private:
  TestMidiIn& _in;
  std::string _name;
};

}  // namespace rezi_test

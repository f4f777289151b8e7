/*
 * Defines what MIDI ports share and what sets inputs and outputs apart. A port is connected before
 * use, offers hooks around processing and can store its settings; an input also keeps a
 * serialisable state, and an output is itself a receiver of MIDI events.
 */
#pragma once

#include "basic/SerializableInterface.h"
#include "basic/SettingClientInterface.h"
#include "rezi/MidiReceiverInterface.h"

namespace rezi {

class DspInterface;
class MidiMgr;

// One MIDI port.
class MidiDevInterface : public basic::SettingClientInterface {
public:
  ~MidiDevInterface() override = default;

  void set_midi_mgr(MidiMgr& mgr);
  MidiMgr* use_midi_mgr() const { return _midi_mgr; }
  DspInterface* use_dsp() const { return _dsp; }
  MidiReceiverInterface* use_midi_client() const { return _midi_client; }

  // A port with nothing to store can leave these two as they are, since the port selector takes 0
  // as success.
  int save_settings(basic::ConfKeyMulti& /*root*/) override { return 0; }
  int load_settings(const basic::ConfKeyMulti& /*root*/) override { return 0; }
  virtual int init() { return 0; }
  virtual void restore() {}
  // 0 means success; on any other value the selector gives the port no place in the manager.
  virtual int connect() = 0;
  virtual int disconnect() = 0;
  virtual void process_pre() = 0;
  virtual void process_post() = 0;

private:
  DspInterface* _dsp = nullptr;
  MidiMgr* _midi_mgr = nullptr;
  MidiReceiverInterface* _midi_client = nullptr;
};

// An input port.
class MidiInInterface : public MidiDevInterface, public basic::SerializableInterface {
public:
  // Callers use these three, while a port implements the do_ counterparts.
  void reset_time_stamp(long offset) { do_reset_time_stamp(offset); }
  void set_pitch_bend_range(float range) { do_set_pitch_bend_range(range); }
  double get_pitch_bend_range(int channel) { return do_get_pitch_bend_range(channel); }

protected:
  virtual void do_reset_time_stamp(long offset) = 0;
  virtual void do_set_pitch_bend_range(float range) = 0;
  virtual double do_get_pitch_bend_range(int channel) = 0;
};

// An output port: the MIDI manager sends through its receiver part.
class MidiOutInterface : public MidiDevInterface, public virtual MidiReceiverInterface {};

}  // namespace rezi

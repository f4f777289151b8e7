#pragma once

namespace rezi {

// The one interface through which MIDI travels. Every sending operation answers 0 when not
// handled, 1 when taken and 2 when consumed: a scheduler does not pass a consumed event on.
// Channels are 0..15, velocities the 7-bit value / 64, pitches in semitones (60.0 is middle C),
// pitch bend in semitones, (N)RPN values 0..16383.
class MidiReceiverInterface {
public:
  virtual ~MidiReceiverInterface() = default;

  virtual void do_set_time_stamp(long /*offset*/) {}
  virtual int do_send_midi_note_on(int /*chn*/, int /*note*/, float /*pitch*/, float /*second*/, float /*velo*/,
                                   bool /*flag*/) {
    return 0;
  }
  virtual int do_send_midi_note_off(int /*chn*/, int /*note*/, float /*velo*/) { return 0; }
  virtual int do_send_midi_velo(int /*chn*/, int /*note*/, float /*velo*/) { return 0; }
  virtual int do_send_midi_pitch_bend(int /*chn*/, float /*bend*/) { return 0; }
  virtual int do_send_midi_program_change(int /*chn*/, long /*program*/) { return 0; }
  virtual int do_send_midi_rpn(int /*chn*/, int /*number*/, long /*value*/) { return 0; }
  virtual int do_send_midi_nrpn(int /*chn*/, int /*number*/, long /*value*/) { return 0; }
  virtual int do_send_midi_cc(int /*chn*/, int /*ctrl*/, int /*value*/) { return 0; }
  virtual int do_send_midi_chn_cmd(int /*chn*/, int /*type*/, int /*data_1*/, int /*data_2*/) { return 0; }
  virtual int do_send_midi_rt_cmd(int /*cmd*/) { return 0; }
  virtual int do_send_midi_common_cmd(int /*cmd*/, int /*data_1*/, int /*data_2*/) { return 0; }
  virtual int do_send_midi_sys_ex(long /*len*/, const unsigned char* /*data*/) { return 0; }
  virtual int do_send_midi_reset() { return 0; }
};

// A receiver called synchronously by a scheduler.
class MidiReceiverSyncInterface : public virtual MidiReceiverInterface {};

}  // namespace rezi

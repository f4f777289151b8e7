#pragma once

#include "rezi/MidiReceiverAsync2Sync.h"
#include "rezi/PMorpherDspPart.h"
#include "rezi/TessAlgoMgr.h"
#include "rezi/TessLedMgr.h"
#include "test_effect/TestfxDsp.h"

// Testfx2's DSP: the test effect's gain, whose twelve MIDI keys from middle C (note 60, any
// channel) play the bank's programs as preset sequences while they are held: keys 0 to 6 the
// stored sequences (key 3: programs 0, 2, 4, 5, 7, 9), 7 and 8 random programs, 9 to 11 the
// speed. Each step morphs the parameters to the next program with the framework's program
// morpher; a step lasts the maximum morph time, 0.25 s, and its morph half of that at velocity
// 64. Releasing the last held key stops the sequence where it is. The bank that plays holds
// twelve programs, the editor's preset memories.
//
// MIDI events are queued and reach the keyboard-morph manager at their frame: a block is
// rendered in sub-blocks of at most 64 frames cut at the events, the manager and the morpher
// ticked before each. Threads as the test effect's; nothing allocates after init.
class Testfx2Dsp : public TestfxDsp, public rezi::PMorpherDspPart {
public:
  static constexpr int KEY_RANGE = 12;
  static constexpr int BASE_KEY = 60;
  static constexpr float MAX_MORPH_TIME = 0.25f;  // seconds

  // The keyboard-morph manager: one mode, the sequence player that plays while keys are held.
  class MorphMgr : public rezi::TessAlgoMgrModes<1> {
  public:
    static const char* const MODE_NAME_0[1];
    MorphMgr();
    void init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher, rezi::BankManager& bank,
              rezi::TessLedMgrDspInterface& leds);
    void restore() { restore_modes(); }
  };

  Testfx2Dsp();
  ~Testfx2Dsp() override;

  int init() override;
  void restore() override;
  void set_sample_freq(float hz) override;
  void do_process_replacing(float** out, const float** in, long nbr_frames, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_frames, bool flag) override;

  void do_set_time_stamp(long offset) override;
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override {
    return _sched.do_send_midi_note_off(chn, note, velo);
  }
  int do_send_midi_cc(int chn, int ctrl, int val) override { return _sched.do_send_midi_cc(chn, ctrl, val); }
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override {
    return _sched.do_send_midi_chn_cmd(chn, type, data_1, data_2);
  }
  int do_send_midi_reset() override { return _sched.do_send_midi_reset(); }

private:
  static constexpr long MAX_SUB_BLOCK = 64;

  void render(float** out, const float** in, long nbr_frames, bool mix);

  MorphMgr _morph_mgr;
  rezi::TessLedMgr<KEY_RANGE> _leds;
  rezi::MidiReceiverAsync2Sync<256> _sched;
  float _fs = 44100;
  bool _initialised = false;
  bool _morph_bkg_pushed = false;
};

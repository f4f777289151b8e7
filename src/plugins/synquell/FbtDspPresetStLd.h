#pragma once
// The DSP side of the instrument's programs: a program slot applied to the DSP's state (the
// oscillators' samples, the 1216 parameters, LFO phases, MIDI modulations, polyphony) and read
// back from it. The samples of an applied program reach the sample tables through the audio
// thread's next block.

#include "FbtPreset.h"
#include "FbtPresetCodec.h"
#include "SplDsp.h"

#include <memory>

namespace rezi {
class HPMgrInterface;
class MPCMgrInterface;
class PluginInternal;
class ProgramSlot;
}  // namespace rezi


class FbtDspPresetStLd {
public:
  static constexpr long AUTHOR_LEN = PresetChunk::AUTHOR_LEN;
  // Hidden parameters of the instrument, in registration order.
  enum { HP_POLYPHONY = 0, HP_KBD_MODE = 1, HP_KBD_SENSIT = 4, HP_KBD_TIME = 5 };

  // The MIDI modulation manager and the hidden parameters may be absent (their parts are then
  // neither applied nor read).
  // Samples go through the DSP sample manager, which hands them to its banker on the audio
  // thread.
  FbtDspPresetStLd(rezi::PluginInternal& dsp, rezi::MPCMgrInterface* mpc_ptr, rezi::HPMgrInterface* hp_ptr,
                   SplDsp& spl_dsp);
  virtual ~FbtDspPresetStLd() = default;
  FbtDspPresetStLd(const FbtDspPresetStLd&) = delete;
  FbtDspPresetStLd& operator=(const FbtDspPresetStLd&) = delete;

  void set_author_name(const char* name_0);
  void restore() { _author[0] = '\0'; }

  // A program whose preset block does not parse is not applied. Programs are applied from one
  // thread at a time (the audio thread for a MIDI program change) and read from one thread at a
  // time, which may be another one: each side has its own codec and working preset.
  int set_program(const rezi::ProgramSlot& slot);
  void get_program(rezi::ProgramSlot& slot);

private:
  rezi::PluginInternal& _dsp;
  rezi::MPCMgrInterface* _mpc_ptr;
  rezi::HPMgrInterface* _hp_ptr;
  SplDsp& _spl_dsp;
  FbtPresetCodec _codec;
  FbtPreset _cur_preset;  // the last program applied
  FbtPresetCodec _read_codec;
  FbtPreset _read_preset;  // the last program read
  char _author[AUTHOR_LEN] = {};
  std::unique_ptr<SplDsp::OscSampleInfo> _osc_info;
};

// A host state of the instrument for round trips: the default program with a sample on each
// oscillator (two short WAV files written here), two MIDI modulations and the keyboard-morph
// settings of the instance, in a bank whose first program is that one.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SynquellDefaultBank.h"
#include <gtest/gtest.h>

#include "support/SoundFiles.h"
#include "synquell/FbtPreset.h"
#include "synquell/FbtPresetCodec.h"
#include "synquell/StateChunk.h"
#include "sys/sys_mac/FileOp.h"

namespace synqstate {

// Parameters that the MIDI modulation manager takes (the VST 2 tests check it).
constexpr int MIDI_PARAM_A = 234;
constexpr int MIDI_PARAM_B = 630;
constexpr std::int64_t KEY_A = 7001;
constexpr std::int64_t KEY_B = 7002;

// A saw at 220 Hz and a square at 330 Hz, one second of 16-bit mono each.
inline std::vector<std::string> write_samples(const std::string& dir) {
  std::vector<std::string> paths = {dir + "/saw.wav", dir + "/square.wav"};
  std::vector<float> saw(44100), square(44100);
  for (std::size_t i = 0; i < saw.size(); ++i) {
    const double t = double(i) / 44100;
    saw[i] = float(0.8 * (2 * (t * 220 - std::floor(t * 220 + 0.5))));
    square[i] = (std::fmod(t * 330, 1.0) < 0.5) ? 0.6f : -0.6f;
  }
  zolt::test::write_sound(paths[0], SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, saw);
  zolt::test::write_sound(paths[1], SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, square);
  return paths;
}

inline FbtStateTess make_tess() {
  FbtStateTess tess;
  tess._kbd_time = 2.0f;
  tess._kbd_sensit = 0.3f;
  tess._kbd_mode = 1;
  tess._kbd_offset = 2;
  tess._kbd_midi_chn = 0;
  tess._midi_chn = -1;
  tess._oversampling = 1;
  return tess;
}

// The state block, or nothing when the instrument's parameters do not initialise. Without
// paths the oscillators have no sample.
inline std::vector<std::uint8_t> make_state(const std::vector<std::string>& paths) {
  rezi::BankManager bank(0);
  if (!synqvst::make_default_bank(12, bank)) return {};
  rezi::ProgramSlot slot = bank[0];
  FbtPresetCodec codec;
  FbtPreset preset;
  if (codec.program_slot_to_fbt_preset(slot, preset, 0) != 0) return {};
  for (int osc = 0; osc < 2 && osc < int(paths.size()); ++osc) {
    FbtPresetSampleSet& s = preset.get_spl_set(osc);
    s.set_activity(true);
    s.set_id(long(osc == 0 ? KEY_A : KEY_B));
    s.set_name(sys::FileOp::conv_path_sys_to_port(paths[std::size_t(osc)]).c_str());
  }
  const struct {
    int param, src, curve;
    double lvl;
  } mods[] = {{MIDI_PARAM_A, 1, 0, 1.0}, {MIDI_PARAM_B, 2, 1, 0.7}};
  for (int k = 0; k < 2; ++k) {
    rezi::PresetDescMidiMod mod;
    mod.set_param(mods[k].param);
    mod.set_src(mods[k].src);
    mod.set_curve(mods[k].curve);
    mod.set_lvl(mods[k].lvl);
    preset.set_midi_mod(k, mod);
  }
  preset.set_nbr_midi_mod(2);
  codec.fbt_preset_to_program_slot(preset, slot);
  slot.set_name("Sampled");
  bank.store(0, slot);
  std::vector<std::uint8_t> out(std::size_t(StateChunk::get_max_size()));
  if (FbtStateCodec::write_state(out.data(), long(out.size()), slot, bank, make_tess()) != 0) return {};
  return out;
}

// What a state written by the instance holds of make_state's: both samples in the current
// program, its MIDI modulation levels and the keyboard-morph values as they were stored.
inline void expect_saved_as_made(const std::vector<std::uint8_t>& saved, const std::vector<std::string>& paths) {
  FbtStateData state;
  ASSERT_EQ(FbtStateCodec::read_state(saved.data(), long(saved.size()), state), 0);
  EXPECT_EQ(state._tess._kbd_time, 2.0f);
  EXPECT_EQ(state._tess._kbd_sensit, 0.3f);
  ASSERT_TRUE(state._has_cur_prog);
  FbtPresetCodec codec;
  FbtPreset cur;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(state._cur_prog, cur, 0), 0);
  for (int osc = 0; osc < 2; ++osc) {
    EXPECT_TRUE(cur.get_spl_set(osc).is_active()) << osc;
    EXPECT_EQ(sys::FileOp::conv_path_port_to_sys(cur.get_spl_set(osc).use_name()), paths[std::size_t(osc)]);
  }
  ASSERT_EQ(cur.get_nbr_midi_mod(), 2);
  EXPECT_EQ(cur.get_midi_mod(0).get_param(), MIDI_PARAM_A);
  EXPECT_EQ(float(cur.get_midi_mod(0).get_lvl()), 1.0f);
  EXPECT_EQ(float(cur.get_midi_mod(1).get_lvl()), 0.7f);
  EXPECT_EQ(cur.get_tess_desc().get_tessaly_morph_time(), 2.0f);
}

}  // namespace synqstate

// Random bytes as the preset block of a program: the chunk parser, the codec's decoder, and the
// sample banker that reads the samples of every program of a bank.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "basic/IffChunk.h"
#include "rezi/BankManager.h"
#include "synquell/FbtPresetCodec.h"
#include "synquell/PresetChunk.h"
#include "synquell/SampleBanker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const long len = long(size);
  PresetChunkPreformated parser;
  const basic::IffChunk first(data, len);
  if (parser.parse_chunk(&first, len) == 0) {
    // Every view lies inside the block with at least its fixed size.
    volatile std::uint8_t sink = 0;
    if (const std::uint8_t* p = parser.use_sample_set()) {
      sink = sink ^ p[PresetChunk::SPLS_SIZE - 1];
    }
    if (const std::uint8_t* p = parser.use_misc()) {
      sink = sink ^ p[PresetChunk::MISC_SIZE - 1];
    }
    if (const std::uint8_t* p = parser.use_midi_mod_set()) {
      sink = sink ^ p[4 + parser.get_midi_mod_room() * PresetChunk::MIDI_MOD_SIZE - 1];
    }
    if (const std::uint8_t* p = parser.use_lfo_phase_set()) {
      sink = sink ^ p[4 + parser.get_lfo_phase_room() * PresetChunk::LFO_PHASE_SIZE - 1];
    }
    if (const std::uint8_t* p = parser.use_author_name()) {
      sink = sink ^ p[parser.get_author_name_size() - 1];
    }
  }

  rezi::BankManager bank(2);
  bank[0].set_extra_byte_size(len);
  if (len > 0) {
    std::memcpy(bank[0].use_extra_byte_buf(), data, size);
  }
  SampleBanker banker;
  banker.reports_new_bank(bank);

  // The decoder and a masked merge into a valid program, then encoding what was decoded.
  FbtPresetCodec codec;
  FbtPreset preset;
  if (codec.program_slot_to_fbt_preset(bank[0], preset, size > 0 ? data[0] : 0) == 0) {
    rezi::ProgramSlot out;
    codec.fbt_preset_to_program_slot(preset, out);
    codec.merge_program_slot(out, bank[0], size > 1 ? data[1] : 0);
  }
  codec.set_author_name(bank[0], "fuzz", 5);
  return 0;
}

#pragma once
// The only code that reads or writes the instrument's preset block (see PresetChunk.h):
// program slots to presets and back, whole or by parts.
//
// Part masks: the low 16 bits name parts of a program; a set bit EXCLUDES the part, so mask 0
// transfers everything. Names and flags of slots never move.

#include "FbtPreset.h"
#include "PresetChunk.h"

namespace rezi {
class ProgramSlot;
}

class FbtPresetCodec {
public:
  enum PresetFltFlag : long {
    PresetFltFlag_OSC = 0x0001,
    PresetFltFlag_G0002 = 0x0002,
    PresetFltFlag_OSC_MIX = 0x0004,
    PresetFltFlag_G0008 = 0x0008,
    PresetFltFlag_NOISE = 0x0010,
    PresetFltFlag_MATRIX = 0x0020,
    PresetFltFlag_EFFECT = 0x0040,
    PresetFltFlag_POLY = 0x0080,
    PresetFltFlag_G0100 = 0x0100,
    PresetFltFlag_ROUTING = 0x0200,
    PresetFltFlag_MASTER = 0x0400,
    PresetFltFlag_PARAM0 = 0x0800,
    PresetFltFlag_MIDI = 0x1000,
    PresetFltFlag_SPL = 0x2000,
    PresetFltFlag_AUTHOR = 0x4000,
    PresetFltFlag_PHASE = 0x8000,
    PresetFltFlag_ALL = 0xFFFF,
  };

  virtual ~FbtPresetCodec() = default;

  void fbt_preset_to_program_slot(const FbtPreset& preset, rezi::ProgramSlot& slot);
  // 0, or the parse error of the slot's block; with an error the slot's excluded parts are
  // those of a new preset.
  int fbt_preset_to_program_slot(const FbtPreset& preset, rezi::ProgramSlot& slot, long mask);
  // 0, or the parse error of the slot's block; the preset is then left unchanged.
  int program_slot_to_fbt_preset(const rezi::ProgramSlot& slot, FbtPreset& preset, long mask = 0);
  void fbt_to_fbt(const FbtPreset& src, FbtPreset& dst, long mask);
  // 0, or the parse error of src's block (dst then unchanged).
  int merge_program_slot(rezi::ProgramSlot& dst, const rezi::ProgramSlot& src, long mask);
  // Writes nothing when the slot's block does not parse or has no author chunk.
  void set_author_name(rezi::ProgramSlot& slot, const char* name_0, int len);

  static void set_chunk_id(unsigned char* out_ptr, const unsigned char* id_ptr);
  static void get_param_range(long flag, long& begin1, long& end1, long& begin2, long& end2);
  // Parses the slot's block; 0 or a parse error (an empty block: -4).
  static int parse_slot(const rezi::ProgramSlot& slot, PresetChunkPreformated& parser);

private:
  void ps_to_fbt_param_copy(long flag, const rezi::ProgramSlot& slot, FbtPreset& preset) const;
  void ps_to_fbt_poly(const PresetChunkPreformated& chunks, FbtPreset& preset) const;
  void ps_to_fbt_midi(const PresetChunkPreformated& chunks, FbtPreset& preset) const;
  void ps_to_fbt_spl(const PresetChunkPreformated& chunks, FbtPreset& preset) const;
  void ps_to_fbt_info(const PresetChunkPreformated& chunks, FbtPreset& preset) const;
  void ps_to_fbt_phase(const PresetChunkPreformated& chunks, FbtPreset& preset) const;
  static void fbt_to_fbt_param_copy(long flag, const FbtPreset& src, FbtPreset& dst);
  static void fbt_to_fbt_poly(const FbtPreset& src, FbtPreset& dst);
  static void fbt_to_fbt_midi(const FbtPreset& src, FbtPreset& dst);
  static void fbt_to_fbt_spl(const FbtPreset& src, FbtPreset& dst);
  static void fbt_to_fbt_info(const FbtPreset& src, FbtPreset& dst);
  static void fbt_to_fbt_phase(const FbtPreset& src, FbtPreset& dst);

  FbtPreset _scratch;
  PresetChunkPreformated _parser;
};

/*
 * Converts program slots to presets and back, using a block of big-endian chunks beside the slot's
 * plain parameters. Reading parses the block into _parser, then copies each part the mask lets
 * through. Writing a preset rebuilds the full block. Partial writes and merges assemble the result
 * in _scratch from two sources, using the mask for one and its complement for the other. Because
 * _scratch and _parser are members, such calls on one codec object must not overlap.
 */
#include "FbtPresetCodec.h"

#include "basic/IffChunk.h"
#include "basic/fnc.h"
#include "rezi/BigEndian.h"
#include "rezi/ProgramSlot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The parts made of slot parameters. 0x0080 is absent because polyphony is stored in the misc
// chunk, and the parts from 0x1000 up are read from chunks as well.
constexpr long kParamFlagArr[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020,
                                  0x0040, 0x0100, 0x0200, 0x0400, 0x0800};

constexpr long NBR_PARAM = PresetChunk::NBR_PARAM;

bool is_excluded(long mask, long flag) { return (mask & flag) != 0; }

// Chunk writer over the fixed block.
std::uint8_t* write_header(std::uint8_t* p, const char id[4], long size) {
  FbtPresetCodec::set_chunk_id(p, reinterpret_cast<const unsigned char*>(id));
  // The size counts the payload alone, without these 8 header bytes.
  rezi::be::write_u32(p + 4, std::uint32_t(size));
  return p + 8;
}

// A count field limited to what its chunk holds and the preset's arrays take.
int bounded_count(const std::uint8_t* data_ptr, long room) {
  // Read as signed, so a stored -1 becomes 0. A count of 5000 with room for 2000 entries becomes
  // 1216.
  const long n = rezi::be::read_s32(data_ptr);
  return int(std::clamp<long>(n, 0, std::min(room, NBR_PARAM)));
}

// Keeps the fraction of the phase as 16 bits: 0.25 gives 16384, and so does 1.25, since 81920 &
// 0xFFFF is 16384. -0.25 gives 49152, which reads back as 0.75.
std::uint16_t phase_to_u16(double phase) {
  const double v = std::floor(phase * 65536.0);
  // Converting NaN, infinity or a value beyond long long to an integer is undefined, so such
  // phases become 0 before the cast.
  if (!std::isfinite(v) || std::fabs(v) > 1e15) {
    return 0;
  }
  return std::uint16_t(static_cast<long long>(v) & 0xFFFF);
}

}  // namespace

void FbtPresetCodec::set_chunk_id(unsigned char* out_ptr, const unsigned char* id_ptr) { std::memcpy(out_ptr, id_ptr, 4); }

void FbtPresetCodec::get_param_range(long flag, long& begin1, long& end1, long& begin2, long& end2) {
  // Ranges are half-open, and an unused one stays empty. Together the cases cover parameters 0 to
  // 1215 exactly once; a bound moved in one case needs the same change in its neighbour, or a
  // parameter is lost or belongs to two parts.
  begin1 = end1 = begin2 = end2 = 0;
  switch (flag) {
    case PresetFltFlag_OSC: begin1 = 1; end1 = 233; break;
    case PresetFltFlag_G0002: begin1 = 233; end1 = 262; begin2 = 390; end2 = 404; break;
    case PresetFltFlag_OSC_MIX: begin1 = 362; end1 = 390; break;
    case PresetFltFlag_G0008: begin1 = 262; end1 = 319; break;
    case PresetFltFlag_NOISE: begin1 = 319; end1 = 362; break;
    case PresetFltFlag_MATRIX: begin1 = 406; end1 = 630; break;
    case PresetFltFlag_EFFECT: begin1 = 632; end1 = 649; begin2 = 652; end2 = 1216; break;
    case PresetFltFlag_G0100: begin1 = 404; end1 = 406; break;
    case PresetFltFlag_ROUTING: begin1 = 649; end1 = 652; break;
    case PresetFltFlag_MASTER: begin1 = 630; end1 = 632; break;
    case PresetFltFlag_PARAM0: begin1 = 0; end1 = 1; break;
    default: break;
  }
}

int FbtPresetCodec::parse_slot(const rezi::ProgramSlot& slot, PresetChunkPreformated& parser) {
  const long len = slot.get_extra_byte_size();
  if (len < 8) {
    parser.clear();
    return PresetChunkPreformated::Err_NOT_OURS;
  }
  // The views the parser hands out point into this buffer, so they hold only until the slot's
  // block is resized or goes away.
  const basic::IffChunk first(slot.use_extra_byte_buf(), len);
  return parser.parse_chunk(&first, len);
}

void FbtPresetCodec::fbt_preset_to_program_slot(const FbtPreset& preset, rezi::ProgramSlot& slot) {
  slot.set_nbr_param(int(NBR_PARAM));
  for (int i = 0; i < NBR_PARAM; ++i) {
    slot.set_param(i, preset.get_param(i));
  }
  slot.set_extra_byte_size(PresetChunk::get_max_size());
  std::uint8_t* const base = slot.use_extra_byte_buf();
  // Every byte is written, so nothing of an earlier content (paths, authors) stays behind.
  std::memset(base, 0, std::size_t(PresetChunk::get_max_size()));

  std::uint8_t* p = write_header(base, PresetChunk::_id_plugin, 4);
  std::memcpy(p, PresetChunk::_plugin_code, 4);
  p += 4;

  p = write_header(p, PresetChunk::_id_sample_set, PresetChunk::SPLS_SIZE);
  for (int j = 0; j < FbtPreset::NBR_SPL_SET; ++j) {
    const FbtPresetSampleSet& s = preset.get_spl_set(j);
    // An inactive set keeps its zeros; ps_to_fbt_spl reads the empty name back as inactive.
    if (s.is_active()) {
      rezi::be::write_u32(p, std::uint32_t(std::uint64_t(s.get_id())));
      s.get_name(reinterpret_cast<char*>(p + 4), PresetChunk::NAME_LEN);
    }
    // Advances over inactive sets too, as the reader finds set j at j * SPL_SET_SIZE.
    p += PresetChunk::SPL_SET_SIZE;
  }

  p = write_header(p, PresetChunk::_id_misc, PresetChunk::MISC_SIZE);
  const rezi::PresetDescTess& tess = preset.get_tess_desc();
  rezi::be::write_s32(p, preset.get_polyphony());
  rezi::be::write_s32(p + 4, tess.get_tessaly_preset());
  rezi::be::write_f32_bits(p + 8, tess.get_tessaly_morph_time());
  rezi::be::write_f32_bits(p + 12, tess.get_tessaly_sensitivity());
  p += PresetChunk::MISC_SIZE;

  std::uint8_t* const mmst = write_header(p, PresetChunk::_id_midi_mod_set, PresetChunk::MMST_SIZE);
  const int m = std::clamp(preset.get_nbr_midi_mod(), 0, int(NBR_PARAM));
  rezi::be::write_s32(mmst, m);
  for (int i = 0; i < m; ++i) {
    const rezi::PresetDescMidiMod& mod = preset.get_midi_mod(i);
    std::uint8_t* e = mmst + 4 + i * PresetChunk::MIDI_MOD_SIZE;
    // Entry layout: parameter in bytes 0-1, source in 2, curve in 3, level as a float in 4-7;
    // ps_to_fbt_midi reads the same offsets.
    rezi::be::write_s16(e, std::int16_t(mod.get_param()));
    e[2] = std::uint8_t(mod.get_src());
    e[3] = std::uint8_t(mod.get_curve());
    rezi::be::write_f32_bits(e + 4, float(mod.get_lvl()));
  }
  // Steps over the whole chunk, not just the m entries used, so the next header lands where the
  // declared size says.
  p = mmst + PresetChunk::MMST_SIZE;

  std::uint8_t* const lpst = write_header(p, PresetChunk::_id_lfo_phase_set, PresetChunk::LPST_SIZE);
  const int k = std::clamp(preset.get_nbr_lfo(), 0, int(NBR_PARAM));
  rezi::be::write_s32(lpst, k);
  for (int i = 0; i < k; ++i) {
    std::uint8_t* e = lpst + 4 + i * PresetChunk::LFO_PHASE_SIZE;
    // Each entry carries its LFO number, because the reader places phases by this field and not by
    // position.
    rezi::be::write_s16(e, std::int16_t(i));
    zolt::util::be::write_u16(e + 2, phase_to_u16(preset.get_lfo_phase(i)));
  }
  p = lpst + PresetChunk::LPST_SIZE;

  p = write_header(p, PresetChunk::_id_author_name, PresetChunk::AUTN_SIZE);
  preset.get_auth_name(reinterpret_cast<char*>(p), PresetChunk::AUTHOR_LEN);
}

int FbtPresetCodec::program_slot_to_fbt_preset(const rezi::ProgramSlot& slot, FbtPreset& preset, long mask) {
  // Parsing comes before the first write to preset, so a failure changes nothing in it.
  const int ret = parse_slot(slot, _parser);
  if (ret != 0) {
    return ret;
  }
  for (const long flag : kParamFlagArr) {
    if (!is_excluded(mask, flag)) {
      ps_to_fbt_param_copy(flag, slot, preset);
    }
  }
  if (!is_excluded(mask, PresetFltFlag_POLY)) {
    ps_to_fbt_poly(_parser, preset);
  }
  if (!is_excluded(mask, PresetFltFlag_MIDI)) {
    ps_to_fbt_midi(_parser, preset);
  }
  if (!is_excluded(mask, PresetFltFlag_SPL)) {
    ps_to_fbt_spl(_parser, preset);
  }
  if (!is_excluded(mask, PresetFltFlag_AUTHOR)) {
    ps_to_fbt_info(_parser, preset);
  }
  if (!is_excluded(mask, PresetFltFlag_PHASE)) {
    ps_to_fbt_phase(_parser, preset);
  }
  _parser.clear();
  return 0;
}

void FbtPresetCodec::fbt_to_fbt(const FbtPreset& src, FbtPreset& dst, long mask) {
  if (&src == &dst) {
    return;
  }
  for (const long flag : kParamFlagArr) {
    if (!is_excluded(mask, flag)) {
      fbt_to_fbt_param_copy(flag, src, dst);
    }
  }
  if (!is_excluded(mask, PresetFltFlag_POLY)) {
    fbt_to_fbt_poly(src, dst);
  }
  if (!is_excluded(mask, PresetFltFlag_MIDI)) {
    fbt_to_fbt_midi(src, dst);
  }
  if (!is_excluded(mask, PresetFltFlag_SPL)) {
    fbt_to_fbt_spl(src, dst);
  }
  if (!is_excluded(mask, PresetFltFlag_AUTHOR)) {
    fbt_to_fbt_info(src, dst);
  }
  if (!is_excluded(mask, PresetFltFlag_PHASE)) {
    fbt_to_fbt_phase(src, dst);
  }
}

int FbtPresetCodec::fbt_preset_to_program_slot(const FbtPreset& preset, rezi::ProgramSlot& slot, long mask) {
  if ((mask & PresetFltFlag_ALL) == PresetFltFlag_ALL) {
    return 0;
  }
  // A fresh preset, so that chunks the slot lacks yield defaults and not leftovers of an earlier
  // call.
  _scratch = FbtPreset();
  // The complement reads just the parts that mask shields from preset: with mask 0x2000, the
  // samples come from the slot and the other parts from preset below. A parse error does not stop
  // the write; it is returned at the end.
  const int ret = program_slot_to_fbt_preset(slot, _scratch, ~mask);
  fbt_to_fbt(preset, _scratch, mask);
  fbt_preset_to_program_slot(_scratch, slot);
  return ret;
}

int FbtPresetCodec::merge_program_slot(rezi::ProgramSlot& dst, const rezi::ProgramSlot& src, long mask) {
  if ((mask & PresetFltFlag_ALL) == PresetFltFlag_ALL) {
    return 0;
  }
  _scratch = FbtPreset();
  const int ret = program_slot_to_fbt_preset(src, _scratch, mask);
  if (ret != 0) {
    return ret;
  }
  // Adds the parts dst keeps. The result is ignored: if dst's block does not parse, those parts,
  // parameters included, stay at the defaults of _scratch.
  program_slot_to_fbt_preset(dst, _scratch, ~mask);
  fbt_preset_to_program_slot(_scratch, dst);
  return 0;
}

void FbtPresetCodec::set_author_name(rezi::ProgramSlot& slot, const char* name_0, int len) {
  if (parse_slot(slot, _parser) != 0 || _parser.use_author_name() == nullptr) {
    return;
  }
  // len and limit count the terminator: "ada" with len 4 fits whole, but a 3-byte chunk leaves
  // room for "ad". The chunk's own size is a bound because the text is overwritten in place.
  const long limit = std::min<long>({long(len), PresetChunk::AUTHOR_LEN, _parser.get_author_name_size()});
  // The view is const only because parsing never writes: the slot is ours to change here.
  char* dst_ptr = reinterpret_cast<char*>(const_cast<std::uint8_t*>(_parser.use_author_name()));
  basic::strncpy_0(dst_ptr, name_0 != nullptr ? name_0 : "", limit);
  _parser.clear();
}

void FbtPresetCodec::ps_to_fbt_param_copy(long flag, const rezi::ProgramSlot& slot, FbtPreset& preset) const {
  long range[4];
  get_param_range(flag, range[0], range[1], range[2], range[3]);
  // A shorter slot ends the copy early: with 300 parameters, the 0x0008 part copies 262 to 299 and
  // the preset keeps its values for 300 to 318.
  const long nbr = std::min<long>(slot.get_nbr_param(), NBR_PARAM);
  for (int r = 0; r < 2; ++r) {
    for (long i = range[2 * r]; i < std::min(range[2 * r + 1], nbr); ++i) {
      preset.set_param(int(i), slot.get_param(int(i)));
    }
  }
}

void FbtPresetCodec::ps_to_fbt_poly(const PresetChunkPreformated& chunks, FbtPreset& preset) const {
  if (const std::uint8_t* p = chunks.use_misc()) {
    preset.set_polyphony(rezi::be::read_s32(p));
  }
}

void FbtPresetCodec::ps_to_fbt_midi(const PresetChunkPreformated& chunks, FbtPreset& preset) const {
  // Polyphony in bytes 0-3 belongs to another mask bit and is left alone here. A missing misc
  // chunk does not stop the modulations, which come from their own chunk.
  if (const std::uint8_t* p = chunks.use_misc()) {
    rezi::PresetDescTess& tess = preset.get_tess_desc();
    tess.set_tessaly_preset(rezi::be::read_s32(p + 4));
    tess.set_tessaly_morph_time(rezi::be::read_f32_bits(p + 8));
    tess.set_tessaly_sensitivity(rezi::be::read_f32_bits(p + 12));
  }
  const std::uint8_t* mmst = chunks.use_midi_mod_set();
  if (mmst == nullptr) {
    return;
  }
  const int m = bounded_count(mmst, chunks.get_midi_mod_room());
  preset.set_nbr_midi_mod(m);
  for (int i = 0; i < m; ++i) {
    const std::uint8_t* e = mmst + 4 + i * PresetChunk::MIDI_MOD_SIZE;
    rezi::PresetDescMidiMod mod;
    mod.set_param(rezi::be::read_s16(e));
    mod.set_src(std::int8_t(e[2]));
    mod.set_curve(std::int8_t(e[3]));
    mod.set_lvl(rezi::be::read_f32_bits(e + 4));
    preset.set_midi_mod(i, mod);
  }
}

void FbtPresetCodec::ps_to_fbt_spl(const PresetChunkPreformated& chunks, FbtPreset& preset) const {
  const std::uint8_t* spls = chunks.use_sample_set();
  if (spls == nullptr) {
    return;
  }
  for (int j = 0; j < FbtPreset::NBR_SPL_SET; ++j) {
    const std::uint8_t* set_ptr = spls + j * PresetChunk::SPL_SET_SIZE;
    FbtPresetSampleSet& s = preset.get_spl_set(j);
    char name[PresetChunk::NAME_LEN];
    basic::strncpy_0(name, reinterpret_cast<const char*>(set_ptr + 4), PresetChunk::NAME_LEN);
    // The block holds no activity flag; a non-empty name stands for it, and an inactive set also
    // gets id 0.
    s.set_activity(name[0] != '\0');
    s.set_name(s.is_active() ? name : "");
    s.set_id(s.is_active() ? long(rezi::be::read_u32(set_ptr)) : 0);
  }
}

void FbtPresetCodec::ps_to_fbt_info(const PresetChunkPreformated& chunks, FbtPreset& preset) const {
  const std::uint8_t* p = chunks.use_author_name();
  if (p == nullptr) {
    return;
  }
  char name[PresetChunk::AUTHOR_LEN];
  // strncpy_0 keeps one character less than its limit, hence the + 1: a 5-byte chunk with no
  // terminator still yields its 5 characters.
  basic::strncpy_0(name, reinterpret_cast<const char*>(p),
                   std::min<long>(chunks.get_author_name_size() + 1, PresetChunk::AUTHOR_LEN));
  preset.set_auth_name(name);
}

void FbtPresetCodec::ps_to_fbt_phase(const PresetChunkPreformated& chunks, FbtPreset& preset) const {
  const std::uint8_t* lpst = chunks.use_lfo_phase_set();
  if (lpst == nullptr) {
    return;
  }
  const int k = bounded_count(lpst, chunks.get_lfo_phase_room());
  preset.set_nbr_lfo(k);
  for (int i = 0; i < k; ++i) {
    const std::uint8_t* e = lpst + 4 + i * PresetChunk::LFO_PHASE_SIZE;
    const int index = rezi::be::read_s16(e);
    if (index >= 0 && index < NBR_PARAM) {
      // Inverse of phase_to_u16: 49152 gives 0.75, and the largest value, 65535, stays below 1.
      preset.set_lfo_phase(index, double(float(zolt::util::be::read_u16(e + 2)) * (1.0f / 65536.0f)));
    }
  }
}

void FbtPresetCodec::fbt_to_fbt_param_copy(long flag, const FbtPreset& src, FbtPreset& dst) {
  long range[4];
  get_param_range(flag, range[0], range[1], range[2], range[3]);
  for (int r = 0; r < 2; ++r) {
    for (long i = range[2 * r]; i < range[2 * r + 1]; ++i) {
      dst.set_param(int(i), src.get_param(int(i)));
    }
  }
}

void FbtPresetCodec::fbt_to_fbt_poly(const FbtPreset& src, FbtPreset& dst) { dst.set_polyphony(src.get_polyphony()); }

void FbtPresetCodec::fbt_to_fbt_midi(const FbtPreset& src, FbtPreset& dst) {
  // Travels with the modulations, as in ps_to_fbt_midi, so that both routes give the mask bit the
  // same meaning.
  dst.set_tess_desc(src.get_tess_desc());
  const int m = std::clamp(src.get_nbr_midi_mod(), 0, int(NBR_PARAM));
  dst.set_nbr_midi_mod(m);
  for (int i = 0; i < m; ++i) {
    dst.set_midi_mod(i, src.get_midi_mod(i));
  }
}

void FbtPresetCodec::fbt_to_fbt_spl(const FbtPreset& src, FbtPreset& dst) {
  for (int j = 0; j < FbtPreset::NBR_SPL_SET; ++j) {
    dst.set_spl_set(j, src.get_spl_set(j));
  }
}

void FbtPresetCodec::fbt_to_fbt_info(const FbtPreset& src, FbtPreset& dst) {
  char name[PresetChunk::AUTHOR_LEN];
  src.get_auth_name(name, PresetChunk::AUTHOR_LEN);
  dst.set_auth_name(name);
}

void FbtPresetCodec::fbt_to_fbt_phase(const FbtPreset& src, FbtPreset& dst) {
  const int k = std::clamp(src.get_nbr_lfo(), 0, int(NBR_PARAM));
  dst.set_nbr_lfo(k);
  for (int i = 0; i < k; ++i) {
    dst.set_lfo_phase(i, src.get_lfo_phase(i));
  }
}

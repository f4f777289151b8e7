/*
 * Packs the current settings, the bank and two small option blocks into one chunk image, and
 * unpacks such an image. Writing does its size checks first, then moves one pointer over headers
 * and payloads in a fixed order. Reading locates the chunks, then takes settings, bank and the two
 * blocks, returning at the first failure, so the caller's data may be partly filled and the result
 * code decides what may be used.
 */
#include "grindace/StateChunk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "grindace/GrindaceBankConverter.h"
#include "grindace/PresetChunk.h"
#include "rezi/BigEndian.h"

const char StateChunk::_id_cur_settings[4] = {'S', 'e', 't', 't'};
const char StateChunk::_id_cur_bank[4] = {'B', 'a', 'n', 'k'};
const char StateChunk::_id_tess_state[4] = {'T', 'e', 's', 's'};
const char StateChunk::_id_misc_state[4] = {'M', 'i', 's', 'c'};

// 13 records of 524 bytes make 6812. The other 116 are five 8-byte headers (40), the plug-in id
// (4), the two 32-byte blocks (64) and the 8 bytes the bank image has beyond its 12 records.
static_assert(StateChunk::get_max_size() == 6928, "host state image size");

int StateChunkPreformated::parse_chunk(const basic::IffChunk* first_ptr, long len) {
  rezi::ChunkView* const view_arr[] = {&_sett, &_bank, &_tess, &_misc};
  // Parallel to view_arr: the chunk named by entry k lands in view k, so both arrays and the count
  // of 4 change together.
  const char* const id_arr[] = {StateChunk::_id_cur_settings, StateChunk::_id_cur_bank, StateChunk::_id_tess_state,
                                StateChunk::_id_misc_state};
  return rezi::walk_chunk_list(first_ptr, len, PresetChunk::_id_plugin, id_arr, view_arr, 4);
}

long GrindaceStateCodec::round_to_int(double v) {
  // clamp would hand a NaN through, and converting one to an integer is undefined.
  if (std::isnan(v)) return 0;
  // Clamping before the cast keeps the result in 16 bits: 40000 gives floor(32767.5) = 32767, and
  // -2.5 gives floor(-2.0) = -2.
  return long(std::floor(std::clamp(v, -32768.0, 32767.0) + 0.5));
}

namespace {

constexpr long MISC_VERSION = 1;

// size counts the payload alone; the returned pointer is where that payload starts, and the caller
// steps over it.
std::uint8_t* write_header(std::uint8_t* p, const char id[4], std::int64_t size) {
  std::memcpy(p, id, 4);
  rezi::be::write_u32(p + 4, std::uint32_t(size));
  return p + 8;
}

bool fits_this_effect(const rezi::ProgramSlot& prog) {
  return prog.get_nbr_param() == StateChunk::NBR_PARAM && prog.get_extra_byte_size() == PresetChunk::get_max_size();
}

void write_tess(std::uint8_t* p, const GrindaceStateTess& tess) {
  // Zeroing first gives the reserved bytes a fixed value, so equal settings give equal blocks.
  std::memset(p, 0, StateChunk::TESS_SIZE);
  rezi::be::write_f32_bits(p, tess._sensit);
  rezi::be::write_s16(p + 4, std::int16_t(std::uint16_t(GrindaceStateCodec::round_to_int(tess._midi_chn))));
  rezi::be::write_s16(p + 6, std::int16_t(std::uint16_t(GrindaceStateCodec::round_to_int(tess._mode))));
  rezi::be::write_s16(p + 8, std::int16_t(std::uint16_t(GrindaceStateCodec::round_to_int(tess._offset))));
  rezi::be::write_f32_bits(p + 12, tess._time);
}

void write_misc(std::uint8_t* p, const GrindaceStateMisc& misc) {
  std::memset(p, 0, StateChunk::MISC_SIZE);
  rezi::be::write_s32(p, MISC_VERSION);
  rezi::be::write_s32(p + 4, misc._oversampling ? 1 : 0);
  p[12] = misc._spectrum_in ? 1 : 0;
  p[13] = misc._spectrum_out ? 1 : 0;
}

}  // namespace

int GrindaceStateCodec::write_state(std::uint8_t* dst_ptr, long len, const rezi::ProgramSlot& cur_prog,
                                    const rezi::BankManager& bank, const GrindaceStateTess& tess,
                                    const GrindaceStateMisc& misc) {
  if (dst_ptr == nullptr || len < StateChunk::get_max_size() || !fits_this_effect(cur_prog) ||
      bank.get_nbr_prog() < StateChunk::NBR_PROG) {
    return -1;
  }
  // A bank that would not fit the image is written as its first 12 programs, each cut (or
  // filled with zeros) to 100 values and 48 extra bytes.
  bool fits = bank.get_nbr_prog() == StateChunk::NBR_PROG;
  for (int i = 0; fits && i < bank.get_nbr_prog(); ++i) fits = fits_this_effect(bank[i]);
  // Stays empty when the bank fits, so the usual case copies no program.
  rezi::BankManager cut(0);
  if (!fits) {
    cut.set_nbr_prog(StateChunk::NBR_PROG);
    for (int i = 0; i < StateChunk::NBR_PROG; ++i) {
      cut[i] = bank[i];
      cut[i].set_nbr_param(StateChunk::NBR_PARAM);
      cut[i].set_extra_byte_size(PresetChunk::get_max_size());
    }
  }
  const rezi::BankManager& out_bank = fits ? bank : cut;

  const std::int64_t prog_size = cur_prog.get_object_size();
  const std::int64_t bank_size = out_bank.get_object_size();
  std::uint8_t* p = write_header(dst_ptr, "PIID", 4);
  std::memcpy(p, PresetChunk::_id_plugin, 4);
  p = write_header(p + 4, StateChunk::_id_cur_settings, prog_size);
  int ret = cur_prog.write_to_memory(p);
  p = write_header(p + prog_size, StateChunk::_id_cur_bank, bank_size);
  // The first non-zero result is kept, and the payloads after it are skipped.
  if (ret == 0) ret = out_bank.write_to_memory(p);
  p = write_header(p + bank_size, StateChunk::_id_tess_state, StateChunk::TESS_SIZE);
  if (ret == 0) write_tess(p, tess);
  p = write_header(p + StateChunk::TESS_SIZE, StateChunk::_id_misc_state, StateChunk::MISC_SIZE);
  if (ret == 0) write_misc(p, misc);
  return ret;
}

int GrindaceStateCodec::read_state(const std::uint8_t* src_ptr, long len, GrindaceStateData& data) {
  if (src_ptr == nullptr || len < 8) return -4;
  StateChunkPreformated parser;
  const basic::IffChunk first(src_ptr, len);
  int ret = parser.parse_chunk(&first, len);
  if (ret != 0) return ret;

  GrindaceBankConverter conv;
  if (parser.use_settings_data() == nullptr) return -1;
  ret = data._cur_prog.read_from_memory(parser.use_settings_data(), parser.get_settings_size());
  if (ret != 0) return ret;
  // The conversion is tried on a copy: it only proves that the layout is known, and _cur_prog
  // stays as read, unlike the bank, which is converted in place.
  rezi::ProgramSlot check = data._cur_prog;
  if (!conv.convert_prog(check)) return -1;

  if (parser.use_bank_data() == nullptr) return -2;
  ret = data._bank.read_from_memory(parser.use_bank_data(), parser.get_bank_size());
  if (ret != 0) return ret;
  if (!conv.convert_bank(data._bank)) return -3;
  // Checked after the conversion, because the converted programs are the ones the DSP's bank has
  // to hold.
  for (int i = 0; i < data._bank.get_nbr_prog(); ++i) {
    if (!StateChunk::fits_room(data._bank[i])) return -3;
  }

  // Misc is validated before any Tess or Misc value is stored, but its own values are stored last.
  const std::uint8_t* misc = parser.use_misc_state();
  if (misc != nullptr) {
    if (parser.get_misc_size() < StateChunk::MISC_SIZE) return -4;
    const std::int32_t version = rezi::be::read_s32(misc);
    if (version != 0 && version != 1) return -4;
  }
  const std::uint8_t* tess = parser.use_tessaly_state();
  if (tess != nullptr) {
    if (parser.get_tessaly_size() < StateChunk::TESS_SIZE) return -4;
    GrindaceStateTess& t = data._tess;
    t._sensit = rezi::be::read_f32_bits(tess);
    t._midi_chn = rezi::be::read_s16(tess + 4);
    t._mode = rezi::be::read_s16(tess + 6);
    t._offset = rezi::be::read_s16(tess + 8);
    t._time = rezi::be::read_f32_bits(tess + 12);
    if (!std::isfinite(t._sensit) || !std::isfinite(t._time)) return -4;
    data._has_tess = true;
  }
  if (misc != nullptr) {
    data._misc._oversampling = rezi::be::read_s32(misc + 4) != 0;
    data._misc._spectrum_in = misc[12] != 0;
    data._misc._spectrum_out = misc[13] != 0;
    data._has_misc = true;
  }
  if (tess == nullptr) {
    // Without Tess, the Misc values just read are disowned through the flag, and -5 wins even when
    // Misc is absent too.
    data._has_misc = false;
    return -5;
  }
  return misc == nullptr ? -6 : 0;
}

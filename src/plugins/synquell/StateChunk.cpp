/*
 * Packs the current program, the bank and the instance settings into one block of tagged chunks,
 * and unpacks such a block again. Writing computes all sizes first, then fills the chunks front to
 * back through one moving pointer. Reading first has the parser locate the three chunks, then
 * decodes and validates each in turn. Numbers go through the big-endian helpers in both
 * directions, so the settings offsets in the two functions must stay in step.
 */
#include "StateChunk.h"

#include "BankConverter.h"
#include "FbtPresetCodec.h"
#include "rezi/BigEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

const char StateChunk::_id_cur_settings[4] = {'S', 'e', 't', 't'};
const char StateChunk::_id_cur_bank[4] = {'B', 'a', 'n', 'k'};
const char StateChunk::_id_m_state[4] = {'T', 'e', 's', 's'};

// 13 records of 21728 bytes make 282464; the other 60 are 12 for "PIID", 24 for three headers, 16
// for the settings and 8 that the bank image needs beyond its 12 records.
static_assert(StateChunk::get_max_size() == 282524, "host state block size");

void StateChunkPreformated::clear() { _sett = _bank = _tess = PresetChunk::View(); }

int StateChunkPreformated::parse_chunk(const basic::IffChunk* first_ptr, long len) {
  PresetChunk::View* const view_arr[] = {&_sett, &_bank, &_tess};
  const char* const id_arr[] = {StateChunk::_id_cur_settings, StateChunk::_id_cur_bank, StateChunk::_id_m_state};
  return PresetChunk::walk_chunks(first_ptr, len, id_arr, view_arr, 3);
}

long FbtStateCodec::round_to_int(double v) {
  if (!std::isfinite(v)) {
    return 0;
  }
  // Halves go upward: 2.5 gives 3, -2.5 gives -2. Clamping first keeps the result within 16 bits,
  // as 32767.5 floors to 32767.
  return long(std::floor(std::clamp(v, -32768.0, 32767.0) + 0.5));
}

namespace {

std::uint8_t* write_header(std::uint8_t* p, const char id[4], std::int64_t size) {
  std::memcpy(p, id, 4);
  rezi::be::write_u32(p + 4, std::uint32_t(size));
  return p + 8;
}

}  // namespace

int FbtStateCodec::write_state(std::uint8_t* dst_ptr, long len, const rezi::ProgramSlot& cur_prog,
                               const rezi::BankManager& bank, const FbtStateTess& tess) {
  const std::int64_t prog_size = cur_prog.get_object_size();
  const std::int64_t bank_size = bank.get_object_size();
  const std::int64_t total = 12 + 8 + prog_size + 8 + bank_size + 8 + StateChunk::TESS_SIZE;
  if (dst_ptr == nullptr || bank.get_nbr_prog() != BankConverter::NBR_PROG || total > len) {
    return -1;
  }
  std::memset(dst_ptr, 0, std::size_t(len));
  std::uint8_t* p = write_header(dst_ptr, PresetChunk::_id_plugin, 4);
  std::memcpy(p, PresetChunk::_plugin_code, 4);
  p = write_header(p + 4, StateChunk::_id_cur_settings, prog_size);
  int ret = cur_prog.write_to_memory(p);
  p = write_header(p + prog_size, StateChunk::_id_cur_bank, bank_size);
  if (ret == 0) {
    ret = bank.write_to_memory(p);
  }
  p = write_header(p + bank_size, StateChunk::_id_m_state, StateChunk::TESS_SIZE);
  if (ret == 0) {
    rezi::be::write_f32_bits(p, tess._kbd_sensit);
    // The signed byte keeps -1 (all channels) as 0xFF, which the reader's int8 cast turns back
    // into -1.
    p[4] = std::uint8_t(std::int8_t(tess._oversampling));
    p[5] = std::uint8_t(std::int8_t(tess._midi_chn));
    rezi::be::write_s16(p + 6, std::int16_t(round_to_int(tess._kbd_midi_chn)));
    rezi::be::write_s16(p + 8, std::int16_t(round_to_int(tess._kbd_mode)));
    rezi::be::write_s16(p + 10, std::int16_t(round_to_int(tess._kbd_offset)));
    rezi::be::write_f32_bits(p + 12, tess._kbd_time);
  }
  return ret;
}

int FbtStateCodec::read_state(const std::uint8_t* src_ptr, long len, FbtStateData& data) {
  if (src_ptr == nullptr) {
    return -4;
  }
  StateChunkPreformated parser;
  const basic::IffChunk first(src_ptr, len);
  const int parse_ret = parser.parse_chunk(&first, len);
  if (parse_ret != 0) {
    return parse_ret;
  }
  // From here data is filled piece by piece, so a later -1 can leave a new program or bank beside
  // old settings.
  data._has_cur_prog = false;
  if (parser.use_settings_data() != nullptr &&
      data._cur_prog.read_from_memory(parser.use_settings_data(), parser.get_settings_size()) == 0) {
    data._has_cur_prog = BankConverter::is_prog_valid(data._cur_prog);
  }
  if (parser.use_bank_data() == nullptr ||
      data._bank.read_from_memory(parser.use_bank_data(), parser.get_bank_size()) != 0 ||
      !BankConverter::is_bank_valid(data._bank)) {
    return -1;
  }
  const std::uint8_t* t = parser.use_tessaly_state();
  if (t == nullptr) {
    return -1;
  }
  FbtStateTess tess;
  tess._kbd_sensit = rezi::be::read_f32_bits(t);
  // A stored 0 or negative factor becomes 1, and 7 becomes 2.
  tess._oversampling = std::clamp(int(std::int8_t(t[4])), 1, 2);
  tess._midi_chn = std::int8_t(t[5]);
  tess._kbd_midi_chn = rezi::be::read_s16(t + 6);
  tess._kbd_mode = rezi::be::read_s16(t + 8);
  tess._kbd_offset = rezi::be::read_s16(t + 10);
  tess._kbd_time = rezi::be::read_f32_bits(t + 12);
  if (!std::isfinite(tess._kbd_sensit) || !std::isfinite(tess._kbd_time)) {
    return -1;
  }
  data._tess = tess;
  return 0;
}

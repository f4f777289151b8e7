/*
 * Frames one block of voice mixing: process_block_start readies the bus rows and zeroes the voice
 * count, process_block_voice is called for a voice that has been mixed in, and process_block_end
 * finishes the rows according to that count.
 */
#include "synquell/VoiceMixer.h"

#include "synquell/CpuOpt.h"

namespace {

constexpr int ROW_BUS_1 = 3;
constexpr int ROW_SUB = 5;
constexpr int ROW_RM = 6;
constexpr float OFS_BEG = 5e-10f;
constexpr float OFS_MID = 1e-10f;

}  // namespace

VoiceMixer::VoiceMixer(rezi::PluginInternal&, BusArr& bus_arr) : _bus_arr_ptr(&bus_arr) {
  CpuOpt::setup();
}

void VoiceMixer::process_block_start(long nbr_spl) {
  BusArr& bus = *_bus_arr_ptr;
  _nbr_spl = nbr_spl;
  _voice_count = 0;
  // Without voices rows 3 to 5 need no new clearing, so only the missing tail is cleared, in
  // multiples of four: 32 clean and 38 wanted gives start 32 and len 8.
  if (_clean_len < nbr_spl) {
    const long start = _clean_len & ~3L;
    const long len = (nbr_spl - start + 3) & ~3L;
    for (int r = ROW_BUS_1; r <= ROW_SUB; ++r) CpuOpt::clear(&bus[r][start], len);
    _clean_len = start + len;
  }
  CpuOpt::fill(&bus[ROW_RM][0], nbr_spl, -1.0f);
}

void VoiceMixer::process_block_voice() {
  ++_voice_count;
  _clean_len = 0;
}

void VoiceMixer::process_block_end() {
  BusArr& bus = *_bus_arr_ptr;
  const long h = _nbr_spl / 2;
  if (_voice_count > 0) {
    CpuOpt::mix_1_1(&bus[ROW_RM][0], &bus[ROW_SUB][0], _nbr_spl);
    CpuOpt::add_cst_1_1(&bus[ROW_RM][0], _nbr_spl, 1.0f);
    for (int r = ROW_BUS_1; r <= ROW_RM; ++r) {
      bus[r][0] += OFS_BEG;
      bus[r][h] -= OFS_MID;
    }
  } else {
    CpuOpt::clear(&bus[ROW_RM][0], _nbr_spl);
    // Assigned, not added: idle rows are not cleared again, so adding would pile the offsets up
    // block after block.
    for (int r = ROW_BUS_1; r <= ROW_RM; ++r) {
      bus[r][0] = OFS_BEG;
      bus[r][h] = -OFS_MID;
    }
  }
  _nbr_spl = 0;
}

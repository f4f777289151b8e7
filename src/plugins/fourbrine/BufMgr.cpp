/*
 * Turns the serial switches, mutes, process mode and host channel layout into buffer indices and
 * states for each band. The notify calls store a changed value and raise dirty bits; the plan
 * itself is rebuilt when update_if_needed next runs, so until then readers see the old one. The
 * rebuild steps feed one another and run in a fixed order. The input codes are atomics because
 * another thread may read them.
 */
#include "fourbrine/BufMgr.h"

#include <algorithm>

#include "basic/fnc.h"

namespace fourbrine {

// Indexed by the codes input_code returns, so the order here and the numbers there must change
// together.
const char* const BufMgr::_name_list[NBR_LABELS] = {"in L+R", "in L",   "in R",   "Band 1+2",
                                                     "Band 1", "Band 2", "Band 3", "Not Running"};

namespace {

const int mod_input_init[BufMgr::NBR_MOD_INPUTS] = {14, 2, 4, 6, 8, 12};

}  // namespace

BufMgr::BufMgr() {
  for (int i = 0; i < NBR_MOD_INPUTS; ++i) _mod_input[i]._buf = mod_input_init[i];
  for (auto& c : _input_code_arr) c.store(CODE_NOT_RUNNING, std::memory_order_relaxed);
}

// DIRTY_STATE is raised too, since a muted band passes or falls silent according to the serial
// switches.
void BufMgr::notify_cnx_flag(int index, bool serial_flag) {
  const int bit = 1 << index;
  const int flags = serial_flag ? (_serial_flags | bit) : (_serial_flags & ~bit);
  if (flags == _serial_flags) return;
  _serial_flags = flags;
  _dirty_mask |= DIRTY_CNX | DIRTY_STATE;
}

void BufMgr::notify_process_mode(int mode) {
  if (mode == _process_mode) return;
  _process_mode = mode;
  _dirty_mask |= DIRTY_STEREO | DIRTY_CNX | DIRTY_MOD;
}

void BufMgr::notify_mute(int band, bool mute_flag) {
  if (mute_flag == _mute_arr[band]) return;
  _mute_arr[band] = mute_flag;
  _dirty_mask |= DIRTY_STATE | DIRTY_MOD;
}

// The order matters: update_band_cnx copies the stereo flag set by update_internal, and
// update_band_mute reads the _sum_buf set by update_band_cnx.
void BufMgr::update_dirty() {
  if ((_dirty_mask & DIRTY_STEREO) != 0) {
    _dirty_mask &= ~unsigned(DIRTY_STEREO);
    update_internal();
  }
  if ((_dirty_mask & DIRTY_CNX) != 0) {
    _dirty_mask &= ~unsigned(DIRTY_CNX);
    update_band_cnx();
  }
  if ((_dirty_mask & DIRTY_STATE) != 0) {
    _dirty_mask &= ~unsigned(DIRTY_STATE);
    update_band_mute();
  }
  if ((_dirty_mask & DIRTY_MOD) != 0) {
    _dirty_mask &= ~unsigned(DIRTY_MOD);
    update_mod_input();
  }
}

int BufMgr::get_band_input_code(int band) const {
  if (band < 0 || band >= NBR_BANDS) return CODE_NOT_RUNNING;
  return _input_code_arr[band].load(std::memory_order_relaxed);
}

void BufMgr::get_band_input_label(int code, char* txt_ptr, int len) {
  if (code < 0 || code >= NBR_LABELS) code = CODE_NOT_RUNNING;
  basic::strncpy_0(txt_ptr, _name_list[code], len);
}

void BufMgr::update_internal() {
  _process_stereo_flag = _stereo_in_flag && _stereo_out_flag && _process_mode == MODE_STEREO;
}

void BufMgr::update_band_cnx() {
  const bool s1234 = (_serial_flags & (1 << CNX_12_34)) != 0;
  const bool s12 = (_serial_flags & (1 << CNX_1_2)) != 0;
  const bool s34 = (_serial_flags & (1 << CNX_3_4)) != 0;
  for (int band = 0; band < NBR_BANDS; ++band) {
    BandConnection& cnx = _band_cnx[band];
    const int pair = band >> 1;
    const int pos = band & 1;
    get_band_input(pair, pos, cnx._input, cnx._input_2, s12, s34, s1234);
    get_band_copy_settings(pair, pos, cnx._sum_buf, cnx._sum_mix_flag, s12, s1234);
    cnx._stereo_flag = _process_stereo_flag;
    _input_code_arr[band].store(input_code(cnx._input), std::memory_order_relaxed);
  }
  update_input_answers();
}

void BufMgr::update_input_answers() {
  for (int pair = 0; pair < NBR_BANDS / 2; ++pair) {
    // Band 2 is checked against buffers 2 and 3, band 4 against 6 and 7; an _input_2 of -1 matches
    // none of them.
    const int out = BUF_BAND_1 + 4 * pair;
    const BandConnection& cnx = _band_cnx[size_t(2 * pair + 1)];
    _pair_parallel_arr[size_t(pair)] =
        cnx._input != out && cnx._input != out + 1 && cnx._input_2 != out && cnx._input_2 != out + 1;
  }
  _bands_3_4_read_input_flag = true;
  for (int band = 2; band < NBR_BANDS; ++band) {
    const BandConnection& cnx = _band_cnx[size_t(band)];
    if (cnx._input != BUF_IN || cnx._input_2 >= 0) _bands_3_4_read_input_flag = false;
  }
}

void BufMgr::get_band_input(int pair, int pos, int& input, int& input_2, bool s12, bool s34, bool s1234) const {
  input_2 = -1;
  input = band_input(pair * 2 + pos, _stereo_in_flag && _process_mode == MODE_DUAL_MONO, s12, s34, s1234);
}

// A serial link wins over the split, as a chained band reads the output before it. Under a split,
// parallel bands of a pair take left and right, two separate chains take one channel each, and a
// lone chain takes the mono mix so that neither channel is lost. With split, s12 and s34 but not
// s1234, bands 1 to 4 read buffers 0, 2, 1 and 6.
int BufMgr::band_input(int band, bool split, bool s12, bool s34, bool s1234) {
  switch (band) {
    case 0:
      return (split && s12 && (!s34 || s1234)) ? BUF_IN_MONO : BUF_IN;
    case 1:
      return s12 ? 2 : split ? 1 : 0;
    case 2:
      if (s1234) return s12 ? 4 : BUF_SUM_12;
      if (split) return (s12 && s34) ? 1 : s34 ? BUF_IN_MONO : 0;
      return 0;
    default:
      return s34 ? 6 : s1234 ? (s12 ? 4 : BUF_SUM_12) : split ? 1 : 0;
  }
}

int BufMgr::count_band_inputs(bool s12, bool s34, bool s1234, int process_mode) {
  int most = 0;
  for (const bool split : {false, process_mode == MODE_DUAL_MONO}) {
    std::array<int, NBR_BANDS> seen{};
    int nbr = 0;
    for (int band = 0; band < NBR_BANDS; ++band) {
      const int input = band_input(band, split, s12, s34, s1234);
      // The search stops at nbr because the unused zeros in seen would otherwise pass for buffer
      // 0. In Dual Mono with s12 and s34 alone, the unsplit inputs 0, 2, 0, 6 count 3 and the
      // split ones 0, 2, 1, 6 count 4, so 4 is returned.
      if (std::find(seen.begin(), seen.begin() + nbr, input) == seen.begin() + nbr) seen[size_t(nbr++)] = input;
    }
    most = std::max(most, nbr);
  }
  return most;
}

void BufMgr::get_band_copy_settings(int pair, int pos, int& sum_buf, bool& sum_mix_flag, bool s12, bool s1234) {
  // With bands 1 and 2 in series, band 2's output already carries band 1, so no sum is needed.
  if (pair == 1 || s12) {
    sum_buf = -1;
    sum_mix_flag = false;
    return;
  }
  sum_buf = s1234 ? BUF_SUM_12 : -1;
  // Tells band 1, which starts the sum, from band 2, which adds to it.
  sum_mix_flag = (pos == 1);
}

void BufMgr::update_band_mute() {
  const bool s1234 = (_serial_flags & (1 << CNX_12_34)) != 0;
  const bool serial_arr[2] = {(_serial_flags & (1 << CNX_1_2)) != 0, (_serial_flags & (1 << CNX_3_4)) != 0};
  for (int band = 0; band < NBR_BANDS; ++band) {
    int state = STATE_RUN;
    // A muted band in a serial pair hands its input on, or the chain would be cut; a parallel one
    // just contributes nothing.
    if (_mute_arr[band]) state = serial_arr[band >> 1] ? STATE_PASS : STATE_SILENT;
    _band_cnx[band]._state = state;
  }
  // With both parallel bands muted, the sum feeding bands 3 and 4 would be silent. Only band 1 is
  // set to pass, so the input enters the sum once and not twice.
  if (s1234 && !serial_arr[0] && _mute_arr[0] && _mute_arr[1]) _band_cnx[0]._state = STATE_PASS;
  unsigned run = 0;
  unsigned plain = 0;
  for (int band = 0; band < NBR_BANDS; ++band) {
    if (_band_cnx[band]._state != STATE_RUN) continue;
    run |= 1u << band;
    // With only s1234 set and no mute, bands 1 and 2 feed the sum: run is binary 1111 and plain
    // 1100.
    if (_band_cnx[band]._sum_buf < 0) plain |= 1u << band;
  }
  _run_mask = run;
  _plain_mask = plain;
}

void BufMgr::update_mod_input() {
  if (_process_stereo_flag) {
    // Relies on buffers 14 to 19 lying in follower order: input, four bands, output.
    for (int i = 0; i < NBR_MOD_INPUTS; ++i) _mod_input[i]._buf = BUF_IN_MONO + i;
    return;
  }
  // Outside stereo processing the followers read the first buffer of each pair: 0, 2, 4, 6 and 8.
  for (int i = 0; i < NBR_BANDS + 1; ++i) _mod_input[i]._buf = i * 2;
  _mod_input[NBR_BANDS + 1]._buf = _stereo_out_flag ? BUF_OUT_SUM : BUF_OUT;
}

void BufMgr::init_data() {
  _mute_arr.fill(false);
  _dirty_mask |= DIRTY_STATE;
  for (int i = 0; i < NBR_MOD_INPUTS; ++i) _mod_input[i]._buf = mod_input_init[i];
}

int BufMgr::input_code(int input) const {
  switch (input) {
    // Buffer 0 holds just the left channel's share in Dual Mono, hence "in L" there and "in L+R"
    // otherwise.
    case 0: return (_process_mode == MODE_DUAL_MONO) ? 1 : 0;
    case 1: return 2;
    case 2: return 4;
    case 4: return 5;
    case 6: return 6;
    case 10: return 3;
    case 14: return 0;
    default: return CODE_NOT_RUNNING;
  }
}

}  // namespace fourbrine

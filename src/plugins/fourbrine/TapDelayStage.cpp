#include "fourbrine/TapDelayStage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include <xmmintrin.h>

#include "dsp/BasicMixing.h"
#include "dsp/CopyFloats.h"
#include "fb_lib/ParamLink.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/ModClamp.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

const int TapDelayStage::_out_buffer_id_arr[NBR_BANDS][2] = {{2, 3}, {4, 5}, {6, 7}, {8, 9}};

namespace {

constexpr double frac_scale = 4294967296.0;  // 2^32
constexpr float chunk_inv = 1.0f / float(TapDelayStage::CHUNK_LEN);

int sign_of(double x) { return (x > 0) ? 1 : (x < 0) ? -1 : 0; }

// A position split into its integer part and its fraction × 2^32.
void split_pos(double pos, long& pos_int, uint32_t& pos_frac) {
  const double fl = std::floor(pos);
  pos_int = long(fl);
  pos_frac = uint32_t(std::min((pos - fl) * frac_scale, frac_scale - 1));
}

// Spans of up to 16 frames (a sub-block of a few frames, a chunk's last frames) are copied in
// place of the library's call; one of 8 (a host's block of 8, the usual short sub-block) in two
// straight steps, without the loops' counting.
[[gnu::always_inline]] inline void copy_span(float* dst, const float* src, long n) {
  if (n > 16) {
    std::memcpy(dst, src, sizeof(float) * std::size_t(n));
  } else if (n == 8) {
    _mm_storeu_ps(dst, _mm_loadu_ps(src));
    _mm_storeu_ps(dst + 4, _mm_loadu_ps(src + 4));
  } else {
    dsp::copy_floats<16>(dst, src, n);
  }
}

// A span of 8 read from the ring with the denormal guards (-1e-10 at frame 1, +3e-10 at frame 5)
// added on the way, one add a vector in place of a load, an add and a store a guard. The other
// lanes add -0, which gives each sample back as it is (signed zeros too); under the block's
// denormals-as-zero a denormal sample comes out as the signed zero every later stage reads it as.
[[gnu::always_inline]] inline void copy_span_8_guarded(float* dst, const float* src) {
  _mm_storeu_ps(dst, _mm_add_ps(_mm_loadu_ps(src), _mm_setr_ps(-0.0f, -1e-10f, -0.0f, -0.0f)));
  _mm_storeu_ps(dst + 4, _mm_add_ps(_mm_loadu_ps(src + 4), _mm_setr_ps(-0.0f, 3e-10f, -0.0f, -0.0f)));
}

// copy_span_8_guarded with the guards' vectors given (the first and the second four frames').
[[gnu::always_inline]] inline void copy_span_8_guarded(float* dst, const float* src, __m128 guard_lo,
                                                       __m128 guard_hi) {
  _mm_storeu_ps(dst, _mm_add_ps(_mm_loadu_ps(src), guard_lo));
  _mm_storeu_ps(dst + 4, _mm_add_ps(_mm_loadu_ps(src + 4), guard_hi));
}

}  // namespace

void TapUnit::set_time(float seconds) {
  _time = seconds;
  _changed_flag = true;
}

long TapUnit::compute_len() const {
  const double len = double(_time) * double(_sample_freq);
  if (!(len > 0)) return 0;
  if (len >= double(_max_len)) return _max_len;
  return long(std::floor(len + 0.5));
}

void TapUnit::update(bool force_flag) {
  if (force_flag || _changed_flag) {
    _changed_flag = false;
    _target_len = compute_len();
  }
}

void TapUnit::set_default_state() { clear_buffers(); }

void TapUnit::clear_buffers() {
  _changed_flag = false;
  _target_len = compute_len();
  _chunk_len = _target_len;
  _glide_pos = double(_chunk_len);
}

void TapUnit::tick(long nbr_spl) {
  _chunk_len = _target_len;
  if (_changed_flag) {
    _changed_flag = false;
    _target_len = compute_len();
  }
  if (_target_len != _chunk_len) {
    _prev_slope = _glide_slope;
    _glide_pos = double(_chunk_len);
    _glide_slope = double(_target_len - _chunk_len) / double(nbr_spl);
  }
}

float TapDelayStage::TimeModModifier::apply(float base, float mod_sum, float val_min, float val_max) {
  return clamp_mod(base * (1 + mod_sum), val_min, val_max);
}

TapDelayStage::~TapDelayStage() { free_rings(); }

int TapDelayStage::init(BufMgr& buf_mgr, float* const* buf_ptr_arr, rezi::TimeUnit& time_unit) {
  _buf_mgr_ptr = &buf_mgr;
  _buf_ptr_arr = buf_ptr_arr;
  _time_unit_ptr = &time_unit;
  _plan_dirty = true;
  const int ret = update_buf_size();
  for (int b = 0; b < NBR_BANDS; ++b) _voice_arr[b]._tap.init(b);
  return ret;
}

int TapDelayStage::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr,
                        rezi::ModChannelContainerInterface& ef_channels,
                        rezi::ModChannelContainerInterface& event_channels) {
  rezi::TimeUnit& time_unit = plugin.get_time_unit();
  fb_lib::ParamDlyTimeLinkFlag* link = nullptr;
  plugin.register_param(make_param(&link, 0.0, 0), -1);
  link->set_notified(&_link_param_changed);
  _link_param_changed.set_notified(&_param_changed);
  _time_param_changed.set_notified(&_param_changed);
  _link_param_ptr = link;
  for (int b = 0; b < NBR_BANDS; ++b) {
    FullFourbParam<TimeModModifier>& p = _time_param_arr[size_t(b)];
    p.init(make_param<fb_lib::ParamVoiceDlyTime>(nullptr, 0.0, 5, b, time_unit), plugin, 100, ef_channels,
           event_channels);
    p.set_notified(&_time_param_changed);
    p.join_group(_param_group);
  }
  _bound_flag = true;
  _link_param_changed.set();
  _time_param_changed.set();
  return init(buf_mgr, buf_ptr_arr, time_unit);
}

void TapDelayStage::pull_values() {
  if (_link_param_changed.get_state()) {
    _link_param_changed.reset();
    set_link(std::lround(_link_param_ptr->get_val()) == 1);
  }
  if (_time_param_changed.get_state()) {
    _time_param_changed.reset();
    for (int b = 0; b < NBR_BANDS; ++b) set_time_val(b, float(_time_param_arr[size_t(b)].get_result()));
  }
}

float* TapDelayStage::alloc_ring(long len) {
  float* ptr = new (std::nothrow) float[size_t(len)];
  if (ptr != nullptr) std::fill(ptr, ptr + len, 0.0f);
  return ptr;
}

void TapDelayStage::free_rings() {
  for (auto& slot : _mem_arr) {
    for (MemHalf& h : slot) {
      delete[] h._ring_ptr;
      h._ring_ptr = nullptr;
      h._len = 0;
    }
  }
  _nbr_slots_made = 0;
  _nbr_slots_audio = 0;
  _nbr_slots_ready.store(0, std::memory_order_release);
  _plan_dirty = true;
}

bool TapDelayStage::alloc_slots(int from, int to, long size, float* (&ring_arr)[NBR_BANDS * 2]) {
  for (int i = from * 2; i < to * 2; ++i) {
    ring_arr[i] = alloc_ring(size);
    if (ring_arr[i] == nullptr) {
      for (int k = from * 2; k < i; ++k) delete[] ring_arr[k];
      return false;
    }
  }
  return true;
}

int TapDelayStage::update_buf_size() {
  const long max_len = long(std::ceil(float(MAX_DELAY_MS) * _sample_freq / 1000.0f));
  const long c = std::max(max_len + CHUNK_LEN - 1, 44099L);
  long size = 1;
  while (size <= c) size <<= 1;
  if (size != _ring_size) {
    const int nbr_slots = std::max(_nbr_slots_made, 1);
    float* ring_arr[NBR_BANDS * 2] = {};
    if (!alloc_slots(0, nbr_slots, size, ring_arr)) return ERR_MEMORY;
    free_rings();
    for (int i = 0; i < nbr_slots * 2; ++i) {
      MemHalf& h = _mem_arr[i >> 1][i & 1];
      h._ring_ptr = ring_arr[i];
      h._len = size;
    }
    _ring_size = size;
    _ring_mask = size - 1;
    _fresh_len = size;  // new rings are zeros
    if (_write_pos >= size) _write_pos = 0;
    _nbr_slots_made = nbr_slots;
    _nbr_slots_audio = nbr_slots;
    _nbr_slots_ready.store(nbr_slots, std::memory_order_release);
    _plan_dirty = true;
  }
  _max_len = max_len;
  for (VoiceData& v : _voice_arr) {
    v._tap._max_len = max_len;
    v._tap._target_len = std::min(v._tap._target_len, max_len);
  }
  return ERR_OK;
}

int TapDelayStage::reserve_slots(int nbr_slots) {
  nbr_slots = std::min(nbr_slots, int(NBR_BANDS));
  if (_ring_size == 0 || nbr_slots <= _nbr_slots_made) return ERR_OK;
  float* ring_arr[NBR_BANDS * 2] = {};
  if (!alloc_slots(_nbr_slots_made, nbr_slots, _ring_size, ring_arr)) return ERR_MEMORY;
  // Zeros read as silence wherever the audio thread starts to read them.
  for (int i = _nbr_slots_made * 2; i < nbr_slots * 2; ++i) {
    MemHalf& h = _mem_arr[i >> 1][i & 1];
    h._ring_ptr = ring_arr[i];
    h._len = _ring_size;
  }
  _nbr_slots_made = nbr_slots;
  _nbr_slots_ready.store(nbr_slots, std::memory_order_release);
  return ERR_OK;
}

int TapDelayStage::set_sample_freq(float sample_freq) {
  if (!(sample_freq >= MIN_SAMPLE_FREQ && sample_freq <= MAX_SAMPLE_FREQ)) return ERR_RATE;
  const float old_freq = _sample_freq;
  _sample_freq = sample_freq;
  const int ret = update_buf_size();
  if (ret != ERR_OK) {
    _sample_freq = old_freq;
    return ret;
  }
  for (VoiceData& v : _voice_arr) v._tap._sample_freq = sample_freq;
  if (_bound_flag) {
    for (auto& p : _time_param_arr) p.set_sample_freq(sample_freq);
  }
  clear_buffers();
  for (VoiceData& v : _voice_arr) v._tap.update(true);
  return ERR_OK;
}

void TapDelayStage::update_time() {
  if (_bound_flag) {
    for (auto& p : _time_param_arr) p.update_time();
  }
  update_buf_size();
  update_params(true);
}

void TapDelayStage::set_default_state() {
  if (_bound_flag) {
    _link_param_ptr->set_val(0.0);
    for (auto& p : _time_param_arr) p.set_default_state(0.0);
    _link_param_changed.set();
    _time_param_changed.set();
  }
  _link_val = false;
  _time_val_arr.fill(0);
  _changed_mask = CHANGED_TIME | CHANGED_LINK;
  for (VoiceData& v : _voice_arr) {
    v._chunk_pos = 0;
    v._tap._time = 0;
    v._tap.set_default_state();
  }
  clear_buffers();
}

void TapDelayStage::clear_buffers() {
  if (_bound_flag) {
    for (auto& p : _time_param_arr) {
      p.clear_buffers();
      p.update_val();
    }
    _time_param_changed.set();
    pull_values();
    update_params(false);
  }
  _write_pos = 0;
  _fresh_len = 0;
  _written_mask = 0;
  for (VoiceData& v : _voice_arr) v._tap.clear_buffers();
}

void TapDelayStage::set_time_val(int band, float beats) {
  _time_val_arr[band] = beats;
  _changed_mask |= CHANGED_TIME;
}

void TapDelayStage::set_link(bool link_flag) {
  _link_val = link_flag;
  _changed_mask |= CHANGED_LINK;
}

void TapDelayStage::tick_times(std::uint64_t mask, long nbr_spl) {
  tick_group_pass(_param_group, mask, nbr_spl, [&](auto tick) {
    for (auto& p : _time_param_arr) tick(p);
  });
}

void TapDelayStage::update_params(bool force_flag) {
  if ((_changed_mask & CHANGED_LINK) != 0) {
    _changed_mask &= static_cast<unsigned char>(~CHANGED_LINK);
    _link_flag = _link_val;
    force_flag = true;
  }
  if (!force_flag && (_changed_mask & CHANGED_TIME) == 0) return;
  _changed_mask = 0;
  const double x = _time_unit_ptr->convert_beats_to_time(_time_val_arr[0]);
  for (int b = 0; b < NBR_BANDS; ++b) {
    const double t = _link_flag ? x * 0.25 * (b + 1) : _time_unit_ptr->convert_beats_to_time(_time_val_arr[b]);
    _voice_arr[b]._tap.set_time(float(t));
  }
}

void TapDelayStage::reset_delay_mem() {
  for (auto& slot : _mem_arr) {
    for (MemHalf& h : slot) {
      h._src = -1;
      h._src_2 = -1;
    }
  }
  _plan_dirty = true;
}

void TapDelayStage::update_input_buffers() {
  reset_delay_mem();
  for (int b = 0; b < NBR_BANDS; ++b) {
    const BufMgr::BandConnection& cnx = _buf_mgr_ptr->use_band_connection(b);
    int found = -1;
    for (int s = 0; s < NBR_BANDS && found < 0; ++s) {
      MemHalf& l = _mem_arr[s][0];
      if (l._src == cnx._input && l._src_2 == cnx._input_2) {
        found = s;
      } else if (l._src < 0) {
        l._src = cnx._input;
        l._src_2 = cnx._input_2;
        _mem_arr[s][1]._src = cnx._input + 1;
        _mem_arr[s][1]._src_2 = (cnx._input_2 < 0) ? -1 : cnx._input_2 + 1;
        found = s;
      }
    }
    _voice_arr[b]._mem_slot = found;
  }
  _plan_dirty = true;
}

void TapDelayStage::build_plans() {
  _plan_dirty = false;
  for (int b = 0; b < NBR_BANDS; ++b) {
    BandPlan& p = _plan_arr[size_t(b)];
    p = BandPlan();
    const int slot = _voice_arr[b]._mem_slot;
    if (slot < 0 || slot >= _nbr_slots_audio) continue;
    p.steady = true;
    for (int c = 0; c < 2; ++c) {
      const MemHalf& h = _mem_arr[slot][c];
      p.ring[c] = h._ring_ptr;
      p.out[c] = _buf_ptr_arr[_out_buffer_id_arr[b][c]];
      if (h._src < 0) continue;
      p.steady = p.steady && h._src_2 < 0;
      p.src[c] = _buf_ptr_arr[h._src];
      p.bit[c] = half_bit(slot, c);
    }
    p.bit_both = p.bit[0] | p.bit[1];
  }
}

void TapDelayStage::prepare_rings(long nbr_spl) {
  // Until the rings are fresh all round, the block's span is zeroed first (the rings that
  // record it then overwrite it) and becomes fresh: writes start at 0 after a clear. The zeros
  // go ZERO_AHEAD frames ahead at a time, so that short blocks zero only now and then; zeros
  // read as the silence the part not yet fresh gives.
  const int nbr_slots = _nbr_slots_ready.load(std::memory_order_acquire);
  if (nbr_slots != _nbr_slots_audio) {
    _nbr_slots_audio = nbr_slots;
    _plan_dirty = true;
  }
  if (_fresh_len >= _write_pos + nbr_spl) return;
  const long span = std::min(std::max(nbr_spl, long(ZERO_AHEAD)), _ring_size - _fresh_len);
  if (span <= 0) return;
  for (int s = 0; s < _nbr_slots_audio; ++s) {
    for (MemHalf& h : _mem_arr[s]) std::fill(h._ring_ptr + _fresh_len, h._ring_ptr + _fresh_len + span, 0.0f);
  }
  _fresh_len += span;
}

[[gnu::always_inline]] inline void TapDelayStage::record(MemHalf& half, unsigned bit, long nbr_spl) {
  if (half._src < 0 || (_written_mask & bit) != 0) return;
  _written_mask |= bit;
  const float* src_ptr = _buf_ptr_arr[half._src];
  const float* src_2_ptr = (half._src_2 >= 0) ? _buf_ptr_arr[half._src_2] : nullptr;
  long pos = _write_pos;
  if (src_2_ptr == nullptr && pos + nbr_spl <= _ring_size) {
    // The usual block, short of the ring's end.
    copy_span(half._ring_ptr + pos, src_ptr, nbr_spl);
    return;
  }
  for (long done = 0; done < nbr_spl;) {
    const long len = std::min(nbr_spl - done, _ring_size - pos);
    // The ring at any position is unaligned: the plain kernels.
    float* dst_ptr = half._ring_ptr + pos;
    if (src_2_ptr != nullptr) {
      dsp::BasicMixing::copy_2_1(dst_ptr, src_ptr + done, src_2_ptr + done, len);
    } else {
      copy_span(dst_ptr, src_ptr + done, len);
    }
    done += len;
    pos = (pos + len) & _ring_mask;
  }
}

[[gnu::always_inline]] inline void TapDelayStage::copy_input_to_mem(long nbr_spl, int band, bool stereo_flag) {
  const int slot = _voice_arr[band]._mem_slot;
  if (slot < 0 || slot >= _nbr_slots_audio) return;
  record(_mem_arr[slot][0], half_bit(slot, 0), nbr_spl);
  if (stereo_flag) record(_mem_arr[slot][1], half_bit(slot, 1), nbr_spl);
}

[[gnu::always_inline]] inline void TapDelayStage::process_band(long nbr_spl, int band, bool stereo_flag) {
  copy_input_to_mem(nbr_spl, band, stereo_flag);
  VoiceData& v = _voice_arr[band];
  if (nbr_spl > 0 && nbr_spl <= CHUNK_LEN - v._chunk_pos) {
    // The usual block, inside the band's chunk.
    do_process_block(nbr_spl, band, 0, stereo_flag);
    v._chunk_pos += int(nbr_spl);
    return;
  }
  long pos = 0;
  while (pos < nbr_spl) {
    const long piece = std::min(long(CHUNK_LEN - v._chunk_pos), nbr_spl - pos);
    if (piece == 0) {
      do_tick(CHUNK_LEN, band);
      continue;
    }
    do_process_block(piece, band, pos, stereo_flag);
    v._chunk_pos += int(piece);
    pos += piece;
  }
}

template <bool STEREO>
[[gnu::always_inline]] inline bool TapDelayStage::process_band_steady(const RingView& ring, long nbr_spl, int band,
                                                                      unsigned& written) {
  const BandPlan& p = _plan_arr[size_t(band)];
  VoiceData& v = _voice_arr[band];
  const long len = v._tap._target_len;
  // (The chunk's test as a bound on its position: one comparison at a constant length.)
  if (!p.steady || nbr_spl <= 0 || v._chunk_pos > CHUNK_LEN - nbr_spl || len != v._tap._chunk_len) return false;
  const long pos = (ring.write_pos - len) & ring.mask;
  if (pos + nbr_spl > ring.fresh_len) return false;
  // The halves still to record this sub-block, each in one straight span (short of the ring's
  // end).
  const unsigned rec = (STEREO ? p.bit_both : p.bit[0]) & ~written;
  if (rec != 0 && ring.write_pos + nbr_spl > ring.size) return false;
  written |= rec;
  float* out_l = p.out[0];
  float* out_r = p.out[1];
  // As process_band gives it: the input recorded first (a tap shorter than the block reads
  // what it records), then the tap read (none for a muted band, whose outputs keep what they
  // hold), then the guards.
  if ((rec & p.bit[0]) != 0) copy_span(p.ring[0] + ring.write_pos, p.src[0], nbr_spl);
  if (STEREO && (rec & p.bit[1]) != 0) copy_span(p.ring[1] + ring.write_pos, p.src[1], nbr_spl);
  const auto n = static_cast<unsigned long>(nbr_spl);
  if (nbr_spl == 8 && !v._mute_flag) {
    copy_span_8_guarded(out_l, p.ring[0] + pos);
    if constexpr (STEREO) copy_span_8_guarded(out_r, p.ring[1] + pos);
    v._chunk_pos += 8;
    return true;
  }
  if (!v._mute_flag) {
    copy_span(out_l, p.ring[0] + pos, nbr_spl);
    if constexpr (STEREO) copy_span(out_r, p.ring[1] + pos, nbr_spl);
  }
  out_l[n / 8] -= 1e-10f;
  out_l[n * 5 / 8] += 3e-10f;
  if constexpr (STEREO) {
    out_r[n / 8] -= 1e-10f;
    out_r[n * 5 / 8] += 3e-10f;
  }
  v._chunk_pos += int(nbr_spl);
  return true;
}

void TapDelayStage::process_band_general(long nbr_spl, int band, bool stereo_flag) {
  process_band(nbr_spl, band, stereo_flag);
}

[[gnu::always_inline]] inline bool TapDelayStage::process_band_steady_any(const RingView& ring, long nbr_spl, int band,
                                                                          bool stereo_flag, unsigned& written) {
  return stereo_flag ? process_band_steady<true>(ring, nbr_spl, band, written)
                     : process_band_steady<false>(ring, nbr_spl, band, written);
}

[[gnu::always_inline]] inline bool TapDelayStage::process_band_8_usual(const BandPlan& p, VoiceData& v,
                                                                       long write_pos, long read_max,
                                                                       unsigned& pending, __m128 guard_lo,
                                                                       __m128 guard_hi) {
  if (!p.steady) return false;
  if (v._chunk_pos > CHUNK_LEN - 8) {
    // A block at the chunk's end with no new time to take: do_tick's work is the chunk's length
    // taken from the target (no glide to set up), and the block the new chunk's first.
    if (v._chunk_pos != CHUNK_LEN || v._tap._changed_flag) return false;
    v._tap._chunk_len = v._tap._target_len;
    v._chunk_pos = 0;
  }
  const long len = v._tap._target_len;
  if (len != v._tap._chunk_len) return false;
  // The ring's mask and size as members, read where they are used: nothing a band does moves
  // them, and a value held across the bands would take a register of its own.
  const long pos = (write_pos - len) & _ring_mask;
  if (pos > read_max) return false;
  const unsigned rec = p.bit_both & pending;
  if (rec != 0) {
    if (write_pos > _ring_size - 8) return false;
    pending ^= rec;
    if ((rec & p.bit[0]) != 0) copy_span(p.ring[0] + write_pos, p.src[0], 8);
    if ((rec & p.bit[1]) != 0) copy_span(p.ring[1] + write_pos, p.src[1], 8);
  }
  if (!v._mute_flag) {
    copy_span_8_guarded(p.out[0], p.ring[0] + pos, guard_lo, guard_hi);
    copy_span_8_guarded(p.out[1], p.ring[1] + pos, guard_lo, guard_hi);
  } else {
    p.out[0][1] -= 1e-10f;
    p.out[0][5] += 3e-10f;
    p.out[1][1] -= 1e-10f;
    p.out[1][5] += 3e-10f;
  }
  v._chunk_pos += 8;
  return true;
}

void TapDelayStage::process_block(long nbr_spl, int band, bool stereo_flag) {
  if (nbr_spl == 8 && stereo_flag && !_plan_dirty) {
    // The usual call, as process_blocks takes it: no call of its own on the steady path.
    unsigned pending = ~_written_mask;
    const BandPlan* p = &_plan_arr[size_t(band)];
    VoiceData* v = &_voice_arr[band];
    // Both held in registers (the compiler would work them out again from the band at each use).
    __asm__("" : "+r"(p), "+r"(v));
    if (process_band_8_usual(*p, *v, _write_pos, _fresh_len - 8, pending,
                             _mm_setr_ps(-0.0f, -1e-10f, -0.0f, -0.0f),
                             _mm_setr_ps(-0.0f, 3e-10f, -0.0f, -0.0f))) {
      _written_mask = ~pending;
      return;
    }
    // (Off the steady path, nothing done but a chunk's tick, which the general path would have
    // done before the block's read.)
    process_band_general(8, band, true);
    return;
  }
  process_block_any(nbr_spl, band, stereo_flag);
}

void TapDelayStage::process_block_any(long nbr_spl, int band, bool stereo_flag) {
  update_plans();
  const RingView ring{_write_pos, _fresh_len, _ring_mask, _ring_size};
  unsigned written = _written_mask;
  // A block of 8 (a host's block of 8, the usual short sub-block) takes the steady path with its
  // spans and the guards' positions known.
  const bool done = (nbr_spl == 8) ? process_band_steady_any(ring, 8, band, stereo_flag, written)
                                   : process_band_steady_any(ring, nbr_spl, band, stereo_flag, written);
  _written_mask = written;
  if (!done) process_band_general(nbr_spl, band, stereo_flag);
}

[[gnu::always_inline]] inline void TapDelayStage::process_bands(const RingView& ring, long nbr_spl, bool stereo_flag,
                                                                unsigned& written) {
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (!process_band_steady_any(ring, nbr_spl, b, stereo_flag, written)) {
      _written_mask = written;
      process_band_general(nbr_spl, b, stereo_flag);
      written = _written_mask;
    }
  }
}

template <bool STEREO>
[[gnu::always_inline]] inline void TapDelayStage::process_band_8(const RingView& ring, int band, unsigned& written) {
  if (!process_band_steady<STEREO>(ring, 8, band, written)) {
    _written_mask = written;
    process_band_general(8, band, STEREO);
    written = _written_mask;
  }
}

template <bool STEREO>
[[gnu::always_inline]] inline void TapDelayStage::process_bands_8(const RingView& ring, int first, unsigned& written) {
#pragma GCC unroll 1
  for (int b = first; b < NBR_BANDS; ++b) process_band_8<STEREO>(ring, b, written);
}

void TapDelayStage::process_blocks(long nbr_spl, bool stereo_flag) {
  if (nbr_spl == 8 && stereo_flag && !_plan_dirty) {
    // The usual call: no call of its own while every band takes the steady path, so that it
    // keeps to the scratch registers (no saves and restores around the bands).
    const long write_pos = _write_pos;
    const long read_max = _fresh_len - 8;
    unsigned pending = ~_written_mask;
    // copy_span_8_guarded's guards, held in registers across the bands (the compiler would
    // otherwise load them again at each band).
    __m128 guard_lo = _mm_setr_ps(-0.0f, -1e-10f, -0.0f, -0.0f);
    __m128 guard_hi = _mm_setr_ps(-0.0f, 3e-10f, -0.0f, -0.0f);
    __asm__("" : "+x"(guard_lo), "+x"(guard_hi));
#pragma GCC unroll 4
    for (int b = 0; b < NBR_BANDS; ++b) {
      if (!process_band_8_usual(_plan_arr[size_t(b)], _voice_arr[b], write_pos, read_max, pending, guard_lo,
                                guard_hi)) {
        // This band and the rest as process_block takes them.
        _written_mask = ~pending;
        process_bands_8_from(b);
        return;
      }
    }
    _written_mask = ~pending;
    return;
  }
  process_blocks_any(nbr_spl, stereo_flag);
}

void TapDelayStage::process_bands_8_from(int first) {
  const RingView ring{_write_pos, _fresh_len, _ring_mask, _ring_size};
  unsigned written = _written_mask;
  process_bands_8<true>(ring, first, written);
  _written_mask = written;
}

void TapDelayStage::process_blocks_any(long nbr_spl, bool stereo_flag) {
  // Nothing a band does moves the ring's positions or its slots.
  update_plans();
  if (nbr_spl == 8 && stereo_flag) {
    // A block of 8 in stereo after new plans.
    process_bands_8_from(0);
    return;
  }
  const RingView ring{_write_pos, _fresh_len, _ring_mask, _ring_size};
  unsigned written = _written_mask;
  // A block of 8 as process_block takes it.
  if (nbr_spl == 8) {
    process_bands_8<false>(ring, 0, written);
  } else {
    process_bands(ring, nbr_spl, stereo_flag, written);
  }
  _written_mask = written;
}

void TapDelayStage::do_tick(long nbr_spl, int band) {
  _voice_arr[band]._tap.tick(nbr_spl);
  _voice_arr[band]._chunk_pos = 0;
}

[[gnu::always_inline]] inline void TapDelayStage::do_process_block(long nbr_spl, int band, long offset, bool stereo_flag) {
  VoiceData& v = _voice_arr[band];
  float* out_l_ptr = _buf_ptr_arr[_out_buffer_id_arr[band][0]] + offset;
  float* out_r_ptr = stereo_flag ? _buf_ptr_arr[_out_buffer_id_arr[band][1]] + offset : nullptr;
  // Without a ring (none could be allocated yet, or its input's is not made yet) the band stays
  // silent.
  if (_nbr_slots_audio == 0 || v._mem_slot >= _nbr_slots_audio) {
    std::fill(out_l_ptr, out_l_ptr + nbr_spl, 0.0f);
    if (out_r_ptr != nullptr) std::fill(out_r_ptr, out_r_ptr + nbr_spl, 0.0f);
  }
  if (!v._mute_flag && v._mem_slot >= 0 && v._mem_slot < _nbr_slots_audio) {
    if (v._tap._target_len == v._tap._chunk_len) {
      process_block_ct(out_l_ptr, out_r_ptr, nbr_spl, band, offset);
    } else {
      process_block_vt(out_l_ptr, out_r_ptr, nbr_spl, band, offset);
    }
  }
  // Keeps denormal numbers out of the following stages. A count is never negative: the
  // positions as unsigned quotients, shifts without the sign's correction.
  const auto n = static_cast<unsigned long>(nbr_spl);
  for (float* p : {out_l_ptr, out_r_ptr}) {
    if (p == nullptr) continue;
    p[n / 8] -= 1e-10f;
    p[n * 5 / 8] += 3e-10f;
  }
}

[[gnu::always_inline]] inline void TapDelayStage::process_block_ct(float* out_l_ptr, float* out_r_ptr, long nbr_spl, int band, long offset) {
  const VoiceData& v = _voice_arr[band];
  const long pos = (offset + _write_pos - v._tap._target_len) & _ring_mask;
  subprocess_block_cv_ct(_mem_arr[v._mem_slot][0]._ring_ptr, out_l_ptr, nbr_spl, pos);
  if (out_r_ptr != nullptr) subprocess_block_cv_ct(_mem_arr[v._mem_slot][1]._ring_ptr, out_r_ptr, nbr_spl, pos);
}

void TapDelayStage::process_block_vt(float* out_l_ptr, float* out_r_ptr, long nbr_spl, int band, long offset) {
  VoiceData& v = _voice_arr[band];
  TapUnit& tap = v._tap;
  const float* ring_l_ptr = _mem_arr[v._mem_slot][0]._ring_ptr;
  const float* ring_r_ptr = _mem_arr[v._mem_slot][1]._ring_ptr;
  const double base = double(offset + _write_pos + _ring_size);
  const double d = 1 - tap._glide_slope;
  long pos_int, step_int;
  uint32_t pos_frac, step_frac;
  if (std::fabs(d) <= 2) {
    split_pos(base - tap._glide_pos, pos_int, pos_frac);
    split_pos(d, step_int, step_frac);
    subprocess_block_cv_vt(ring_l_ptr, out_l_ptr, nbr_spl, pos_int, pos_frac, step_int, step_frac);
    if (out_r_ptr != nullptr) subprocess_block_cv_vt(ring_r_ptr, out_r_ptr, nbr_spl, pos_int, pos_frac, step_int, step_frac);
    tap._glide_pos += double(nbr_spl) * tap._glide_slope;
    return;
  }
  const double h = 1 - tap._prev_slope;
  const double z = double(v._chunk_pos);
  const double l = std::min({1.0, std::fabs(d), std::fabs(h)});
  // Old head, fading out.
  const double s_old = sign_of(h) * l;
  const double dly_old = double(tap._chunk_len) + (1 - s_old) * z;
  const float g_old = 1 - float(z) * chunk_inv;
  // New head, fading in; a head that would start before the write position starts there and
  // reaches the target at the chunk's end.
  double s_new = sign_of(d) * l;
  double dly_new = (1 - s_new) * (z - double(CHUNK_LEN)) + double(tap._target_len);
  if ((1 - s_new) * -double(CHUNK_LEN) + double(tap._target_len) < 0) {
    s_new = 1 - double(tap._target_len) / double(CHUNK_LEN);
    dly_new = z * double(tap._target_len) / double(CHUNK_LEN);
  }
  const float g_new = float(z) * chunk_inv;
  long new_int, new_step_int;
  uint32_t new_frac, new_step_frac;
  split_pos(base - dly_old, pos_int, pos_frac);
  split_pos(s_old, step_int, step_frac);
  split_pos(base - dly_new, new_int, new_frac);
  split_pos(s_new, new_step_int, new_step_frac);
  const float* ring_arr[2] = {ring_l_ptr, ring_r_ptr};
  float* out_arr[2] = {out_l_ptr, out_r_ptr};
  for (int c = 0; c < 2; ++c) {
    if (out_arr[c] == nullptr) continue;
    subprocess_block_vv_vt(ring_arr[c], out_arr[c], nbr_spl, pos_int, pos_frac, step_int, step_frac, g_old, -chunk_inv, false);
    subprocess_block_vv_vt(ring_arr[c], out_arr[c], nbr_spl, new_int, new_frac, new_step_int, new_step_frac, g_new, chunk_inv,
                           true);
  }
}

[[gnu::always_inline]] inline void TapDelayStage::subprocess_block_cv_ct(const float* ring_ptr, float* out_ptr, long nbr_spl, long pos) const {
  if (pos + nbr_spl <= _fresh_len) {
    // The usual block: all fresh, short of the ring's end.
    copy_span(out_ptr, ring_ptr + pos, nbr_spl);
    return;
  }
  for (long done = 0; done < nbr_spl;) {
    const long len = std::min(nbr_spl - done, _ring_size - pos);
    // What lies past the fresh part reads as zeros (ring_at).
    const long held = std::clamp(_fresh_len - pos, 0L, len);
    if (held > 0) copy_span(out_ptr + done, ring_ptr + pos, held);
    if (held < len) std::fill(out_ptr + done + held, out_ptr + done + len, 0.0f);
    done += len;
    pos = (pos + len) & _ring_mask;
  }
}

void TapDelayStage::subprocess_block_cv_vt(const float* ring_ptr, float* out_ptr, long nbr_spl, long pos_int,
                                           uint32_t pos_frac, long step_int, uint32_t step_frac) const {
  subprocess_block_vv_vt(ring_ptr, out_ptr, nbr_spl, pos_int, pos_frac, step_int, step_frac, 1.0f, 0.0, false);
}

void TapDelayStage::subprocess_block_vv_vt(const float* ring_ptr, float* out_ptr, long nbr_spl, long pos_int,
                                           uint32_t pos_frac, long step_int, uint32_t step_frac, float gain,
                                           double gain_step, bool add_flag) const {
  double g = gain;
  for (long k = 0; k < nbr_spl; ++k) {
    const float a = ring_at(ring_ptr, pos_int & _ring_mask);
    const float b = ring_at(ring_ptr, (pos_int + 1) & _ring_mask);
    const float w = float(double(pos_frac) * (1.0 / frac_scale));
    const float x = float(g) * (a + w * (b - a));
    out_ptr[k] = add_flag ? out_ptr[k] + x : x;
    const uint32_t f = pos_frac + step_frac;
    pos_int += step_int + ((f < pos_frac) ? 1 : 0);
    pos_frac = f;
    g += gain_step;
  }
}

}  // namespace fourbrine

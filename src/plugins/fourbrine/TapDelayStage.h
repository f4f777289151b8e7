#pragma once
// The first stage of every band: delays the band's input by the band's delay time into the
// band's output buffers, where the filter and the distortion then work in place.
//
// The delay memory is kept per distinct input, not per band: bands reading the same working
// buffer share one ring and differ only by their read position. Rings are made on the main
// thread for as many inputs as the routing reads (reserve_slots), never in the render; a band
// whose input has no ring yet is silent. Each band's tap length follows
// its delay time (a value in beats, converted at the time unit's tempo); a new length is taken
// at the band's next 256-frame chunk boundary, as a glide of the read position when it lies
// between 256 frames shorter and 768 frames longer, as a 256-frame cross-fade otherwise. With
// the link on, the four taps are a quarter, a half, three quarters and the whole of band 1's.
//
// Per sub-block: tick, process_pre, process_block for every band, process_post.

#include <array>
#include <atomic>
#include <cstdint>

#include <xmmintrin.h>

#include "fourbrine/FullFourbParamBase.h"
#include "rezi/NotificationFlag.h"
#include "rezi/TimeUnit.h"

namespace rezi {
class PluginInternal;
}

namespace fourbrine {

class BufMgr;

// The length of one band's tap in frames, with the glide between two lengths.
class TapUnit {
public:
  void init(int nbr) { _nbr = nbr; }
  // Recomputes the target when forced or when the time changed.
  void update(bool force_flag);
  void set_default_state();
  void clear_buffers();
  // At a chunk boundary of the given length.
  void tick(long nbr_spl);
  void set_time(float seconds);
  // The length that the time gives: rounded to the nearest frame, within 0..maximum (a NaN
  // gives 0).
  long compute_len() const;

  int _nbr = -1;
  float _time = 0;
  bool _changed_flag = false;
  float _sample_freq = 44100;
  long _max_len = 0;
  long _target_len = 0;
  long _chunk_len = 0;
  double _glide_pos = 0;
  double _glide_slope = 0;
  double _prev_slope = 0;
};

class TapDelayStage {
public:
  enum { NBR_BANDS = 4, CHUNK_LEN = 256, MAX_DELAY_MS = 4000, ZERO_AHEAD = CHUNK_LEN };
  static constexpr float MIN_SAMPLE_FREQ = 11025;
  static constexpr float MAX_SAMPLE_FREQ = 384000;
  // set_sample_freq results.
  enum Err { ERR_OK = 0, ERR_RATE = -1, ERR_MEMORY = -2 };

  // The modifier of the delay-time values: base × (1 + the LFO, ADSR and four times the
  // envelope-follower terms), clamped to the range (a NaN gives the low end).
  class TimeModModifier {
  public:
    static float apply(float base, float mod_sum, float val_min, float val_max);
  };

  TapDelayStage() = default;
  virtual ~TapDelayStage();
  TapDelayStage(const TapDelayStage&) = delete;
  TapDelayStage& operator=(const TapDelayStage&) = delete;

  // Routing, the 20 working buffers and the time unit; allocates the rings of one input for the
  // current rate.
  int init(BufMgr& buf_mgr, float* const* buf_ptr_arr, rezi::TimeUnit& time_unit);
  // The same over the plug-in's time unit, registering "Dly Lnk" and the four bands' " Dly"
  // values (15 parameters each), whose results the stage then takes at each tick.
  int init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr,
           rezi::ModChannelContainerInterface& ef_channels, rezi::ModChannelContainerInterface& event_channels);
  // A rate outside 11025..384000 Hz is refused (ERR_RATE); rings that cannot be allocated leave
  // the old rings and rate in place (ERR_MEMORY). Both keep the stage working as before. As many
  // inputs have rings after as before.
  int set_sample_freq(float sample_freq);
  float get_sample_freq() const { return _sample_freq; }
  void update_time();
  void set_default_state();
  void clear_buffers();
  void restore() {}

  // The band's modulated delay-time value, in beats, and the link switch: both taken at the
  // next tick.
  void set_time_val(int band, float beats);
  void set_link(bool link_flag);

  // Inline, for the engine's sub-block loop: the usual tick (every time resting, nothing
  // changed) makes no call.
  void tick(long nbr_spl) {
    if (_bound_flag) {
      const std::uint64_t mask = _param_group.begin_pass(~std::uint64_t(0));
      if (mask != 0) tick_times(mask, nbr_spl);
      if (_param_changed.get_state()) {
        _param_changed.reset();
        pull_values();
      }
    }
    // Neither the link nor a time changed (the usual tick): update_params would do nothing.
    if (_changed_mask != 0) update_params(false);
  }
  void update_input_buffers();
  void mute_voice(int band, bool mute_flag) { _voice_arr[band]._mute_flag = mute_flag; }
  // Inline, for the engine's sub-block loop: the usual sub-block (the slots as they were, the
  // rings fresh past its span) makes no call.
  void process_pre(long nbr_spl) {
    _written_mask = 0;
    if (_nbr_slots_ready.load(std::memory_order_acquire) == _nbr_slots_audio && _fresh_len >= _write_pos + nbr_spl) {
      return;
    }
    prepare_rings(nbr_spl);
  }
  void process_block(long nbr_spl, int band, bool stereo_flag);
  // process_block of bands 0 to 3 in turn, in one call.
  void process_blocks(long nbr_spl, bool stereo_flag);
  void process_post(long nbr_spl) {
    _write_pos = (_write_pos + nbr_spl) & _ring_mask;
  }
  void update_params(bool force_flag);
  // ERR_OK or ERR_MEMORY (the old rings kept).
  int update_buf_size();
  // Main thread, outside the render (it may run while the audio thread renders): rings for the
  // first nbr_slots inputs, zeroed, at the current rate. ERR_OK, or ERR_MEMORY with the rings
  // made so far kept. It never takes rings away.
  int reserve_slots(int nbr_slots);
  // The inputs that have rings, as the audio thread sees them from its next block.
  int get_nbr_slots_ready() const { return _nbr_slots_ready.load(std::memory_order_acquire); }
  void do_tick(long nbr_spl, int band);
  void reset_delay_mem();

  long get_ring_size() const { return _ring_size; }
  long get_max_len() const { return _max_len; }
  int get_mem_slot(int band) const { return _voice_arr[band]._mem_slot; }
  int get_slot_source(int slot) const { return _mem_arr[slot][0]._src; }
  const TapUnit& use_tap(int band) const { return _voice_arr[band]._tap; }
  FullFourbParam<TimeModModifier>& use_time_param(int band) { return _time_param_arr[size_t(band)]; }

  static const int _out_buffer_id_arr[NBR_BANDS][2];

protected:
  // One ring of the given number of frames, zeroed; nullptr when the memory is not there.
  virtual float* alloc_ring(long len);

private:
  struct MemHalf {
    int _src = -1;
    int _src_2 = -1;
    float* _ring_ptr = nullptr;
    long _len = 0;
  };
  class VoiceData {
  public:
    virtual ~VoiceData() = default;
    int _chunk_pos = 0;
    int _mem_slot = -1;
    TapUnit _tap;
    bool _mute_flag = false;
  };

  // process_pre past its usual sub-block: a new count of slots taken, and the block's span
  // zeroed while the rings are not fresh all round.
  void prepare_rings(long nbr_spl);
  // The bit of a ring half in _written_mask.
  static unsigned half_bit(int slot, int chn) { return 1u << (2 * slot + chn); }
  void record(MemHalf& half, unsigned bit, long nbr_spl);
  void copy_input_to_mem(long nbr_spl, int band, bool stereo_flag);
  void process_band(long nbr_spl, int band, bool stereo_flag);
  // The rings' positions as a sub-block's bands find them, read once: every store to a buffer
  // would otherwise have them read again.
  struct RingView {
    long write_pos;
    long fresh_len;
    long mask;
    long size;
  };
  // What the steady path of a band reads of the routing, the slots and the rings, which only
  // update_input_buffers, a new count of slots at process_pre and new rings change: worked out
  // again at the band's next block after one of them (_plan_dirty), not at each block.
  // (64 bytes, so that a band's plan is found with a shift.)
  struct BandPlan {
    float* ring[2] = {};
    const float* src[2] = {};  // what each half records (nullptr for a half without a source)
    float* out[2] = {};
    unsigned bit[2] = {};  // the halves' bits in _written_mask, 0 for a half without a source
    unsigned bit_both = 0;  // bit[0] | bit[1]
    // The band has a ring, and neither of its halves records a sum of two sources.
    bool steady = false;
  };
  void build_plans();
  void update_plans() {
    if (_plan_dirty) build_plans();
  }
  // process_band for the usual sub-block: a band with a ring, its tap steady, the block inside
  // its chunk, read (unless muted) and recorded in one straight span each. False, with nothing
  // done, otherwise. written stands for _written_mask.
  template <bool STEREO>
  bool process_band_steady(const RingView& ring, long nbr_spl, int band, unsigned& written);
  // process_band_steady in stereo or in mono, by stereo_flag.
  bool process_band_steady_any(const RingView& ring, long nbr_spl, int band, bool stereo_flag, unsigned& written);
  // process_blocks' pass over the bands, for the block's length (a constant 8 at the usual
  // short block, so that the steady path's spans and offsets come out as constants).
  void process_bands(const RingView& ring, long nbr_spl, bool stereo_flag, unsigned& written);
  // process_bands for a block of 8, in stereo or in mono, for the bands from first on.
  template <bool STEREO>
  void process_bands_8(const RingView& ring, int first, unsigned& written);
  // One band of process_bands_8.
  template <bool STEREO>
  void process_band_8(const RingView& ring, int band, unsigned& written);
  // process_band_steady<true> on a block of 8 for the usual calls of process_blocks and
  // process_block (a block of 8 in stereo, the plans up to date), on the band's plan and voice,
  // with what the bands share worked out once a call: write_pos (_write_pos), read_max, the last
  // position a read of 8 may start at in the fresh part (_fresh_len - 8), pending, the ring
  // halves still to record in this sub-block (the complement of _written_mask), and the guards'
  // vectors. A block at the end of the band's chunk takes the chunk's tick here when no new time
  // waits; false otherwise (the tick possibly taken, nothing else done).
  bool process_band_8_usual(const BandPlan& p, VoiceData& v, long write_pos, long read_max, unsigned& pending,
                            __m128 guard_lo, __m128 guard_hi);
  // process_block but for its usual call (a block of 8 in stereo, the plans up to date).
  [[gnu::noinline]] void process_block_any(long nbr_spl, int band, bool stereo_flag);
  // process_blocks but for its usual call (a block of 8 in stereo, the plans up to date).
  [[gnu::noinline]] void process_blocks_any(long nbr_spl, bool stereo_flag);
  // process_bands_8 in stereo for the bands from first on, out of line: the usual call's way
  // out at a band off the steady path, and a block of 8 in stereo after new plans.
  [[gnu::noinline]] void process_bands_8_from(int first);
  // process_band out of line, so that the steady path's loop keeps its registers.
  [[gnu::noinline]] void process_band_general(long nbr_spl, int band, bool stereo_flag);
  void do_process_block(long nbr_spl, int band, long offset, bool stereo_flag);
  void process_block_ct(float* out_l_ptr, float* out_r_ptr, long nbr_spl, int band, long offset);
  void process_block_vt(float* out_l_ptr, float* out_r_ptr, long nbr_spl, int band, long offset);
  void subprocess_block_cv_ct(const float* ring_ptr, float* out_ptr, long nbr_spl, long pos) const;
  // A ring's sample at a position (already masked), silence where it is not fresh.
  float ring_at(const float* ring_ptr, long pos) const { return pos < _fresh_len ? ring_ptr[pos] : 0.0f; }
  void subprocess_block_cv_vt(const float* ring_ptr, float* out_ptr, long nbr_spl, long pos_int, uint32_t pos_frac,
                              long step_int, uint32_t step_frac) const;
  void subprocess_block_vv_vt(const float* ring_ptr, float* out_ptr, long nbr_spl, long pos_int, uint32_t pos_frac,
                              long step_int, uint32_t step_frac, float gain, double gain_step, bool add_flag) const;
  void record(MemHalf& half, long nbr_spl);
  void free_rings();
  // Rings of the current size for slots from .. to - 1; false (none kept) when one is missing.
  bool alloc_slots(int from, int to, long size, float* (&ring_arr)[NBR_BANDS * 2]);
  void pull_values();
  // The pass of tick over the times of mask, after the group's begin_pass.
  void tick_times(std::uint64_t mask, long nbr_spl);

  bool _bound_flag = false;
  rezi::NormalizedParamInterface* _link_param_ptr = nullptr;
  // The values' group wake (see tick_group); before them, so that it outlives them.
  rezi::ParamWake _param_group;
  std::array<FullFourbParam<TimeModModifier>, NBR_BANDS> _time_param_arr;
  // Raised by the link switch and by the four times, on any thread; taken at the next tick.
  // Each raises _param_changed after itself (at init), which the usual tick looks at alone.
  rezi::NotificationFlag _param_changed{true};
  rezi::NotificationFlagCascade _link_param_changed;
  rezi::NotificationFlagCascade _time_param_changed;

  rezi::TimeUnit* _time_unit_ptr = nullptr;
  std::array<float, NBR_BANDS> _time_val_arr{};
  // What update_params has to take: CHANGED_TIME (a time value), CHANGED_LINK (the link).
  enum : unsigned char { CHANGED_TIME = 1, CHANGED_LINK = 2 };
  unsigned char _changed_mask = CHANGED_TIME | CHANGED_LINK;
  bool _link_val = false;
  float* const* _buf_ptr_arr = nullptr;
  BufMgr* _buf_mgr_ptr = nullptr;
  std::array<std::array<MemHalf, 2>, NBR_BANDS> _mem_arr;
  long _max_len = 0;
  long _ring_size = 0;
  long _ring_mask = 0;
  long _write_pos = 0;
  // Ring positions 0 .. _fresh_len - 1 hold what was written since the last clear (or zeros);
  // the others still hold what played before it and read as silence. A clear so costs nothing
  // on the audio thread, however long the rings: the fresh part grows with the writes, each
  // block's span zeroed first in the rings that do not record it.
  long _fresh_len = 0;
  // Inputs with rings: made (main thread), published to the audio thread, and taken by it at
  // each block start. Slots from _nbr_slots_audio on are never touched by the audio thread,
  // so the main thread may fill them in while it renders.
  int _nbr_slots_made = 0;
  std::atomic<int> _nbr_slots_ready{0};
  int _nbr_slots_audio = 0;
  // The ring halves (half_bit) recorded in the current sub-block, cleared at process_pre.
  unsigned _written_mask = 0;
  std::array<BandPlan, NBR_BANDS> _plan_arr;
  bool _plan_dirty = true;
  float _sample_freq = 44100;
  bool _link_flag = false;
  std::array<VoiceData, NBR_BANDS> _voice_arr;
};

}  // namespace fourbrine

#pragma once
// Two filter modules; a type change is brought in on the idle module and cross-faded to over
// 128 samples, so that it never clicks. The cross-fade works in scratch buffers of the
// instance, so instances may run on different threads; blocks longer than the prepared length
// are processed in pieces.

#include "dsp/BasicMixing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace fb_lib {

template <class FM>
class DualFilterModule {
public:
  static constexpr long FADE_LEN = 128;
  static constexpr long DEFAULT_MAX_PROCESS_LEN = 64;

  DualFilterModule() { set_max_process_len(DEFAULT_MAX_PROCESS_LEN); }
  virtual ~DualFilterModule() = default;
  DualFilterModule(const DualFilterModule&) = delete;
  DualFilterModule& operator=(const DualFilterModule&) = delete;

  // Allocates; call before processing. The scratch length only grows.
  void set_max_process_len(long len) {
    if (len > _max_process_len) {
      _max_process_len = len;
      for (auto& b : _buffer_arr) {
        b.assign(size_t(len), 0.0f);
      }
    }
  }
  long get_max_process_len() const { return _max_process_len; }

  // True when the type is a new one, whose change then waits (the module no longer steady).
  bool set_type(int type) {
    const FM& ref = _change.fading ? _module_arr[_idle] : _module_arr[_active];
    if (type == ref.get_type()) return false;
    _pending_type = type;
    _change.pending = true;
    return true;
  }
  void set_sample_freq(float fs) {
    for (auto& m : _module_arr) {
      m.set_sample_freq(fs);
    }
    update_filter();
  }
  // The idle module takes the values only while a type change is pending or fading; steady,
  // it is left behind (its breed keeps nothing of a value but the last one) and brought up to
  // the active module's values as a type change starts on it.
  void set_freq(float f) {
    _module_arr[_active].set_freq(f);
    if (is_idle_used()) {
      _module_arr[_idle].set_freq(f);
    } else {
      _idle_behind_flag = true;
    }
  }
  void set_reso(float r) {
    _module_arr[_active].set_reso(r);
    if (is_idle_used()) {
      _module_arr[_idle].set_reso(r);
    } else {
      _idle_behind_flag = true;
    }
  }
  void set_fatness(float a) {
    _module_arr[_active].set_fatness(a);
    if (is_idle_used()) {
      _module_arr[_idle].set_fatness(a);
    } else {
      _idle_behind_flag = true;
    }
  }
  // set_freq, set_reso and set_fatness at once.
  void set_freq_reso_fatness(float f, float r, float a) {
    _module_arr[_active].set_freq_reso_fatness(f, r, a);
    if (is_idle_used()) {
      _module_arr[_idle].set_freq_reso_fatness(f, r, a);
    } else {
      _idle_behind_flag = true;
    }
  }
  void update_filter() {
    _module_arr[_active].update_filter();
    if (_change.fading) {
      _module_arr[_idle].update_filter();
    }
  }
  // update_filter, with the same result, taking what it can from ref's active module (up to
  // date, e.g. the other channel's on the same values).
  void update_filter_like(const DualFilterModule& ref) {
    const FM& r = ref._module_arr[ref._active];
    _module_arr[_active].update_filter_like(r);
    if (_change.fading) {
      _module_arr[_idle].update_filter_like(r);
    }
  }
  // set_type, set_freq_reso_fatness and update_filter_like(*ref) (update_filter without ref) at
  // once, for a steady module (no type change pending or fading) already of that type, an "SVF"
  // one (FM::set_freq_reso_fatness_update_svf): true, with the same result; false, and nothing
  // changed, otherwise.
  bool set_values_update(int type, float f, float r, float a, const DualFilterModule* ref) {
    if (is_idle_used()) return false;
    FM& m = _module_arr[_active];
    if (type != m.get_type()) return false;
    if (!m.set_freq_reso_fatness_update_svf(f, r, a, (ref != nullptr) ? &ref->_module_arr[ref->_active] : nullptr)) {
      return false;
    }
    _idle_behind_flag = true;
    return true;
  }
  // set_values_update on a band's two channels, l without ref and r with l as ref, at once,
  // for steady modules of that type whose "SVF" breeds see their cutoff alone move
  // (FM::set_values_update_svf_pair): true, with the same result; false otherwise, nothing
  // changed but what FM::set_values_update_svf_pair sets first and the idle modules marked
  // behind, as the caller's set_values_update on each channel, which follows with the same
  // values, leaves them. Those set first, so that the breeds' call comes last.
  // With kept, the caller vouches that this call's last on l and r returned true and that
  // nothing but the cutoff moved since (no type set on either, no new rate, a clear, or a road
  // of their own): its looks are then skipped, for the same result.
  // Out of line, so that a band's caller keeps its registers (it looks at the type first).
  [[gnu::noinline]] static bool set_values_update_pair(DualFilterModule& l, DualFilterModule& r, int type, float f,
                                                       float res, float a, bool kept) {
    FM& lm = l._module_arr[l._active];
    FM& rm = r._module_arr[r._active];
    if (!kept) {
      if ((l.get_change_bits() | r.get_change_bits()) != 0) return false;
      if (type != lm.get_type() || type != rm.get_type()) return false;
      l._idle_behind_flag = true;
      r._idle_behind_flag = true;
    }
    return FM::set_values_update_svf_pair(lm, rm, f, res, a, kept);
  }
  void clear_buffers() {
    for (auto& m : _module_arr) {
      m.clear_buffers();
    }
  }

  void process_block(float* out, const float* in, long nbr_spl) {
    if (_change.pending && !_change.fading) start_fade();
    long done = 0;
    if (_change.fading) {
      done = std::min(nbr_spl, FADE_LEN - _fade_pos);
      process_block_xfade(out, in, done);
      _fade_pos += done;
      if (_fade_pos > FADE_LEN - 1) {
        _change.fading = false;
        std::swap(_active, _idle);
      }
    }
    if (done < nbr_spl) {
      _module_arr[_active].process_block(out + done, in + done, nbr_spl - done);
    }
  }

  // The fade runs from _fade_pos / 128 to (_fade_pos + nbr_spl) / 128 across the block;
  // _fade_pos is left to the caller.
  void process_block_xfade(float* out, const float* in, long nbr_spl) {
    float* a = _buffer_arr[0].data();
    float* b = _buffer_arr[1].data();
    long pos = 0;
    while (pos < nbr_spl) {
      const long len = std::min(nbr_spl - pos, _max_process_len);
      _module_arr[_active].process_block(a, in + pos, len);
      _module_arr[_idle].process_block(b, in + pos, len);
      const float x0 = float(_fade_pos + pos) * (1.0f / FADE_LEN);
      const float x1 = float(_fade_pos + pos + len) * (1.0f / FADE_LEN);
      dsp::BasicMixing::copy_xfade_2_1_vlr(out + pos, a, b, len, x0, x1);
      pos += len;
    }
  }

  // The module process_block would run alone now (no type change pending or fading), or nullptr.
  FM* use_steady_module() { return is_idle_used() ? nullptr : &_module_arr[_active]; }

  FM& use_module(int i) { return _module_arr[i]; }
  const FM& use_module(int i) const { return _module_arr[i]; }
  int get_active_index() const { return _active; }
  bool is_fading() const { return _change.fading; }
  bool is_pending() const { return _change.pending; }
  long get_fade_pos() const { return _fade_pos; }

private:
  // A type change pending or fading, both flags told in one test.
  bool is_idle_used() const { return get_change_bits() != 0; }
  // The two flags of _change as one word, nonzero while either is set.
  std::uint16_t get_change_bits() const { return std::bit_cast<std::uint16_t>(_change); }
  // The pending type on the idle module, up to the active one's values, and its fade begun.
  [[gnu::noinline]] void start_fade() {
    FM& m = _module_arr[_idle];
    if (_idle_behind_flag) {
      const FM& a = _module_arr[_active];
      m.set_freq_reso_fatness(a.get_freq(), a.get_reso(), a.get_fatness());
      _idle_behind_flag = false;
    }
    m.set_type(_pending_type);
    m.update_filter();
    m.clear_buffers();
    _fade_pos = 0;
    _change.fading = true;
    _change.pending = false;
  }

  FM _module_arr[2];
  // The idle module missed values set while it was not used.
  bool _idle_behind_flag = false;
  // A type change waiting to start, and one fading in; side by side, so that a module that
  // has neither is told in one test (is_idle_used).
  struct TypeChange {
    bool pending = false;
    bool fading = false;
  };
  static_assert(sizeof(TypeChange) == sizeof(std::uint16_t));
  TypeChange _change;
  long _fade_pos = FADE_LEN;
  int _active = 0;
  int _idle = 1;
  std::vector<float> _buffer_arr[2];
  long _max_process_len = 0;
  // Last, so that the module keeps its size: with the flags above packed it would lose 8
  // bytes, and an array of modules be indexed with three instructions where it takes one.
  int _pending_type = -1;
};

}  // namespace fb_lib

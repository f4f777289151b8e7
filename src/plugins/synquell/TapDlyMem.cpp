/*
 * Records audio into a ring that starts small and can later be replaced by one of the full delay
 * length. process() writes ahead of _write_pos and counts the frames in _pending; process_post()
 * then commits them and also adopts a full ring prepared by make_full(). _full_flag is the
 * hand-over: it is stored with release once the buffer is ready and loaded with acquire before the
 * switch, so the allocation can happen on another thread. _fresh tracks what was not written since
 * the last clear.
 */
#include "TapDlyMem.h"

#include <algorithm>
#include <cmath>

#include "dsp/CopyFloats.h"

void TapDlyMem::set_sample_freq(float fs) {
  _sample_freq = fs;
  _vu.set_sample_freq(fs);
}

void TapDlyMem::update_buf_size() {
  _max_dly_spl = long(std::ceil(double(_sample_freq) * double(_max_dly_time)));
  const long need = std::max(_max_dly_spl + TRANSITION_LEN, MIN_SIZE);
  // Kept a power of two, so that wrapping is an AND with size - 1: a need of 50000 frames gives
  // 65536.
  long size = 1;
  while (size < need) {
    size <<= 1;
  }
  _full_size = size;
  if (_full_flag.load(std::memory_order_relaxed) || _full_wanted.load(std::memory_order_relaxed)) {
    if (long(_full.size()) != size) {
      _full.assign(size_t(size), 0.0f);
    }
    _full_flag.store(true, std::memory_order_release);
    use_ring(_full.data(), size);
  } else {
    if (_small.empty()) {
      _small.assign(size_t(SMALL_SIZE), 0.0f);
    }
    use_ring(_small.data(), SMALL_SIZE);
  }
}

void TapDlyMem::use_ring(float* data, long size) {
  if (data == _data && size == _size) {
    return;
  }
  _data = data;
  _size = size;
  _mask = size - 1;
  _fresh.reset_len(size);
  // After a move to a smaller ring the old position may lie past its end; writing then restarts at
  // 0.
  if (_write_pos >= _size) {
    _write_pos = 0;
    _pending = 0;
  }
}

void TapDlyMem::make_full() {
  if (_full_flag.load(std::memory_order_acquire)) {
    return;
  }
  if (_full_size == 0) {  // not sized yet: sized with the rate
    _full_wanted.store(true, std::memory_order_relaxed);
    return;
  }
  if (long(_full.size()) != _full_size) {
    _full.assign(size_t(_full_size), 0.0f);
  }
  _full_flag.store(true, std::memory_order_release);
}

// The small ring's frames (what of them was not written since the clear as silence) go to the
// same positions behind the write position; the rest of the full ring is silence.
void TapDlyMem::take_full() {
  float* full = _full.data();
  const long full_mask = _full_size - 1;
  _fresh.before_read(_data, 0, _size);
  for (long k = 1; k <= _size; ++k) {
    // With _size 8, a full size of 32 and write position 3, k = 4 reads index 7 of the small ring
    // and writes index 31 of the full one, so each frame keeps its distance from the write
    // position.
    full[(_write_pos - k) & full_mask] = _data[(_write_pos - k) & _mask];
  }
  _data = full;
  _size = _full_size;
  _mask = full_mask;
  _fresh.reset_len(_size);
}

void TapDlyMem::init() {
  update_buf_size();
  _vu.set_analysis_time(250);
}

template <class F>
void TapDlyMem::write(long n, F fill) {
  long w = (_write_pos + _pending) & _mask;
  _fresh.before_write(_data, w, n);
  long done = 0;
  while (done < n) {
    const long len = std::min(n - done, _size - w);
    float* dst = _data + w;
    fill(dst, done, len);
    _vu.process(dst, int(len));
    done += len;
    w = (w + len) & _mask;
  }
  _pending += n;
}

void TapDlyMem::process(const float* src, long n) {
  // A host's small block copied in place of a library call.
  write(n, [src](float* dst, long i, long len) { dsp::copy_floats<32>(dst, src + i, len); });
}

void TapDlyMem::process(const float* src_1, const float* src_2, long n) {
  write(n, [src_1, src_2](float* dst, long i, long len) {
    for (long k = 0; k < len; ++k) {
      dst[k] = src_1[i + k] + src_2[i + k];
    }
  });
}

bool TapDlyMem::process_post() {
  _write_pos = (_write_pos + _pending) & _mask;
  _pending = 0;
  if (_size == _full_size || !_full_flag.load(std::memory_order_acquire)) {
    return false;
  }
  take_full();
  return true;
}

void TapDlyMem::clear_buffers() {
  // Switches to the full ring without the copy made by take_full(), as the old content is dropped
  // anyway.
  if (_size != _full_size && _full_flag.load(std::memory_order_acquire)) {
    use_ring(_full.data(), _full_size);
  }
  _write_pos = 0;
  _pending = 0;
  _fresh.clear();
  _vu.clear_buffers();
}

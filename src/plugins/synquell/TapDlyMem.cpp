#include "TapDlyMem.h"

#include <algorithm>
#include <cmath>

void TapDlyMem::set_sample_freq(float fs) {
  _sample_freq = fs;
  _vu.set_sample_freq(fs);
}

void TapDlyMem::update_buf_size() {
  _max_dly_spl = long(std::ceil(double(_sample_freq) * double(_max_dly_time)));
  const long need = std::max(_max_dly_spl + TRANSITION_LEN, MIN_SIZE);
  long size = 1;
  while (size < need) {
    size <<= 1;
  }
  if (size != _size) {
    if (_capacity != size) {
      _data.assign(size_t(size), 0.0f);
      _capacity = size;
    }
    _size = size;
    _mask = size - 1;
    _fresh.reset_len(size);
    if (_write_pos >= _size) {
      _write_pos = 0;
      _pending = 0;
    }
  }
}

void TapDlyMem::init() {
  update_buf_size();
  _vu.set_analysis_time(250);
}

template <class F>
void TapDlyMem::write(long n, F src) {
  long w = (_write_pos + _pending) & _mask;
  _fresh.before_write(_data.data(), w, n);
  long done = 0;
  while (done < n) {
    const long len = std::min(n - done, _size - w);
    float* dst = _data.data() + w;
    for (long i = 0; i < len; ++i) {
      dst[i] = src(done + i);
    }
    _vu.process(dst, int(len));
    done += len;
    w = (w + len) & _mask;
  }
  _pending += n;
}

void TapDlyMem::process(const float* src, long n) {
  write(n, [src](long i) { return src[i]; });
}

void TapDlyMem::process(const float* src_1, const float* src_2, long n) {
  write(n, [src_1, src_2](long i) { return src_1[i] + src_2[i]; });
}

void TapDlyMem::process_post() {
  _write_pos = (_write_pos + _pending) & _mask;
  _pending = 0;
}

void TapDlyMem::clear_buffers() {
  _write_pos = 0;
  _pending = 0;
  _fresh.clear();
  _vu.clear_buffers();
}

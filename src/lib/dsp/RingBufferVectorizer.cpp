#include "dsp/RingBufferVectorizer.h"

namespace dsp {

void RingBufferVectorizer::set_size(std::int64_t size) {
  _size = size;
  for (int c = 0; c < _nbr_curs; ++c) {
    _pos[c] = 0;
  }
  _remaining = 0;
  _seg_len = 0;
}

int RingBufferVectorizer::set_curs(int nbr_curs, const std::int64_t pos_arr[]) {
  if (nbr_curs < 0 || nbr_curs > MAX_NBR_CURS) {
    abort_run();
    return -1;
  }
  for (int c = 0; c < nbr_curs; ++c) {
    if (pos_arr[c] < 0 || pos_arr[c] >= _size) {
      abort_run();
      return -1;
    }
  }
  _nbr_curs = nbr_curs;
  for (int c = 0; c < nbr_curs; ++c) {
    _pos[c] = pos_arr[c];
  }
  return 0;
}

int RingBufferVectorizer::start(std::int64_t len, std::int64_t pos) {
  const std::int64_t arr[1] = {pos};
  return start(len, 1, arr);
}

int RingBufferVectorizer::start(std::int64_t len, std::int64_t pos_0, std::int64_t pos_1) {
  const std::int64_t arr[2] = {pos_0, pos_1};
  return start(len, 2, arr);
}

int RingBufferVectorizer::start(std::int64_t len, int nbr_curs, const std::int64_t pos_arr[]) {
  if (set_curs(nbr_curs, pos_arr) != 0) {
    return -1;
  }
  return restart(len);
}

int RingBufferVectorizer::restart(std::int64_t len) {
  if (len < 0 || !curs_valid()) {
    abort_run();
    return -1;
  }
  _remaining = len;
  compute_seg();
  return 0;
}

void RingBufferVectorizer::compute_seg() {
  std::int64_t seg = _remaining;
  for (int c = 0; c < _nbr_curs; ++c) {
    const std::int64_t room = _size - _pos[c];
    if (room < seg) {
      seg = room;
    }
  }
  _seg_len = seg;
}

void RingBufferVectorizer::next() {
  _remaining -= _seg_len;
  for (int c = 0; c < _nbr_curs; ++c) {
    _pos[c] += _seg_len;
    if (_pos[c] == _size) {
      _pos[c] = 0;
    }
  }
  compute_seg();
}

bool RingBufferVectorizer::curs_valid() const {
  for (int c = 0; c < _nbr_curs; ++c) {
    if (_pos[c] < 0 || _pos[c] >= _size) {
      return false;
    }
  }
  return true;
}

void RingBufferVectorizer::abort_run() {
  _remaining = 0;
  _seg_len = 0;
}

}  // namespace dsp

#pragma once
// Cuts a run of samples over one or more ring buffers of one length into segments that no
// cursor crosses the ring end within. Calling pattern:
//
//   vec.start(len, pos);
//   while (vec.get_remaining() > 0) { ...process vec.get_seg_len() samples...; vec.next(); }
//
// Cursor positions must lie in 0 .. ring length - 1 and at most 16 cursors are kept: set_curs,
// start and restart refuse anything else (they return a negative code and leave an empty run,
// so the loop above does nothing).

#include <cstdint>

namespace dsp {

class RingBufferVectorizer {
public:
  static constexpr int MAX_NBR_CURS = 16;

  explicit RingBufferVectorizer(std::int64_t size = 0) : _size(size) {}

  void set_size(std::int64_t size);
  int set_curs(int nbr_curs, const std::int64_t pos_arr[]);

  int start(std::int64_t len, std::int64_t pos);
  int start(std::int64_t len, std::int64_t pos_0, std::int64_t pos_1);
  int start(std::int64_t len, int nbr_curs, const std::int64_t pos_arr[]);
  int restart(std::int64_t len);

  void compute_seg();
  void next();

  std::int64_t get_size() const { return _size; }
  std::int64_t get_seg_len() const { return _seg_len; }
  std::int64_t get_remaining() const { return _remaining; }
  int get_nbr_curs() const { return _nbr_curs; }
  std::int64_t get_curs_pos(int curs) const { return _pos[curs]; }

private:
  bool curs_valid() const;
  void abort_run();

  std::int64_t _size = 0;
  std::int64_t _pos[MAX_NBR_CURS] = {};
  std::int64_t _remaining = 0;
  std::int64_t _seg_len = 0;
  int _nbr_curs = 0;
};

// The run's steps are inline: a user cuts a run or two per block, and the calls would cost
// more than the arithmetic.
inline int RingBufferVectorizer::set_curs(int nbr_curs, const std::int64_t pos_arr[]) {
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

inline int RingBufferVectorizer::start(std::int64_t len, std::int64_t pos) {
  const std::int64_t arr[1] = {pos};
  return start(len, 1, arr);
}

inline int RingBufferVectorizer::start(std::int64_t len, std::int64_t pos_0, std::int64_t pos_1) {
  const std::int64_t arr[2] = {pos_0, pos_1};
  return start(len, 2, arr);
}

inline int RingBufferVectorizer::start(std::int64_t len, int nbr_curs, const std::int64_t pos_arr[]) {
  if (set_curs(nbr_curs, pos_arr) != 0) {
    return -1;
  }
  return restart(len);
}

inline int RingBufferVectorizer::restart(std::int64_t len) {
  if (len < 0 || !curs_valid()) {
    abort_run();
    return -1;
  }
  _remaining = len;
  compute_seg();
  return 0;
}

inline void RingBufferVectorizer::compute_seg() {
  std::int64_t seg = _remaining;
  for (int c = 0; c < _nbr_curs; ++c) {
    const std::int64_t room = _size - _pos[c];
    if (room < seg) {
      seg = room;
    }
  }
  _seg_len = seg;
}

inline void RingBufferVectorizer::next() {
  _remaining -= _seg_len;
  for (int c = 0; c < _nbr_curs; ++c) {
    _pos[c] += _seg_len;
    if (_pos[c] == _size) {
      _pos[c] = 0;
    }
  }
  if (_remaining == 0) {
    // The run is over (most runs have a single segment).
    _seg_len = 0;
    return;
  }
  compute_seg();
}

inline bool RingBufferVectorizer::curs_valid() const {
  for (int c = 0; c < _nbr_curs; ++c) {
    if (_pos[c] < 0 || _pos[c] >= _size) {
      return false;
    }
  }
  return true;
}

inline void RingBufferVectorizer::abort_run() {
  _remaining = 0;
  _seg_len = 0;
}

}  // namespace dsp

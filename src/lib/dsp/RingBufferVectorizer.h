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

}  // namespace dsp

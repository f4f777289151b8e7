#pragma once
// Owner of the memory of one table set. init() sizes and lays out the tables for a frame
// count; the samples themselves are written by SampleMipMapper::build_mipmaps, and
// make_pairs() may then lay the interpolation's pairs beside them.

#include <cstdint>
#include <cstddef>
#include <new>

#include "dsp/Interpolator.h"

namespace dsp {

template <class SD>
class SplLoadMonoData {
public:
  typedef typename SD::DataType DataType;
  static constexpr int NBR_TABLES = SD::NBR_TABLES;
  static constexpr long GUARD_BEFORE = SD::Param::GUARD_BEFORE;
  static constexpr long GUARD_TOTAL = SD::Param::GUARD_TOTAL;

  // Margins: extra samples allocated in front of and after every table, never touched here.
  SplLoadMonoData(long pre_margin, long post_margin)
      : _pre_margin(pre_margin < 0 ? 0 : pre_margin), _post_margin(post_margin < 0 ? 0 : post_margin) {}
  virtual ~SplLoadMonoData() { free_all(); }

  SplLoadMonoData(const SplLoadMonoData&) = delete;
  SplLoadMonoData& operator=(const SplLoadMonoData&) = delete;

  // Returns 0, or -1 when the frame count is below 1 or the memory cannot be allocated; the
  // table set is then empty (no tables, lengths 0) and must not be handed to an oscillator.
  int init(long nbr_frames);

  // Lays the interpolation's pairs (Interpolator::CubicHermite::make_pairs) beside the tables,
  // once they hold their samples and guards, over every index that a read inside the guards
  // takes, within margins as the tables' (zero). Returns 0, or -1 without pairs (the tables as
  // they were) when the set holds more than max_total samples or the memory cannot be
  // allocated. init() drops them.
  int make_pairs(std::int64_t max_total);

  const SD& use_sample_data() const { return _data; }
  SD& use_sample_data() { return _data; }
  std::int64_t get_length() const { return _length; }

private:
  struct Buffer {
    DataType* ptr = nullptr;
    std::int64_t cap = 0;
  };

  // Reallocates only when the size differs; the old memory goes first.
  static void resize_buf(Buffer& buf, std::int64_t size);
  void free_all();
  void reset_data();

  std::int64_t _pre_margin;
  std::int64_t _post_margin;
  std::int64_t _length = 0;
  SD _data;
  Buffer _level_buf[NBR_TABLES];
  Buffer _common_buf;
  Buffer _pairs_buf;
};

template <class SD>
void SplLoadMonoData<SD>::resize_buf(Buffer& buf, std::int64_t size) {
  if (size == buf.cap) {
    return;
  }
  delete[] buf.ptr;
  buf.ptr = nullptr;
  buf.cap = 0;
  if (size > 0) {
    buf.ptr = new DataType[std::size_t(size)];
    buf.cap = size;
  }
}

template <class SD>
void SplLoadMonoData<SD>::free_all() {
  for (auto& b : _level_buf) {
    resize_buf(b, 0);
  }
  resize_buf(_common_buf, 0);
  resize_buf(_pairs_buf, 0);
}

template <class SD>
void SplLoadMonoData<SD>::reset_data() {
  _length = 0;
  _data = SD();
}

template <class SD>
int SplLoadMonoData<SD>::init(long nbr_frames) {
  reset_data();
  resize_buf(_pairs_buf, 0);
  if (nbr_frames < 1) {
    return -1;
  }
  std::int64_t len_arr[NBR_TABLES];
  len_arr[0] = nbr_frames;
  std::int64_t total = len_arr[0];
  for (int k = 1; k < NBR_TABLES; ++k) {
    len_arr[k] = (len_arr[k - 1] + 1) / 2;
    total += len_arr[k];
  }
  total += std::int64_t(NBR_TABLES) * GUARD_TOTAL;

  DataType* table_arr[NBR_TABLES];
  try {
    if (16 * (_pre_margin + _post_margin) + 2048 < total) {
      for (int k = 0; k < NBR_TABLES; ++k) {
        resize_buf(_level_buf[k], _pre_margin + len_arr[k] + GUARD_TOTAL + _post_margin);
        table_arr[k] = _level_buf[k].ptr + _pre_margin + GUARD_BEFORE;
      }
    } else {
      resize_buf(_common_buf, _pre_margin + total + _post_margin);
      std::int64_t ofs = _pre_margin + GUARD_BEFORE;
      for (int k = 0; k < NBR_TABLES; ++k) {
        table_arr[k] = _common_buf.ptr + ofs;
        ofs += len_arr[k] + GUARD_TOTAL;
      }
    }
  } catch (const std::bad_alloc&) {
    free_all();
    return -1;
  }

  _length = nbr_frames;
  for (int k = 0; k < NBR_TABLES; ++k) {
    _data.set_table(k, table_arr[k]);
    _data.set_len(k, len_arr[k]);
  }
  return 0;
}

template <class SD>
int SplLoadMonoData<SD>::make_pairs(std::int64_t max_total) {
  static constexpr long GUARD_AFTER = SD::Param::GUARD_AFTER;
  std::int64_t total = 0;
  for (int k = 0; k < NBR_TABLES; ++k) {
    _data.set_pairs(k, nullptr);
    total += _data.get_len(k) + GUARD_TOTAL;
  }
  if (_length < 1 || total > max_total) {
    resize_buf(_pairs_buf, 0);
    return -1;
  }
  const std::int64_t margin_total = 2 * (_pre_margin + _post_margin);
  try {
    resize_buf(_pairs_buf, 2 * total + std::int64_t(NBR_TABLES) * margin_total);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  DataType* p = _pairs_buf.ptr;
  for (int k = 0; k < NBR_TABLES; ++k) {
    const std::int64_t len = _data.get_len(k);
    const std::int64_t span = 2 * (_pre_margin + len + GUARD_TOTAL + _post_margin);
    for (std::int64_t j = 0; j < span; ++j) {
      p[j] = 0;
    }
    DataType* const pairs = p + 2 * (_pre_margin + GUARD_BEFORE);
    // The first and last guards' neighbours lie outside: their pairs are never read.
    Interpolator::CubicHermite::make_pairs(pairs, _data.use_table(k), 1 - GUARD_BEFORE, long(len + GUARD_AFTER - 1));
    _data.set_pairs(k, pairs);
    p += span;
  }
  return 0;
}

}  // namespace dsp

#pragma once
// Free-running playback of a mip-mapped sample in integer fixed point.
//
// Position and step: 32.32 fixed point in samples of the current mip level. Pitch: 1/65536
// octave per unit, 0 playing level 0 at one sample per output sample. The position is not
// wrapped here: the table guards must cover every read until the owner wraps it between blocks.

#include <cstdint>
#include <type_traits>

#include <emmintrin.h>

#include "dsp/Interpolator.h"

namespace dsp {

// 2^(f / 65536) / 2 in units of 2^-32 for a 16-bit pitch fraction f (0.5 up to just below 1).
inline std::uint32_t osc_sample_exp2_mant(std::uint32_t frac16) {
  const std::uint64_t x = std::uint64_t(std::uint32_t(frac16 << 16));
  std::uint32_t a = std::uint32_t((x * 28633115u) >> 32) + 114532461u;
  a = std::uint32_t((std::uint64_t(a) * x) >> 32) + 515396075u;
  a = std::uint32_t((std::uint64_t(a) * x) >> 32) + 1488921996u;
  const std::uint32_t r = std::uint32_t((std::uint64_t(a) * x) >> 32);
  return r + 0x80000000u;
}

template <class SD, class INTERP, class DT>
class OscSample {
public:
  typedef SD SampleDataType;
  typedef typename SD::DataType DataType;
  typedef DT DataOutType;  // the type of the values it gives
  static constexpr int NBR_TABLES = SD::NBR_TABLES;
  static constexpr std::int64_t ONE = std::int64_t(1) << 32;

  OscSample() = default;

  void set_sample_data(const SD& data) {
    _data = data;
    _table_ptr = _data.use_table(_level);
    _pairs_ptr = _data.use_pairs(_level);
  }
  const SD& use_sample_data() const { return _data; }

  // Selects the mip level and step for the pitch; the position keeps its place in the sample.
  void set_pitch(int pitch) {
    _pitch = pitch;
    const int oct = pitch >> 16;
    int level = oct;
    if (level < 0) {
      level = 0;
    } else if (level > NBR_TABLES - 1) {
      level = NBR_TABLES - 1;
    }
    const std::int64_t mant = std::int64_t(osc_sample_exp2_mant(std::uint32_t(pitch) & 0xFFFFu));
    int shift = oct - level + 1;
    shift = (shift > 30) ? 30 : (shift < -63) ? -63 : shift;  // far outside any usable pitch
    _step = (shift >= 0) ? (mant << shift) : (mant >> -shift);
    if (level != _level) {
      const int dl = _level - level;
      _pos = (dl > 0) ? std::int64_t(std::uint64_t(_pos) << dl) : (_pos >> -dl);
      _level = level;
      _table_ptr = _data.use_table(_level);
      _pairs_ptr = _data.use_pairs(_level);
    }
  }
  int get_pitch() const { return _pitch; }
  int get_level() const { return _level; }

  void set_pos(std::int64_t pos) { _pos = pos; }
  std::int64_t get_pos() const { return _pos; }
  void set_step(std::int64_t step) { _step = step; }
  std::int64_t get_step() const { return _step; }
  const DataType* use_table() const { return _table_ptr; }
  std::int64_t get_cur_len() const { return _data.get_len(_level); }

  // Interpolated value of the current table at a position of the current level.
  DT read_at(std::int64_t pos) const {
    return (_table_ptr == nullptr) ? DT(0) : DT(INTERP::interpolate(_table_ptr, pos));
  }

  // read_at of two positions, v0 at p0 and v1 at p1.
  void read_2_at(std::int64_t p0, std::int64_t p1, DT& v0, DT& v1) const {
    if (_table_ptr == nullptr) {
      v0 = DT(0);
      v1 = DT(0);
    } else if constexpr (is_int16_hermite) {
      INTERP::interpolate_2(_table_ptr, _pairs_ptr, p0, p1, v0, v1);
    } else {
      v0 = DT(INTERP::interpolate(_table_ptr, p0));
      v1 = DT(INTERP::interpolate(_table_ptr, p1));
    }
  }

  // Without a table the output is silence (and the mix form adds nothing).
  void process_block(DT out[], long nbr_spl) {
    if (_table_ptr == nullptr) {
      for (long i = 0; i < nbr_spl; ++i) {
        out[i] = DT(0);
      }
      return;
    }
    if constexpr (is_int16_hermite) {
      _pos = INTERP::copy_block(out, _table_ptr, _pos, _step, nbr_spl);
    } else {
      std::int64_t pos = _pos;
      for (long i = 0; i < nbr_spl; ++i) {
        out[i] = DT(INTERP::interpolate(_table_ptr, pos));
        pos += _step;
      }
      _pos = pos;
    }
  }

  void process_block_mix(DT out[], long nbr_spl) {
    if (_table_ptr == nullptr) {
      return;
    }
    if constexpr (is_int16_hermite) {
      _pos = INTERP::mix_block(out, _table_ptr, _pos, _step, nbr_spl);
    } else {
      std::int64_t pos = _pos;
      for (long i = 0; i < nbr_spl; ++i) {
        out[i] += DT(INTERP::interpolate(_table_ptr, pos));
        pos += _step;
      }
      _pos = pos;
    }
  }

  // process_block_mix in two steps, for an owner that renders several runs of a block with
  // jumps between them and interpolates them in one pass: advance_into stores the positions of
  // the next nbr_spl values into pos[] and moves the head past them (pos[] has room for nbr_spl
  // rounded up to a multiple of four: the last group is written whole); mix_at adds the values
  // read at pos[0 .. nbr_spl - 1] to out[]. Without a table neither does anything.
  void advance_into(std::int64_t pos[], long nbr_spl) {
    if (_table_ptr == nullptr) {
      return;
    }
    const std::uint64_t p = std::uint64_t(_pos);
    const std::uint64_t s = std::uint64_t(_step);
    __m128i p01 = _mm_set_epi64x(std::int64_t(p + s), std::int64_t(p));
    __m128i p23 = _mm_set_epi64x(std::int64_t(p + 3 * s), std::int64_t(p + 2 * s));
    const __m128i inc = _mm_set1_epi64x(std::int64_t(4 * s));
    for (long i = 0; i < nbr_spl; i += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pos + i), p01);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pos + i + 2), p23);
      p01 = _mm_add_epi64(p01, inc);
      p23 = _mm_add_epi64(p23, inc);
    }
    _pos = std::int64_t(p + std::uint64_t(nbr_spl) * s);
  }

  // The values read at pos[0 .. nbr_spl - 1] added to add[] and handed to dst as
  // Interpolator::CubicHermite::add_at hands them (add[] alone without a table), from the
  // table's pairs where the table set has them. Every read must stay inside the table's guards.
  template <class DST>
  [[gnu::always_inline]] void add_at(const DST& dst, const DT add[], const std::int64_t pos[], long nbr_spl) const {
    if (_table_ptr == nullptr) {
      for (long i = 0; i < nbr_spl; ++i) {
        dst.store(i, add[i]);
      }
    } else if constexpr (is_int16_hermite) {
      if (_pairs_ptr != nullptr) {
        INTERP::add_at(dst, add, _table_ptr, _pairs_ptr, pos, nbr_spl);
      } else {
        INTERP::add_at(dst, add, _table_ptr, pos, nbr_spl);
      }
    } else {
      for (long i = 0; i < nbr_spl; ++i) {
        dst.store(i, DT(add[i] + DT(INTERP::interpolate(_table_ptr, pos[i]))));
      }
    }
  }

  [[gnu::always_inline]] void mix_at(DT out[], const std::int64_t pos[], long nbr_spl) const {
    if (_table_ptr == nullptr) {
      return;
    }
    if constexpr (is_int16_hermite) {
      add_at(typename INTERP::IntDst{out}, out, pos, nbr_spl);
    } else {
      for (long i = 0; i < nbr_spl; ++i) {
        out[i] += DT(INTERP::interpolate(_table_ptr, pos[i]));
      }
    }
  }

private:
  // The integer interpolator on 16-bit tables has block forms, four values at a time.
  static constexpr bool is_int16_hermite = std::is_same_v<INTERP, Interpolator::CubicHermite>
                                           && std::is_same_v<DataType, short> && std::is_same_v<DT, std::int32_t>;

  SD _data;
  const DataType* _table_ptr = nullptr;
  const DataType* _pairs_ptr = nullptr;
  int _pitch = 0;
  int _level = 0;
  std::int64_t _pos = 0;
  std::int64_t _step = ONE;
};

}  // namespace dsp

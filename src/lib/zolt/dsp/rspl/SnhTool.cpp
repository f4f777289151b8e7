/*
 * Holds samples in place over periods of a power-of-two length. process_data derives the wanted
 * ratio from the rate and cuts the block into pieces: a running cross-fade goes first, a steady
 * stretch takes all the rest, and a change of ratio waits for the end of the current hold period.
 * _pos counts samples within a period of _ratio, and during a fade _period_count counts such
 * periods within one of the larger ratio, so that successive blocks join up.
 */
#include "zolt/dsp/rspl/SnhTool.h"

#include <algorithm>

namespace zolt::dsp::rspl {

using math::FixedPoint;

void SnhTool::set_nbr_chn(int nbr_chn) {
  _nbr_chn = std::clamp(nbr_chn, 1, MAX_NBR_CHN);
  _pos = 0;
  _period_count = 0;
}

void SnhTool::set_ovrspl(int ovrspl) {
  _ovrspl = std::clamp(ovrspl, 0, MAX_OVRSPL);
  // Holding restarts at ratio 1 and a running cross-fade is dropped, so the next block may begin a
  // new one.
  _ratio = 1;
  _pos = 0;
  _period_count = 0;
  _trans_left = 0;
  _ratio_of_ratios = 1;
}

void SnhTool::clear_buffers() {
  _pos = 0;
  _period_count = 0;
}

int SnhTool::compute_wanted_ratio(const FixedPoint& rate) const {
  if (_ovrspl == 0) {
    return 1;
  }
  // Taking off the smallest fraction makes exact powers of two fall on the right side: a rate of
  // 0.5 has one leading zero bit and gives 2, 0.25 gives 4, and 1.0 gives 1.
  const FixedPoint v = rate - FixedPoint(0, 1);
  if (v.get_raw() < 0 || v.get_int_val() >= 1) {
    return 1;
  }
  const std::uint32_t m = v.get_frac_val();
  // __builtin_clz is undefined for 0, so that case is set apart.
  const int z = m == 0 ? 32 : __builtin_clz(m);
  return 1 << std::min(z, _ovrspl);
}

void SnhTool::compute_snh_data(int& ratio, int& pos, long nbr_spl, const FixedPoint& rate,
                               const FixedPoint& rate_step) const {
  const FixedPoint v = rate_step.get_raw() < 0 ? rate : rate + rate_step * nbr_spl;
  ratio = compute_wanted_ratio(v);
  pos = 0;
}

void SnhTool::adjust_rate_param(long& pos, FixedPoint& pos_frac, FixedPoint& rate, FixedPoint& rate_step, int ratio,
                                int pos_in_period) {
  const int p = ratio;
  const int q = pos_in_period;
  if (q > 0) {
    pos += p - q;
    // Skips the samples left in the period: with a ratio of 4 and position 1, three steps are
    // taken, each with its own rate.
    for (int i = 0; i < p - q; ++i) {
      pos_frac += rate;
      rate += rate_step;
    }
  }
  const FixedPoint step = rate_step;
  // The sum of p successive rates: for p = 4 it is 4 * rate + 6 * step. From one period to the
  // next this sum grows by 16 * step, the new rate_step.
  rate = rate * p + step * (std::int64_t(p) * (p - 1) / 2);
  rate_step = step * (std::int64_t(p) * p);
}

void SnhTool::process_data(float* const* data, long nbr_spl, const FixedPoint& rate, const FixedPoint& rate_step) {
  const int wanted = compute_wanted_ratio(rate + rate_step * nbr_spl);
  long b = 0;
  while (b < nbr_spl) {
    if (_trans_left > 0) {
      const long n = long(std::min<std::int64_t>(_trans_left, nbr_spl - b));
      process_data_interpolate(data, b, b + n);
      b += n;
    } else if (wanted == _ratio) {
      process_data_steady_state(data, b, nbr_spl);
      b = nbr_spl;
    } else {
      if (_pos != 0) {
        // Completes the current hold period first; when the block ends before, the switch waits
        // for the next block.
        const long n = std::min<long>(_ratio - _pos, nbr_spl - b);
        process_data_steady_state(data, b, b + n);
        b += n;
      }
      if (_pos == 0) {
        start_transition(wanted);
      }
    }
  }
}

// From here _ratio is the smaller of the two ratios and _fade the weight of its hold. Going from 2
// to 8 sets _ratio to 2 and _ratio_of_ratios to 4, with the weight falling from 1 to 0.
void SnhTool::start_transition(int ratio_new) {
  _period_count = 0;
  const int g = std::max(_ratio, ratio_new);
  const int f = std::min(_ratio, ratio_new);
  _trans_left = TRANS_LEN;
  if (g == _ratio) {
    _fade = 0;
    _fade_step = 1.0f / TRANS_LEN;
  } else {
    _fade = 1;
    _fade_step = -1.0f / TRANS_LEN;
  }
  _ratio = f;
  _ratio_of_ratios = g / f;
}

void SnhTool::end_transition_if_done(long nbr_spl) {
  _trans_left -= nbr_spl;
  if (_trans_left > 0) {
    return;
  }
  _trans_left = 0;
  if (_fade < 0.5f) {
    // The hold position counts in periods of the larger ratio from now on.
    _pos += _period_count * _ratio;
    _ratio *= _ratio_of_ratios;
  }
  _period_count = 0;
  _ratio_of_ratios = 1;
}

void SnhTool::process_data_steady_state(float* const* data, long beg, long end) {
  if (_ratio < 2 || end <= beg) {
    return;
  }
  if (_pos != 0) {
    const long n = std::min<long>(_ratio - _pos, end - beg);
    // Finishes the open period so that the block variant can start at position 0. If the range
    // ends first, that variant gets an empty range and leaves _pos alone.
    process_data_steady_state_naive(data, beg, beg + n);
    beg += n;
  }
  process_data_steady_state_block(data, beg, end);
}

void SnhTool::process_data_interpolate(float* const* data, long beg, long end) {
  if (end <= beg) {
    return;
  }
  if (_pos != 0 || _period_count != 0) {
    process_data_interpolate_naive(data, beg, end);
  } else {
    process_data_interpolate_block(data, beg, end);
  }
}

void SnhTool::process_data_steady_state_naive(float* const* data, long beg, long end) {
  if (_ratio < 2 || end <= beg) {
    return;
  }
  int pos = _pos;
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    float* x = data[chn];
    float fast = _hold_arr[chn]._fast;
    // Each channel replays the same positions; the member is written only after the last one.
    pos = _pos;
    for (long i = beg; i < end; ++i) {
      if (pos == 0) {
        fast = x[i];
      } else {
        x[i] = fast;
      }
      if (++pos >= _ratio) {
        pos = 0;
      }
    }
    _hold_arr[chn]._fast = fast;
  }
  _pos = pos;
}

void SnhTool::process_data_steady_state_block(float* const* data, long beg, long end) {
  if (_ratio < 2 || end <= beg) {
    return;
  }
  const long len = end - beg;
  const long ratio = _ratio;
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    float* x = data[chn] + beg;
    float fast = _hold_arr[chn]._fast;
    for (long p = 0; p < len; p += ratio) {
      fast = x[p];
      const long p_end = std::min(p + ratio, len);
      for (long i = p + 1; i < p_end; ++i) {
        x[i] = fast;
      }
    }
    _hold_arr[chn]._fast = fast;
  }
  // Ten samples at ratio 4 leave position 2, where the next call resumes the hold.
  _pos = int(len % ratio);
}

void SnhTool::process_data_interpolate_naive(float* const* data, long beg, long end) {
  if (end <= beg) {
    return;
  }
  int pos = _pos;
  int period = _period_count;
  float a = _fade;
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    float* x = data[chn];
    ChnHold& h = _hold_arr[chn];
    pos = _pos;
    period = _period_count;
    a = _fade;
    for (long i = beg; i < end; ++i) {
      if (pos == 0) {
        // Both holds take the input value before the mix below overwrites it.
        h._fast = x[i];
        if (period == 0) {
          h._slow = x[i];
        }
      }
      x[i] = a * (h._fast - h._slow) + h._slow;
      a += _fade_step;
      if (++pos >= _ratio) {
        pos = 0;
        if (++period >= _ratio_of_ratios) {
          period = 0;
        }
      }
    }
  }
  _pos = pos;
  _period_count = period;
  _fade = a;
  // Must come after the three members are stored, since it reads them to settle the final ratio
  // and position.
  end_transition_if_done(end - beg);
}

void SnhTool::process_data_interpolate_block(float* const* data, long beg, long end) {
  if (end <= beg) {
    return;
  }
  const long len = end - beg;
  const long ratio = _ratio;
  const long long_period = ratio * _ratio_of_ratios;
  float a = _fade;
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    float* x = data[chn] + beg;
    ChnHold& h = _hold_arr[chn];
    a = _fade;
    for (long lp = 0; lp < len; lp += long_period) {
      h._slow = x[lp];
      const long lp_end = std::min(lp + long_period, len);
      for (long p = lp; p < lp_end; p += ratio) {
        h._fast = x[p];
        const long p_end = std::min(p + ratio, lp_end);
        // The first sample of a period is mixed too, because the slow hold may differ from it.
        for (long i = p; i < p_end; ++i) {
          x[i] = a * (h._fast - h._slow) + h._slow;
          a += _fade_step;
        }
      }
    }
  }
  // With ratio 2 and a long period of 8, 13 samples leave 5: position 1 in period 2.
  const long in_long = len % long_period;
  _pos = int(in_long % ratio);
  _period_count = int(in_long / ratio);
  _fade = a;
  end_transition_if_done(len);
}

}  // namespace zolt::dsp::rspl

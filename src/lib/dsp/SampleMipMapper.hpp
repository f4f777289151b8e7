#pragma once

#include "dsp/WindowMaker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

namespace dsp {

namespace mip_detail {

// Level-k frame number of the first input sample of each stage at the start of a build.
constexpr std::int64_t start_pos[8] = {-75904, -37984, -19024, -9544, -4804, -2434, -1249, -657};

}  // namespace mip_detail

template <class SD>
SampleMipMapper<SD>::SampleMipMapper() {
  static_assert(NBR_TABLES <= 8, "start positions are given for at most 8 levels");
  try {
    const ConvolverFFT& filter = use_filter();
    // Every stage convolves with the same filter: the first takes the process's transform of
    // it with an FFT object of its own, the others share that object (the stages of one build
    // run one after the other on one thread).
    bool ok = (_stage_arr[0].conv.set_impulse_of(filter) == 0);
    for (auto& s : _stage_arr) {
      if (ok && &s != &_stage_arr[0]) {
        s.conv = _stage_arr[0].conv;
      }
      s.memo_arr.resize(NBR_MEMO);
    }
    _ready = ok && (_stage_arr[0].conv.get_block_len() == BLOCK_LEN) &&
             (_stage_arr[0].conv.get_fft_len() == FRAME_LEN);
  } catch (const std::bad_alloc&) {
    _ready = false;
  }
}

template <class SD>
const ConvolverFFT& SampleMipMapper<SD>::use_filter() {
  // Made once per process by the first mapper (the language makes that thread-safe) and only
  // read after: each mapper copies its transform.
  static const ConvolverFFT filter = [] {
    float impulse[FILTER_LEN];
    make_filter(impulse);
    return ConvolverFFT(FILTER_LEN, impulse);
  }();
  return filter;
}

template <class SD>
void SampleMipMapper<SD>::make_filter(float impulse[FILTER_LEN]) {
  constexpr long centre = FILTER_LEN / 2;
  double s[FILTER_LEN] = {};
  s[centre] = 1.0;
  for (long i = 1; i < centre; i += 2) {
    const double x = double(i) * std::numbers::pi * 0.5;
    s[centre - i] = s[centre + i] = std::sin(x) / x;
  }
  double w[FILTER_LEN];
  WindowMaker win(WindowMaker::Type_BLACKMAN);
  win.process_block(w, FILTER_LEN);
  for (long j = 0; j < FILTER_LEN; ++j) {
    impulse[j] = float(0.5 * w[j] * s[j]);
  }
}

template <class SD>
void SampleMipMapper<SD>::prepare_buffers() {
  constexpr long before = SD::Param::GUARD_BEFORE;
  constexpr long after = SD::Param::GUARD_AFTER;
  for (int k = 0; k < NBR_TABLES; ++k) {
    Stage& s = _stage_arr[k];
    s.pos = mip_detail::start_pos[k];
    s.fill = 0;
    s.conv.clear_buffers();
    s.nbr_memo = 0;
    s.next_memo = 0;
    s.store_beg = -before;
    s.store_end = _data_ptr->get_len(k) + after;
  }
  _end_pos = (_data_ptr->get_len(NBR_TABLES - 1) + 595) * BLOCK_LEN;
}

template <class SD>
void SampleMipMapper<SD>::store_data_into_tables(int k) {
  Stage& s = _stage_arr[k];
  const std::int64_t beg = (s.pos > s.store_beg) ? s.pos : s.store_beg;
  const std::int64_t end = (s.pos + s.fill < s.store_end) ? s.pos + s.fill : s.store_end;
  if (end > beg) {
    _provider_ptr->store_block(_data_ptr->use_table(k) + beg, s.conv.get_input_buffer() + (beg - s.pos),
                               long(end - beg));
  }
}

template <class SD>
void SampleMipMapper<SD>::run_stage(int k) {
  Stage& s = _stage_arr[k];
  store_data_into_tables(k);
  s.pos += s.fill;
  s.fill = 0;
  const float* out = convolve(k);
  Stage& n = _stage_arr[k + 1];
  float* in = n.conv.get_input_buffer() + n.fill;
  for (long i = 0; i < BLOCK_LEN / 2; ++i) {
    in[i] = out[2 * i + 1];
  }
  n.fill += BLOCK_LEN / 2;
}

template <class SD>
const float* SampleMipMapper<SD>::convolve(int k) {
  Stage& s = _stage_arr[k];
  const float* frame = s.conv.get_frame();
  // FNV-1a over every eighth word of the frame: enough to tell frames apart in most cases, the
  // comparison below decides.
  std::uint64_t hash = 14695981039346656037ull;
  for (long i = 0; i < FRAME_LEN; i += 8) {
    std::uint32_t w;
    std::memcpy(&w, frame + i, sizeof(w));
    hash = (hash ^ w) * 1099511628211ull;
  }
  // Compared bit for bit: the output is then the very one a convolution would give.
  for (int m = 0; m < s.nbr_memo; ++m) {
    const Memo& memo = s.memo_arr[std::size_t(m)];
    if (memo.hash == hash && std::memcmp(memo.frame, frame, sizeof(memo.frame)) == 0) {
      s.conv.keep_overlap();
      return memo.out;
    }
  }
  Memo& memo = s.memo_arr[std::size_t(s.next_memo)];
  memo.hash = hash;
  std::copy(frame, frame + FRAME_LEN, memo.frame);  // before process() moves the inputs on
  s.conv.process();
  const float* out = s.conv.get_output_buffer();
  std::copy(out, out + BLOCK_LEN, memo.out);
  s.next_memo = (s.next_memo + 1) % NBR_MEMO;
  s.nbr_memo = std::min(s.nbr_memo + 1, NBR_MEMO);
  return out;
}

template <class SD>
int SampleMipMapper<SD>::build_mipmaps(SD& data, SampleProviderInterface& provider) {
  int ret = begin(data, provider);
  bool done = false;
  while (ret == 0 && !done) {
    ret = step(LONG_MAX, done);
  }
  return ret;
}

template <class SD>
int SampleMipMapper<SD>::begin(SD& data, SampleProviderInterface& provider) {
  _data_ptr = &data;
  _provider_ptr = &provider;
  int ret = -1;
  if (_ready && !data.is_empty()) {
    prepare_buffers();
    ret = provider.restart(long(mip_detail::start_pos[0]));
  }
  if (ret != 0) end();
  return ret;
}

template <class SD>
int SampleMipMapper<SD>::step(long max_blocks, bool& done_flag) {
  done_flag = false;
  if (_provider_ptr == nullptr) return -1;  // not begun, or ended
  int ret = 0;
  for (long b = 0; b < max_blocks && _stage_arr[0].pos < _end_pos; ++b) {
    ret = _provider_ptr->get_block(_stage_arr[0].conv.get_input_buffer(), BLOCK_LEN);
    if (ret != 0) break;
    run_block();
  }
  if (ret != 0 || _stage_arr[0].pos >= _end_pos) {
    done_flag = (ret == 0);
    end();
  }
  return ret;
}

// Level 0 has a new block: every stage whose input is full (all of them at the end) runs.
template <class SD>
void SampleMipMapper<SD>::run_block() {
  Stage& s0 = _stage_arr[0];
  s0.fill = BLOCK_LEN;
  const bool last = (s0.pos + BLOCK_LEN >= _end_pos);
  int k = 0;
  for (; k < NBR_TABLES - 1; ++k) {
    if (_stage_arr[k].fill < BLOCK_LEN && !last) {
      break;
    }
    run_stage(k);
  }
  if (k == NBR_TABLES - 1) {
    Stage& top = _stage_arr[k];
    if (top.fill >= BLOCK_LEN || last) {
      store_data_into_tables(k);
      top.pos += top.fill;
      top.fill = 0;
    }
  }
}

template <class SD>
void SampleMipMapper<SD>::end() {
  if (_provider_ptr != nullptr) _provider_ptr->stop();
  _data_ptr = nullptr;
  _provider_ptr = nullptr;
}

}  // namespace dsp

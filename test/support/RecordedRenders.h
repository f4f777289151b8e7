#pragma once
// Renders held bit for bit against the ones a reference build gave, by a 64-bit FNV-1a digest of
// their samples, so that no audio has to be stored: a cheaper code path must give the same bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace zolt::test {

constexpr std::uint64_t DIGEST_START = 0xCBF29CE484222325ull;

inline std::uint64_t add_to_digest(std::uint64_t h, const std::vector<float>& v) {
  for (float x : v) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    for (int k = 0; k < 4; ++k) {
      h ^= (bits >> (8 * k)) & 0xFFu;
      h *= 0x100000001B3ull;
    }
  }
  return h;
}

// in_l and in_r through dsp in host blocks of odd lengths (1 to 511, in turn), replacing l and r
// or mixed into them; change() is called once, before the first block from frame change_at on.
template <class F>
void render_odd_blocks(rezi::DspInterface& dsp, std::vector<float>& l, std::vector<float>& r,
                       const std::vector<float>& in_l, const std::vector<float>& in_r, bool mix, long change_at,
                       F&& change) {
  static constexpr long blk_arr[] = {7, 1, 3, 255, 13, 256, 5, 511, 2, 64};
  const long len = long(in_l.size());
  l.resize(in_l.size());
  r.resize(in_l.size());
  bool changed = false;
  for (long pos = 0, k = 0; pos < len; ++k) {
    if (!changed && pos >= change_at) {
      change();
      changed = true;
    }
    const long m = std::min(blk_arr[std::size_t(k) % std::size(blk_arr)], len - pos);
    float* dst[2] = {l.data() + pos, r.data() + pos};
    const float* src[2] = {in_l.data() + pos, in_r.data() + pos};
    if (mix) {
      dsp.do_process_mix(dst, src, m, false);
    } else {
      dsp.do_process_replacing(dst, src, m, false);
    }
    pos += m;
  }
}

struct ParamSet {
  int _param;
  double _val;
};

// The digest of a render through dsp at odd block lengths: the start settings taken at once
// (with a clear), the change ones a third of the way in. The outputs start at +-0.25, so that
// mixing into them shows; the right one counts when it is connected.
inline std::uint64_t digest_odd_block_render(rezi::DspInterface& dsp, const std::vector<float>& in_l,
                                             const std::vector<float>& in_r, const std::vector<ParamSet>& start,
                                             const std::vector<ParamSet>& change, bool mix, bool out_right) {
  for (const ParamSet& s : start) dsp.get_param_ref(s._param).set_val(s._val);
  dsp.clear_buffers();
  std::vector<float> l(in_l.size(), 0.25f), r(in_l.size(), -0.25f);
  render_odd_blocks(dsp, l, r, in_l, in_r, mix, long(in_l.size()) / 3, [&] {
    for (const ParamSet& s : change) dsp.get_param_ref(s._param).set_val(s._val);
  });
  const std::uint64_t h = add_to_digest(DIGEST_START, l);
  return out_right ? add_to_digest(h, r) : h;
}

struct RecordedDigest {
  const char* _name;
  std::uint64_t _digest;
};

// Every rendered case has its recorded digest, and every recorded digest was rendered (a case
// that goes missing fails as a changed one does). A mismatch names the digest this build gives.
template <std::size_t N>
void expect_recorded_digests(const RecordedDigest (&recorded)[N],
                             const std::vector<std::pair<std::string, std::uint64_t>>& rendered) {
  for (const auto& [name, h] : rendered) {
    const auto it = std::find_if(std::begin(recorded), std::end(recorded),
                                 [&](const RecordedDigest& rec) { return name == rec._name; });
    if (it == std::end(recorded)) {
      ADD_FAILURE() << name << ": no recorded digest; this build gives 0x" << std::hex << h << "ull";
    } else {
      EXPECT_EQ(h, it->_digest) << name << ": this build gives 0x" << std::hex << h << "ull";
    }
  }
  for (const RecordedDigest& rec : recorded) {
    const bool found =
        std::any_of(rendered.begin(), rendered.end(), [&](const auto& p) { return p.first == rec._name; });
    EXPECT_TRUE(found) << rec._name << " was not rendered";
  }
}

// in_l and in_r through dsp in blocks of block_len(k) frames (k the block's number), replacing
// separate output buffers or, in place as hosts may, the inputs themselves: {left, right}.
template <class BlockLen>
std::pair<std::vector<float>, std::vector<float>> render_replacing(rezi::DspInterface& dsp, std::vector<float> in_l,
                                                                   std::vector<float> in_r, bool in_place,
                                                                   BlockLen block_len) {
  const long len = long(in_l.size());
  std::vector<float> sep_l(in_l.size(), 0.0f), sep_r(in_r.size(), 0.0f);
  for (long pos = 0, k = 0; pos < len; ++k) {
    const long m = std::min(long(block_len(k)), len - pos);
    const float* src[2] = {in_l.data() + pos, in_r.data() + pos};
    float* dst[2] = {(in_place ? in_l : sep_l).data() + pos, (in_place ? in_r : sep_r).data() + pos};
    dsp.do_process_replacing(dst, src, m, false);
    pos += m;
  }
  if (in_place) return {std::move(in_l), std::move(in_r)};
  return {std::move(sep_l), std::move(sep_r)};
}

}  // namespace zolt::test

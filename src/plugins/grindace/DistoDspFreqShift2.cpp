#include "grindace/DistoDspFreqShift2.h"

#include <cmath>

float freq_shift_from_amount(float amount) {
  constexpr double l = 4.605170185988092;  // ln 100
  const double den = std::exp(l) - 1;
  double f;
  if (amount >= 0) {
    f = ((std::exp(double(amount) * l) - 1) / den) * 2000;
  } else {
    f = ((std::exp(-double(amount) * l) - 1) / den) * -200;
  }
  return float(f);
}

namespace {

// sh[k], processor d[k] as one of the family, for each k; false when one of them is not.
template <int N>
bool as_freq_shift(DistoDspInterface* const d[], DistoDspFreqShiftBase* (&sh)[N]) {
  for (int k = 0; k < N; ++k) {
    sh[k] = d[k]->use_freq_shift();
    if (sh[k] == nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace

void DistoDspFreqShiftBase::run_short_still(float* out_ptr, const float* in_ptr, long nbr_spl) {
  float buf[FreqShifter::Phase90::MIN_VEC_LEN];
  for (long i = 0; i < nbr_spl; ++i) {
    buf[i] = _shifter_pre.process_sample_still(in_ptr[i]);
  }
  distort_run(buf, nbr_spl);
  for (long i = 0; i < nbr_spl; ++i) {
    out_ptr[i] = _shifter_post.process_sample_still(buf[i]);
  }
}

bool DistoDspFreqShiftBase::take_quads(DistoDspFreqShiftBase* const sh[4]) {
  FreqShifter* pre[4];
  FreqShifter* post[4];
  for (int k = 0; k < 4; ++k) {
    pre[k] = &sh[k]->_shifter_pre;
    post[k] = &sh[k]->_shifter_post;
  }
  // The four processors' shifters stay in the first one's quads from block to block; they are
  // taken at one sample parity (as four channels run alike are), otherwise each block gathers
  // and scatters them.
  FreqShifterQuad& q_pre = sh[0]->_quad_pre;
  FreqShifterQuad& q_post = sh[0]->_quad_post;
  DistoDspInterface* const d[4] = {sh[0], sh[1], sh[2], sh[3]};
  if (quads_held(d)) return true;
  for (int k = 0; k < 4; ++k) {
    pre[k]->settle();
    post[k]->settle();
  }
  if (FreqShifter::Phase90::same_parity(pre[0]->_phase90, pre[1]->_phase90) &&
      FreqShifter::Phase90::same_parity(pre[0]->_phase90, pre[2]->_phase90) &&
      FreqShifter::Phase90::same_parity(pre[0]->_phase90, pre[3]->_phase90) &&
      FreqShifter::Phase90::same_parity(post[0]->_phase90, post[1]->_phase90) &&
      FreqShifter::Phase90::same_parity(post[0]->_phase90, post[2]->_phase90) &&
      FreqShifter::Phase90::same_parity(post[0]->_phase90, post[3]->_phase90)) {
    q_pre.take(pre);
    q_post.take(post);
    for (int k = 0; k < 4; ++k) sh[0]->_quad_owners[k] = sh[k];
  }
  return q_pre.holds(pre);
}

void DistoDspFreqShiftBase::do_process_block_quad(DistoDspInterface* const d[4], float* const p[4],
                                                  long nbr_spl) {
  DistoDspFreqShiftBase* sh[4];
  if (!as_freq_shift(d, sh)) {
    DistoDspInterface::do_process_block_quad(d, p, nbr_spl);
    return;
  }
  float buf[4][FreqShifter::MAX_CHUNK];
  if (take_quads(sh)) {
    FreqShifterQuad& q_pre = sh[0]->_quad_pre;
    FreqShifterQuad& q_post = sh[0]->_quad_post;
    q_post.kill_denormal();
    if (nbr_spl < FreqShifterQuad::MIN_REGISTER_LEN) {
      // A short block: one run, on the processors' buffers themselves, which normalises the
      // oscillators at its end.
      float* const mid[4] = {buf[0], buf[1], buf[2], buf[3]};
      q_pre.process_block<true>(mid, p, nbr_spl);
      for (int k = 0; k < 4; ++k) {
        sh[k]->distort_run(buf[k], nbr_spl);
      }
      q_post.process_block<true>(p, mid, nbr_spl);
      return;
    }
    for (long pos = 0; pos < nbr_spl; pos += FreqShifter::MAX_CHUNK) {
      const long n = std::min(FreqShifter::MAX_CHUNK, nbr_spl - pos);
      float* const mid[4] = {buf[0], buf[1], buf[2], buf[3]};
      float* const io[4] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos};
      q_pre.process_block(mid, io, n);
      for (int k = 0; k < 4; ++k) {
        sh[k]->distort_run(buf[k], n);
      }
      q_post.process_block(io, mid, n);
    }
    q_pre.normalize();
    q_post.normalize();
    return;
  }
  FreqShifter* pre[4];
  FreqShifter* post[4];
  for (int k = 0; k < 4; ++k) {
    pre[k] = &sh[k]->_shifter_pre;
    post[k] = &sh[k]->_shifter_post;
    post[k]->kill_denormal();
  }
  for (long pos = 0; pos < nbr_spl; pos += FreqShifter::MAX_CHUNK) {
    const long n = std::min(FreqShifter::MAX_CHUNK, nbr_spl - pos);
    float* const mid[4] = {buf[0], buf[1], buf[2], buf[3]};
    float* const io[4] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos};
    FreqShifter::process_block_quad(pre, mid, io, n);
    for (int k = 0; k < 4; ++k) {
      sh[k]->distort_run(buf[k], n);
    }
    FreqShifter::process_block_quad(post, io, mid, n);
  }
  FreqShifter::normalize_quad(pre);
  FreqShifter::normalize_quad(post);
}

void DistoDspFreqShiftBase::do_process_block_octet(DistoDspInterface* const d[8], float* const p[8],
                                                   long nbr_spl) {
  // Both fours' quads side by side when each four is held (each at a sample parity of its own);
  // otherwise each four runs as its own.
  if (!quads_held(d) || !quads_held(d + 4)) {
    DistoDspFreqShiftBase* sh[8];
    if (!as_freq_shift(d, sh)) {
      DistoDspInterface::do_process_block_octet(d, p, nbr_spl);
      return;
    }
    const bool held_a = take_quads(sh);
    const bool held_b = take_quads(sh + 4);
    if (!held_a || !held_b) {
      process_block_quad(d, p, nbr_spl);
      process_block_quad(d + 4, p + 4, nbr_spl);
      return;
    }
  }
  // Every processor is of the family now, the eight held by the first four's and the last
  // four's quads.
  const auto sh = [d](int k) { return static_cast<DistoDspFreqShiftBase*>(d[k]); };
  FreqShifterQuad* const pre[2] = {&sh(0)->_quad_pre, &sh(4)->_quad_pre};
  FreqShifterQuad* const post[2] = {&sh(0)->_quad_post, &sh(4)->_quad_post};
  post[0]->kill_denormal();
  post[1]->kill_denormal();
  if (nbr_spl < FreqShifterQuad::MIN_REGISTER_LEN) {
    // A short block: one run, on the processors' buffers themselves, which normalises the
    // oscillators at its end.
    float buf[8][FreqShifterQuad::MIN_REGISTER_LEN];
    float* const mid[8] = {buf[0], buf[1], buf[2], buf[3], buf[4], buf[5], buf[6], buf[7]};
    FreqShifterQuad::process_block_two<true>(pre, mid, p, nbr_spl);
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      sh(k)->distort_run(buf[k], nbr_spl);
    }
    FreqShifterQuad::process_block_two<true>(post, p, mid, nbr_spl);
    return;
  }
  float buf[8][FreqShifter::MAX_CHUNK];
  for (long pos = 0; pos < nbr_spl; pos += FreqShifter::MAX_CHUNK) {
    const long n = std::min(FreqShifter::MAX_CHUNK, nbr_spl - pos);
    float* const mid[8] = {buf[0], buf[1], buf[2], buf[3], buf[4], buf[5], buf[6], buf[7]};
    float* const io[8] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos,
                          p[4] + pos, p[5] + pos, p[6] + pos, p[7] + pos};
    FreqShifterQuad::process_block_two(pre, mid, io, n);
    for (int k = 0; k < 8; ++k) {
      sh(k)->distort_run(buf[k], n);
    }
    FreqShifterQuad::process_block_two(post, io, mid, n);
  }
  for (FreqShifterQuad* q : {pre[0], pre[1], post[0], post[1]}) q->normalize();
}

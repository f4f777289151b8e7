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

void DistoDspFreqShiftBase::do_process_block_quad(DistoDspInterface* const d[4], float* const p[4],
                                                  long nbr_spl) {
  DistoDspFreqShiftBase* sh[4];
  for (int k = 0; k < 4; ++k) {
    sh[k] = d[k]->use_freq_shift();
    if (sh[k] == nullptr) {
      DistoDspInterface::do_process_block_quad(d, p, nbr_spl);
      return;
    }
  }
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
  if (!q_pre.holds(pre) || !q_post.holds(post)) {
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
    }
  }
  float buf[4][FreqShifter::MAX_CHUNK];
  if (q_pre.holds(pre)) {
    q_post.kill_denormal();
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
  for (int k = 0; k < 4; ++k) {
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

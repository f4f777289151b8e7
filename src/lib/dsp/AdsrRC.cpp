#include "dsp/AdsrRC.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <xmmintrin.h>

#include "dsp/BasicMixing.h"
#include "dsp/FloatBits.h"

namespace dsp {

namespace {

constexpr float kSustainHoldTime = 1999;
constexpr float kTol = 0.01f;

}  // namespace

const int AdsrRC::_next_section[5] = {1, 2, 3, 4, 0};

AdsrRC::AdsrRC() { set_sample_freq(44100); }

EnvRCSection* AdsrRC::cur() {
  switch (_section) {
    case SECTION_ATTACK: return &_attack;
    case SECTION_DECAY: return &_decay;
    case SECTION_SUSTAIN: return &_sustain;
    case SECTION_RELEASE: return &_release;
    default: return nullptr;
  }
}

void AdsrRC::advance() {
  for (EnvRCSection* s = cur(); s != nullptr && s->_remaining <= 0; s = cur()) {
    _section = _next_section[_section];
    EnvRCSection* next = cur();
    if (next != nullptr) {
      next->set_val(_val);
    }
  }
}

void AdsrRC::update_attack() {
  const float v = _attack_virtual_level;
  _attack.setup(1.0f, std::exp(std::log((v - 1) / v) / (_attack_time * _sample_freq)), v - 1);
}

void AdsrRC::update_decay() {
  const float n = _decay_time * _sample_freq;
  _decay.setup(_sustain_level, std::exp(std::log(kTol) / n), kTol, long(round_half_up(n)));
}

void AdsrRC::update_sustain() {
  const float coef = _sustain_time >= kSustainHoldTime
                         ? 1.0f
                         : std::exp(std::log(kTol) / (_sustain_time * _sample_freq));
  _sustain.setup(0, coef, kTol);
}

void AdsrRC::update_release() {
  _release.setup(0, std::exp(std::log(kTol) / (_release_time * _sample_freq)), kTol);
}

void AdsrRC::set_attack_time(float t) {
  _attack_time = t;
  update_attack();
  advance();
}

void AdsrRC::set_attack_virtual_level(float v) {
  _attack_virtual_level = v;
  update_attack();
  advance();
}

void AdsrRC::set_decay_time(float t) {
  _decay_time = t;
  update_decay();
  advance();
}

void AdsrRC::set_sustain_time(float t) {
  _sustain_time = t;
  update_sustain();
  advance();
}

void AdsrRC::set_sustain_level(float l) {
  _sustain_level = l;
  update_decay();
  if (_section == SECTION_SUSTAIN && _sustain_time >= kSustainHoldTime) {
    // A held note glides to the new level along a decay curve from where it stands.
    _section = SECTION_DECAY;
    _decay.setup_and_set_val(_sustain_level, _decay._coef, kTol, _val);
  }
  advance();
}

void AdsrRC::set_release_time(float t) {
  _release_time = t;
  update_release();
  advance();
}

void AdsrRC::set_sample_freq(float fs) {
  _sample_freq = fs;
  set_attack_time(_attack_time);
  set_decay_time(_decay_time);
  set_sustain_time(_sustain_time);
  set_sustain_level(_sustain_level);
  set_release_time(_release_time);
}

void AdsrRC::note_on() {
  _section = SECTION_ATTACK;
  _attack.set_val(_val);
  advance();
}

void AdsrRC::note_off() {
  if (_section == SECTION_IDLE || _section == SECTION_RELEASE) {
    return;
  }
  _section = SECTION_RELEASE;
  _release.set_val(_val);
  advance();
}

void AdsrRC::kill_ramps() {
  _val = 0;
  if (_section == SECTION_ATTACK) {
    _attack.set_val(0);
    advance();
  }
}

void AdsrRC::clear_buffers() {
  _section = SECTION_IDLE;
  _val = 0;
}

float AdsrRC::process_sample() {
  EnvRCSection* s = cur();
  if (s == nullptr) {
    _val = 0;
    return 0;
  }
  const float out = s->_asymptote + s->_dist;
  if (s->_remaining > 0) {
    s->_dist *= s->_coef;
    --s->_remaining;
  }
  _val = out;
  advance();
  return _val;
}

void AdsrRC::process_block_spl(float* out, long nbr_spl) {
  long done = 0;
  while (done < nbr_spl) {
    EnvRCSection* s = cur();
    if (s == nullptr) {
      _val = 0;
      for (; done < nbr_spl; ++done) out[done] = 0;
      return;
    }
    if (s->_remaining <= 0) {
      out[done] = process_sample();
      ++done;
      continue;
    }
    const std::int64_t left = nbr_spl - done;
    const long m = long(s->_remaining < left ? s->_remaining : left);
    const float asymptote = s->_asymptote;
    const float coef = s->_coef;
    float dist = s->_dist;
    float* dst = out + done;
    if (coef == 1.0f) {
      // A holding segment: every product would give dist back, so the level is a constant.
      const float v = asymptote + dist;
      for (long i = 0; i < m; ++i) dst[i] = v;
    } else {
      // A chain of products: unrolled, as nothing else can overlap it.
#pragma GCC unroll 4
      for (long i = 0; i < m; ++i) {
        dst[i] = asymptote + dist;
        dist *= coef;
      }
    }
    s->_dist = dist;
    s->_remaining -= m;
    _val = dst[m - 1];
    done += m;
    advance();
  }
}

void AdsrRC::process_block_spl_lanes(AdsrRC* const env[], int nbr_env, float* const out[], long nbr_spl) {
  assert(nbr_env >= 0 && nbr_env <= 4);
  AdsrRC* lane_env[4];
  float* lane_out[4];
  int nbr_lanes = 0;
  for (int k = 0; k < nbr_env; ++k) {
    const EnvRCSection* s = env[k]->cur();
    if (nbr_spl > 0 && s != nullptr && s->_remaining >= nbr_spl) {
      lane_env[nbr_lanes] = env[k];
      lane_out[nbr_lanes] = out[k];
      ++nbr_lanes;
    } else {
      env[k]->process_block_spl(out[k], nbr_spl);
    }
  }
  if (nbr_lanes < 2) {
    for (int k = 0; k < nbr_lanes; ++k) lane_env[k]->process_block_spl(lane_out[k], nbr_spl);
    return;
  }
  // Lanes past nbr_lanes repeat the first (see the stores below). A holding segment (coef 1) gives
  // its constant too: a product by 1 leaves dist as it is.
  alignas(16) float asym[4];
  alignas(16) float coef[4];
  alignas(16) float dist[4];
  EnvRCSection* sec[4];
  for (int k = 0; k < 4; ++k) {
    sec[k] = lane_env[(k < nbr_lanes) ? k : 0]->cur();
    asym[k] = sec[k]->_asymptote;
    coef[k] = sec[k]->_coef;
    dist[k] = sec[k]->_dist;
  }
  const __m128 a = _mm_load_ps(asym);
  const __m128 c = _mm_load_ps(coef);
  __m128 d = _mm_load_ps(dist);
  // Four destinations in locals, each lane past nbr_lanes into the first lane's row, which
  // gets from it the values it gets from the first lane itself: every group of four samples
  // stores four vectors, with no test of the count and no load of an address after a store.
  float* const o0 = lane_out[0];
  float* const o1 = lane_out[1];
  float* const o2 = (nbr_lanes > 2) ? lane_out[2] : o0;
  float* const o3 = (nbr_lanes > 3) ? lane_out[3] : o0;
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    __m128 r0 = _mm_add_ps(a, d);
    d = _mm_mul_ps(d, c);
    __m128 r1 = _mm_add_ps(a, d);
    d = _mm_mul_ps(d, c);
    __m128 r2 = _mm_add_ps(a, d);
    d = _mm_mul_ps(d, c);
    __m128 r3 = _mm_add_ps(a, d);
    d = _mm_mul_ps(d, c);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);  // now one envelope's four values each
    _mm_storeu_ps(o0 + i, r0);
    _mm_storeu_ps(o1 + i, r1);
    _mm_storeu_ps(o2 + i, r2);
    _mm_storeu_ps(o3 + i, r3);
  }
  alignas(16) float v[4];
  for (; i < nbr_spl; ++i) {
    _mm_store_ps(v, _mm_add_ps(a, d));
    d = _mm_mul_ps(d, c);
    for (int k = 0; k < nbr_lanes; ++k) lane_out[k][i] = v[k];
  }
  _mm_store_ps(dist, d);
  for (int k = 0; k < nbr_lanes; ++k) {
    AdsrRC& e = *lane_env[k];
    sec[k]->_dist = dist[k];
    sec[k]->_remaining -= nbr_spl;
    e._val = lane_out[k][nbr_spl - 1];
    e.advance();
  }
}

// Runs the block through the sections in turn: section(s, offset, count) renders the part of
// the block that section s covers, then the envelope moves on. Returns the samples covered,
// less than nbr_spl only when the envelope went idle inside the block.
template <class F>
long AdsrRC::walk_sections(long nbr_spl, F section) {
  long done = 0;
  for (EnvRCSection* s = cur(); s != nullptr; s = cur()) {
    const long m = long(std::min<std::int64_t>(s->_remaining, nbr_spl - done));
    section(*s, done, m);
    _val = s->_asymptote + s->_dist;
    advance();
    done += m;
    if (done >= nbr_spl) {
      return done;
    }
  }
  _val = 0;
  return done;
}

void AdsrRC::process_block(float* out, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  const long done = walk_sections(
      nbr_spl, [out](EnvRCSection& s, long ofs, long m) { s.process_block(out + ofs, m); });
  BasicMixing::clear(out + done, nbr_spl - done);
}

void AdsrRC::process_block_mul(float* buf, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  const long done = walk_sections(
      nbr_spl, [buf](EnvRCSection& s, long ofs, long m) { s.process_block_mul(buf + ofs, m); });
  BasicMixing::clear(buf + done, nbr_spl - done);
}

void AdsrRC::skip_block(long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  walk_sections(nbr_spl, [](EnvRCSection& s, long, long m) { s.skip_block(m); });
}

}  // namespace dsp

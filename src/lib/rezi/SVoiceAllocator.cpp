/*
 * Chooses the voice index for a new note. The allocator holds a fixed table of voices it does not
 * own and passes the choice to an algorithm object, which reads the table and polyphony back
 * through its own pointer. set_algo makes both links, so each object must outlive its use by the
 * other. The algorithms look only below the polyphony, skip null entries and merely answer an
 * index, without starting or stopping a voice.
 */
#include "rezi/SVoiceAllocator.h"

#include <algorithm>

namespace rezi {

// The later initialisers use _max_voices, so it must stay declared first.
SVoiceAllocator::SVoiceAllocator(int nbr_voices)
    : _max_voices(std::max(nbr_voices, 1)), _polyphony(_max_voices), _voices(std::size_t(_max_voices), nullptr) {}

SVoiceAllocator::SVoiceAllocator(int nbr_voices, SVoiceAllocAlgoInterface& algo) : SVoiceAllocator(nbr_voices) {
  set_algo(algo);
}

void SVoiceAllocator::set_algo(SVoiceAllocAlgoInterface& algo) {
  _algo = &algo;
  algo.set_allocator(*this);
}

// The lower bound matters: the algorithms take remainders by the polyphony.
void SVoiceAllocator::set_polyphony(int polyphony) { _polyphony = std::clamp(polyphony, 1, _max_voices); }

void SVoiceAllocator::set_voice(int index, SVoiceEvalInterface& voice) {
  if (index >= 0 && index < _max_voices) _voices[std::size_t(index)] = &voice;
}

SVoiceEvalInterface* SVoiceAllocator::use_voice(int index) const {
  return (index >= 0 && index < _max_voices) ? _voices[std::size_t(index)] : nullptr;
}

void SVoiceAllocator::clear_voice_list() { std::fill(_voices.begin(), _voices.end(), nullptr); }

int SVoiceAllocator::allocate_voice() { return _algo != nullptr ? _algo->allocate_voice() : -1; }

bool SVoiceAllocAlgoStealLast::find_free_voice() {
  const SVoiceAllocator& a = *use_allocator();
  const int p = a.get_polyphony();
  // The last chosen voice is itself tried first: from 2 with four voices the order is 2, 3, 0, 1.
  for (int k = 0; k < p; ++k) {
    const int v = (_last + k) % p;
    const SVoiceEvalInterface* voice = a.use_voice(v);
    if (voice != nullptr && !voice->is_active()) {
      _last = v;
      return true;
    }
  }
  return false;
}

bool SVoiceAllocAlgoStealLast::find_released_voice() {
  const SVoiceAllocator& a = *use_allocator();
  const int p = a.get_polyphony();
  float best = 999;
  int cand = -1;
  for (int v = 0; v < p; ++v) {
    SVoiceEvalInterface* voice = a.use_voice(v);
    if (voice == nullptr) continue;
    const float act = voice->do_evaluate_activity();
    // The strict comparison gives a tie to the lowest index.
    if (act < best) {
      best = act;
      cand = v;
    }
  }
  if (cand < 0) return false;
  _last = cand;
  return true;
}

int SVoiceAllocAlgoStealLast::do_allocate_voice() {
  if (use_allocator() == nullptr) return 0;
  // The polyphony may have dropped since the last call: 7 becomes 3 when it is now 4.
  _last %= use_allocator()->get_polyphony();
  if (!find_free_voice()) find_released_voice();
  return _last;
}

int SVoiceAllocAlgoSimple::do_allocate_voice() {
  const SVoiceAllocator* a = use_allocator();
  if (a == nullptr) return -1;
  const int p = a->get_polyphony();
  const int start = _start % p;
  int i = start;
  // Testing after the step lets a single voice be examined once.
  do {
    const SVoiceEvalInterface* voice = a->use_voice(i);
    if (voice != nullptr && !voice->is_active()) {
      _start = i;
      return i;
    }
    i = (i + 1) % p;
  } while (i != start);
  _start = start;
  return -1;
}

}  // namespace rezi

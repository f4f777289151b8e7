/*
 * Arbitrates between sources that want to move the same parameter: a claim is tested against the
 * last granted one and, if it passes, replaces its time and priority.
 */
#include "rezi/ParamPriority.h"

namespace rezi {

ParamPriority& ParamPriority::operator=(const ParamPriority& other) {
  _time.store(other._time.load(std::memory_order_relaxed), std::memory_order_relaxed);
  _ttl.store(other._ttl.load(std::memory_order_relaxed), std::memory_order_relaxed);
  _prio.store(other._prio.load(std::memory_order_relaxed), std::memory_order_relaxed);
  return *this;
}

bool ParamPriority::is_free(double time, int prio) const {
  // With a hold of 0.5 s and priority 2 granted at 10.0, priority 1 is refused at 10.3 and granted
  // at 10.6.
  return prio >= _prio.load(std::memory_order_relaxed) ||
         time > _time.load(std::memory_order_relaxed) + _ttl.load(std::memory_order_relaxed);
}

bool ParamPriority::get(double time, int prio) {
  if (!is_free(time, prio)) return false;
  _time.store(time, std::memory_order_relaxed);
  _prio.store(prio, std::memory_order_relaxed);
  return true;
}

void ParamPriority::release(int prio) {
  int cur = prio;
  // Clears the claim only if this priority still holds it, so a late release cannot drop a
  // different priority's newer claim.
  _prio.compare_exchange_strong(cur, 0, std::memory_order_relaxed);
}

void ParamPriorityList::set_nbr_param(int n) {
  if (n < 0) n = 0;
  std::unique_ptr<ParamPriority[]> arr(new ParamPriority[std::size_t(n)]);
  // Surviving entries keep their claim and hold time; added ones start with the defaults, so an
  // earlier set_ttl does not reach them.
  for (int i = 0; i < n && i < _nbr; ++i) arr[i] = _arr[i];
  _arr.swap(arr);
  _nbr = n;
}

void ParamPriorityList::release_all() {
  for (int i = 0; i < _nbr; ++i) _arr[i].release();
}

void ParamPriorityList::set_ttl(double seconds) {
  for (int i = 0; i < _nbr; ++i) _arr[i].set_ttl(seconds);
}

}  // namespace rezi

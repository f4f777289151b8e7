#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace rezi {

// The owner of one parameter: the priority of its last granted claim and the time of it. A lower
// priority is refused until the hold time has passed since that claim.
//
// Claims come from the main thread and the audio thread without a lock. Each field is an
// atomic, so neither side ever reads a torn value; two claims racing each other may both be
// granted, which is what two claims a moment apart would give.
class ParamPriority {
public:
  ParamPriority() = default;
  ParamPriority(const ParamPriority& other) { *this = other; }
  ParamPriority& operator=(const ParamPriority& other);
  virtual ~ParamPriority() = default;

  bool is_free(double time, int prio) const;
  bool get(double time, int prio);
  void release() { _prio.store(0, std::memory_order_relaxed); }
  void release(int prio);
  void set_ttl(double seconds) { _ttl.store(seconds, std::memory_order_relaxed); }

private:
  std::atomic<double> _time{0};
  std::atomic<double> _ttl{0.5};
  std::atomic<int> _prio{0};
};

// One owner per parameter, by the plug-in's own index. Sized on the main thread before the
// audio thread uses it.
class ParamPriorityList {
public:
  ParamPriorityList() = default;
  virtual ~ParamPriorityList() = default;

  void set_nbr_param(int n);
  int get_nbr_param() const { return _nbr; }
  bool is_free(int index, double time, int prio) const { return _arr[index].is_free(time, prio); }
  bool get(int index, double time, int prio) { return _arr[index].get(time, prio); }
  void release(int index, int prio) { _arr[index].release(prio); }
  void release(int index) { _arr[index].release(); }
  void release_all();
  void set_ttl(double seconds);

private:
  std::unique_ptr<ParamPriority[]> _arr;
  int _nbr = 0;
};

}  // namespace rezi

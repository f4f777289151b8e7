#pragma once

#include "basic/SharedPtr.h"
#include "rezi/ParamMutator.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

// Mutates the values of a program.
class PresetMutatorInterface {
public:
  virtual ~PresetMutatorInterface() = default;
  virtual void do_mutate(ProgramSlot& dst, const ProgramSlot& src, float amount) = 0;
  virtual void do_mutate(ProgramSlot& dst, const ProgramSlot& src, float amount, int first, int count) = 0;
};

class PresetMutatorBase : public PresetMutatorInterface {};

// One parameter mutator per parameter index; one mutator may serve many entries.
template <int N>
class ParamMutatorList {
public:
  using MutatorSPtr = basic::SharedPtr<ParamMutatorInterface>;
  static constexpr int NBR_ELT = N;

  virtual ~ParamMutatorList() {
    for (int i = N - 1; i >= 0; --i) _list[i].destroy();
  }

  MutatorSPtr& operator[](int index) { return _list[index]; }
  const MutatorSPtr& operator[](int index) const { return _list[index]; }

private:
  MutatorSPtr _list[N];
};

// Applies the list's mutators to the values of a program: dst value i = mutation of src value
// i, for the indices of the range. Indices past the list or past either program, and entries
// without a mutator, are skipped, so nothing is read or written out of range and no slot grows.
template <int N>
class PresetMutator : public PresetMutatorBase {
public:
  void do_mutate(ProgramSlot& dst, const ProgramSlot& src, float amount) override {
    do_mutate(dst, src, amount, 0, N);
  }
  void do_mutate(ProgramSlot& dst, const ProgramSlot& src, float amount, int first, int count) override {
    long long end = (long long)first + (count > 0 ? count : 0);
    if (first < 0) first = 0;
    if (end > N) end = N;
    if (end > dst.get_nbr_param()) end = dst.get_nbr_param();
    if (end > src.get_nbr_param()) end = src.get_nbr_param();
    for (int i = first; i < end; ++i) {
      ParamMutatorInterface* m = _list[i].get();
      if (m != nullptr) dst.set_param(i, m->do_mutate(src.get_param(i), amount));
    }
  }

  ParamMutatorList<N>& use_list() { return _list; }
  const ParamMutatorList<N>& use_list() const { return _list; }

private:
  ParamMutatorList<N> _list;
};

}  // namespace rezi

#pragma once
// The life of a process-wide table of block-mixing routines: filled once, on first use, with
// the plain kernels (BasicMixing) and then with the aligned SSE kernels (BasicMixingSseGccAlign)
// when mixing_use_sse() says so, never a mix of both; afterwards only read.
//
// T derives from MixingTableBase<T>, befriends it, keeps its constructor private and provides
// static setup_cpp() and setup_sse(), which set every routine of the table.

#include "dsp/MixingCpuSelect.h"

namespace dsp {

template <class T>
class MixingTableBase {
public:
  // The instance; the first call fills the table, under the thread-safe initialisation of a
  // function-local static.
  static T& use_instance() {
    static T instance;
    return instance;
  }
  // Makes sure the table is filled; returns at once afterwards.
  static void setup() {
    if (!is_ready()) setup_internal();
  }
  static bool is_ready() { return use_instance()._ready_flag == 1; }
  static void setup_internal() {
    T& inst = use_instance();
    if (inst._ready_flag == 1) return;
    fill();
    inst._ready_flag = 1;
  }
  static void setup_altivec() {}
  static void setup_3dnow() {}

protected:
  MixingTableBase() {
    fill();
    _ready_flag = 1;
  }

private:
  static void fill() {
    T::setup_cpp();
    if (mixing_use_sse()) T::setup_sse();
  }

  int _ready_flag = 0;
};

}  // namespace dsp

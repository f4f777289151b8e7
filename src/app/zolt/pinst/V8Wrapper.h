// The binding between the install scripts and the engine: one script context whose global
// object holds `zolt` with the installer's natives, the boot script run in it, and further
// scripts loaded into the same context.
//
// Scripts are outside input. Each boot gets its own isolate with a bounded heap and array
// buffers bounded together by an allocator of ours: the first limit reached terminates the
// script (logged) and the boot answers "script terminated : heap limit" or "... : array buffer
// limit"; the unwinding gets a bounded headroom of heap once. A built-in that fills the heap in
// one call sees no termination: the engine then runs out of memory, and the installer tells the
// user and ends with the failure status (out_of_memory in the source). Also a stack limit inside
// the engine thread's stack, scripts below 2^30 bytes, and execute_js nested at most
// _max_nesting deep. Only the built-ins and `zolt` are reachable: nothing of files, processes or
// the network.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

namespace v8 {
class Isolate;
}

namespace zolt::pinst {

class Engine;

class V8Wrapper : public util::SingletonBase<V8Wrapper> {
public:
  static constexpr int _max_nesting = 16;
  static constexpr size_t _max_script_len = size_t(1) << 30;
  static constexpr size_t _heap_limit = size_t(64) << 20;
  // Granted once past the heap limit, for the unwinding the termination starts.
  static constexpr size_t _heap_headroom = size_t(32) << 20;
  static constexpr size_t _buffer_limit = size_t(64) << 20;

  enum Limit { Limit_NONE = 0, Limit_HEAP, Limit_BUFFERS };
  // The limits of the running boot: the first one reached terminates the script, once.
  struct Limits {
    std::atomic<int> reached { Limit_NONE };
    std::atomic<bool> headroom_flag { false };
    v8::Isolate* isolate_ptr = nullptr;
    void reset() {
      reached.store(Limit_NONE);
      headroom_flag.store(false);
    }
    // False when a limit was reached before.
    bool reach(Limit limit, size_t bytes);
  };
  static std::string describe(Limit limit);

  V8Wrapper() = default;
  ~V8Wrapper() override = default;
  V8Wrapper(const V8Wrapper&) = delete;
  V8Wrapper& operator=(const V8Wrapper&) = delete;

  void bind(Engine& engine);
  Engine* get_engine() const { return _engine_ptr; }

  // Builds the context and runs the boot script to its end; every error is logged. Answers
  // what ended it early (the uncaught exception's text, "script terminated", ...), or an empty
  // text when it ran to its end.
  std::string run_boot(const std::string& text);
  // A further script in the running context: 0, or -1 when it does not compile, throws, is
  // too long or nested too deep.
  int run(const std::string& text);

  // From any thread: stops the running script and refuses later boots until allow().
  void terminate();
  void allow();

private:
  Engine* _engine_ptr = nullptr;
  std::mutex _isolate_mutex;
  v8::Isolate* _isolate_ptr = nullptr;  // the running boot's, under the mutex
  bool _terminate_flag = false;          // under the mutex
  int _nesting = 0;                      // engine thread
  Limits _limits;
};

}  // namespace zolt::pinst

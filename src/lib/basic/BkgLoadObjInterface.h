#pragma once
// An object that the background loader creates once per key, shares among its clients and
// loads when its turn comes.

#include "basic/BkgLoadObjInfoInterface.h"

#include <cstdint>

namespace basic {

class BkgLoadObjInterface : public BkgLoadObjInfoInterface {
public:
  enum State : std::int32_t {
    State_INVALID = -1,
    State_MISSING = 0,
    State_LOADING = 1,
    State_AVAILABLE = 2,
    State_FAILED = 3,
  };

  // Takes the details of a newer request for the same key (for instance another file path).
  void change_loading_info(BkgLoadObjInfoInterface& info) { do_change_loading_info(info); }
  State get_state() const { return do_get_state(); }
  // The loaded data; meaningful in State_AVAILABLE only.
  void* get_handle() { return do_get_handle(); }
  // Loads now, synchronously, ending in State_AVAILABLE or State_FAILED.
  void load() { do_load(); }
  // Does the next short part of the load and tells whether the load has ended (AVAILABLE or
  // FAILED); the state is LOADING between parts. An object that cannot split its load does it
  // whole in the first part.
  bool load_step() { return do_load_step(); }

  static bool is_final_state(State state) { return state == State_AVAILABLE || state == State_FAILED; }
  // Writes the state's text into txt, a buffer of len bytes (NUL included), cut to fit; an
  // unknown value gives "Unknown state: " and the number.
  static void print_state(char* txt_ptr, long len, State state);

protected:
  virtual void do_change_loading_info(BkgLoadObjInfoInterface& info) = 0;
  virtual State do_get_state() const = 0;
  virtual void* do_get_handle() = 0;
  virtual void do_load() = 0;
  virtual bool do_load_step() {
    do_load();
    return true;
  }
};

}  // namespace basic

#pragma once
// A message between a background-loader client and the loader: four 64-bit words, word 0
// holding the kind.
//
//   kind              direction        word 1                word 2        word 3
//   1 Type_USE        client->loader   request pointer       0             0
//   2 Type_RELEASE    client->loader   key                   0             0
//   3 Type_GET_STATE  client->loader   key                   0             0
//   4 Type_LOAD_FIRST client->loader   key                   0             0
//   6 Type_USE_REPLY  loader->client   key                   state         handle or null
//   7 Type_STATE      loader->client   key                   state         0
//   9 Type_AVAILABLE  loader->client   key                   handle        0

#include "basic/BkgLoadObjInfoInterface.h"
#include "basic/BkgLoadObjInterface.h"

#include <cstdint>

namespace basic {

class BkgLoadMsg {
public:
  enum Type : std::int32_t {
    Type_NONE = 0,
    Type_USE = 1,
    Type_RELEASE = 2,
    Type_GET_STATE = 3,
    Type_LOAD_FIRST = 4,
    Type_USE_REPLY = 6,
    Type_STATE = 7,
    Type_AVAILABLE = 9,
  };

  BkgLoadMsg() = default;
  BkgLoadMsg(std::int32_t type, std::int64_t w1, std::int64_t w2, std::int64_t w3)
      : _word_arr{type, w1, w2, w3} {}

  // The request must stay valid until the loader has read the message.
  static BkgLoadMsg make_use(BkgLoadObjInfoInterface& info) {
    return BkgLoadMsg(Type_USE, reinterpret_cast<std::intptr_t>(&info), 0, 0);
  }
  static BkgLoadMsg make_release(long key) { return BkgLoadMsg(Type_RELEASE, key, 0, 0); }
  static BkgLoadMsg make_get_state(long key) { return BkgLoadMsg(Type_GET_STATE, key, 0, 0); }
  // The key's load, when it waits, goes before the others waiting (after the one under way).
  static BkgLoadMsg make_load_first(long key) { return BkgLoadMsg(Type_LOAD_FIRST, key, 0, 0); }

  std::int32_t get_type() const { return static_cast<std::int32_t>(_word_arr[0]); }
  std::int64_t get_word(int i) const { return _word_arr[i]; }

  // Type_USE
  BkgLoadObjInfoInterface* get_info_ptr() const {
    return reinterpret_cast<BkgLoadObjInfoInterface*>(static_cast<std::intptr_t>(_word_arr[1]));
  }
  // Every kind but Type_USE
  long get_key() const { return static_cast<long>(_word_arr[1]); }
  // Type_USE_REPLY, Type_STATE
  BkgLoadObjInterface::State get_state() const {
    return static_cast<BkgLoadObjInterface::State>(_word_arr[2]);
  }
  // Type_USE_REPLY (word 3), Type_AVAILABLE (word 2)
  void* get_handle() const {
    const std::int64_t w = (get_type() == Type_AVAILABLE) ? _word_arr[2] : _word_arr[3];
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(w));
  }

private:
  std::int64_t _word_arr[4] = {0, 0, 0, 0};
};

}  // namespace basic

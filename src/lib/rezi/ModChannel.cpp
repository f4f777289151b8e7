/*
 * Fans a source's value change out to the connected destinations while connections may change on
 * another thread. add_dest, remove_dest and reserve_nbr_dest build the next list in the spare
 * array and swap it in through publish, which returns only when the former array has no reader
 * left. value_changed and check_status read the list under a WalkGuard. The connecting thread
 * otherwise reads it without one, since no other thread replaces it meanwhile.
 */
#include "rezi/ModChannel.h"

#include <thread>

#include "rezi/ModChannelContainerInterface.h"
#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"
#include "rezi/ModSrc.h"

namespace rezi {

// Stands in for a list while nothing is connected, so the published pointer is never null.
const ModChannel::DestList ModChannel::_empty_list;

// Marks a walk over the published array. The count is raised before the array is read and the
// publisher reads it after storing the new array (both sequentially consistent), so a
// publisher that sees no walk knows that every later walk reads the new array.
class ModChannel::WalkGuard {
public:
  explicit WalkGuard(const ModChannel& channel) : _channel(channel) {
    _channel._nbr_walks.fetch_add(1, std::memory_order_seq_cst);
    _list_ptr = _channel._pub_ptr.load(std::memory_order_seq_cst);
  }
  // The release makes this walk's reads complete before a publisher that sees the count at zero
  // lets the array be refilled.
  ~WalkGuard() { _channel._nbr_walks.fetch_sub(1, std::memory_order_release); }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

  const DestList& list() const { return *_list_ptr; }

private:
  const ModChannel& _channel;
  const DestList* _list_ptr;
};

ModChannel::ModChannel() : _pub_ptr(&_empty_list) { check_status(); }

ModChannel::ModChannel(const std::string& name) : ModBase(name), _pub_ptr(&_empty_list) { check_status(); }

ModChannel::~ModChannel() {
  release(_list_arr[0]);
  release(_list_arr[1]);
}

void ModChannel::set_src(ModSrc& src) {
  _src_ptr = &src;
  src.set_channel(this);
  check_status();
}

// With _empty_list published the first array is chosen. Each publish of a spare swaps the roles,
// so ask again afterwards.
ModChannel::DestList& ModChannel::use_spare() {
  return (_pub_ptr.load(std::memory_order_relaxed) == &_list_arr[0]) ? _list_arr[1] : _list_arr[0];
}

// Growing discards the content and resets the size, so pass only the spare and fill it afterwards.
// Capacity at least doubles: from 4, a request for 5 gives 8.
void ModChannel::ensure_capacity(DestList& list, int nbr) {
  if (list._capacity >= nbr) return;
  int cap = list._capacity * 2;
  if (cap < nbr) cap = nbr;
  if (cap < 4) cap = 4;
  ModDest** ptr = new ModDest*[std::size_t(cap)];
  delete[] list._ptr;
  list._ptr = ptr;
  list._capacity = cap;
  list._size = 0;
}

void ModChannel::release(DestList& list) {
  delete[] list._ptr;
  list = DestList();
}

void ModChannel::publish(const DestList& list) {
  _pub_ptr.store(&list, std::memory_order_seq_cst);
  // A caller inside a walk of this channel would wait here forever for its own count to drop.
  while (_nbr_walks.load(std::memory_order_seq_cst) != 0) {
    std::this_thread::yield();
  }
}

int ModChannel::get_nbr_dest() const { return use_published()._size; }

ModDest* ModChannel::use_dest(int index) const { return use_published()._ptr[index]; }

bool ModChannel::add_dest(ModDest* dest_ptr) {
  const DestList& cur = use_published();
  for (int i = 0; i < cur._size; ++i) {
    if (cur._ptr[i] == dest_ptr) return false;
  }
  DestList& spare = use_spare();
  ensure_capacity(spare, cur._size + 1);
  for (int i = 0; i < cur._size; ++i) spare._ptr[i] = cur._ptr[i];
  spare._ptr[cur._size] = dest_ptr;
  spare._size = cur._size + 1;
  publish(spare);
  dest_ptr->set_channel(this);
  check_status();
  return true;
}

bool ModChannel::remove_dest(ModDest* dest_ptr) {
  const DestList& cur = use_published();
  int pos = -1;
  for (int i = 0; i < cur._size && pos < 0; ++i) {
    if (cur._ptr[i] == dest_ptr) pos = i;
  }
  if (pos < 0) {
    check_status();
    return false;
  }
  DestList& spare = use_spare();
  ensure_capacity(spare, cur._size);
  int n = 0;
  for (int i = 0; i < cur._size; ++i) {
    if (i != pos) spare._ptr[n++] = cur._ptr[i];
  }
  spare._size = n;
  // Once published no walk reaches the destination any more, so its owner's reaction to the
  // disconnection cannot be overwritten by a value still under way.
  publish(spare);
  dest_ptr->set_channel(nullptr);
  check_status();
  return true;
}

void ModChannel::reserve_nbr_dest(int nbr) {
  const DestList& cur = use_published();
  if (nbr <= cur._size) nbr = cur._size;
  DestList& spare = use_spare();
  if (spare._capacity < nbr || cur._capacity < nbr) {
    ensure_capacity(spare, nbr);
    for (int i = 0; i < cur._size; ++i) spare._ptr[i] = cur._ptr[i];
    spare._size = cur._size;
    publish(spare);
    // The array just replaced is now the spare; it needs the room too, because the next connection
    // change writes there.
    ensure_capacity(use_spare(), nbr);
  }
}

void ModChannel::value_changed() {
  WalkGuard walk(*this);
  const DestList& list = walk.list();
  for (int i = 0; i < list._size; ++i) {
    ModDest* dest_ptr = list._ptr[i];
    ModDestContainerInterface* container_ptr = dest_ptr->get_container();
    if (container_ptr != nullptr) container_ptr->mod_value_changed(dest_ptr);
  }
}

void ModChannel::check_status() {
  if (_container_ptr == nullptr) return;
  bool status = false;
  // A missing or inactive source gives false, as does a list without an active destination.
  if (_src_ptr != nullptr && _src_ptr->is_active()) {
    WalkGuard walk(*this);
    const DestList& list = walk.list();
    for (int i = 0; i < list._size && !status; ++i) {
      status = list._ptr[i]->is_active();
    }
  }
  // The container hears only of flips, and after the walk above has ended.
  if (status != _status_flag.load(std::memory_order_relaxed)) {
    _status_flag.store(status, std::memory_order_relaxed);
    _container_ptr->channel_status_changed();
  }
}

void ModChannel::restore() {
  if (_src_ptr != nullptr) {
    _src_ptr->set_channel(nullptr);
    _src_ptr = nullptr;
  }
  _container_ptr = nullptr;
  _status_flag.store(true, std::memory_order_relaxed);
  const DestList& cur = use_published();
  publish(_empty_list);
  // cur still names the former array, which publish left untouched; it must be read before the
  // releases below free it.
  for (int i = 0; i < cur._size; ++i) cur._ptr[i]->set_channel(nullptr);
  release(_list_arr[0]);
  release(_list_arr[1]);
}

}  // namespace rezi

#pragma once

#include <atomic>

#include "rezi/ModBase.h"

namespace rezi {

class ModChannelContainerInterface;
class ModDest;
class ModSrc;

// The link from one source to its destinations, in the order they were added.
//
// Value propagation (value_changed, and the status evaluation that activity changes cause) runs
// on the audio thread; destinations are connected and disconnected on the main thread. The
// destinations are kept in two arrays of which one is published: a connection change fills the
// other one, publishes it and waits until no walk that may still be reading the former one is
// running before it tells the destination. A walk never waits and never allocates; a connection
// change allocates only when the reserved room is exceeded. Connection changes of one channel
// come from one thread at a time, and never from inside the channel's own fan-out.
class ModChannel : public ModBase {
public:
  ModChannel();
  explicit ModChannel(const std::string& name);
  ~ModChannel() override;

  void set_container(ModChannelContainerInterface* container_ptr) { _container_ptr = container_ptr; }
  ModChannelContainerInterface* get_container() const { return _container_ptr; }

  // Links the source and the channel to each other, then re-evaluates the status.
  void set_src(ModSrc& src);
  ModSrc* get_src() const { return _src_ptr; }

  // False when the destination is already on this channel (nothing else happens then).
  bool add_dest(ModDest* dest_ptr);
  // False when it is not on this channel; the status is re-evaluated in both cases.
  bool remove_dest(ModDest* dest_ptr);
  // Makes room for that many destinations, so that connecting up to it does not allocate.
  void reserve_nbr_dest(int nbr);
  int get_nbr_dest() const;
  // Destination by position (0 .. get_nbr_dest() - 1), for the thread that connects.
  ModDest* use_dest(int index) const;

  // Tells every destination's owner that the source value changed.
  void value_changed();
  void check_status();
  void dest_activity_changed(ModDest* /*dest_ptr*/) { check_status(); }
  void source_activity_changed(ModSrc* /*src_ptr*/) { check_status(); }
  // Back to the constructed, unconnected state; the destinations' owners are told, the
  // channel's own container is not.
  void restore();

  bool get_status() const { return _status_flag.load(std::memory_order_relaxed); }

private:
  struct DestList {
    ModDest** _ptr = nullptr;
    int _size = 0;
    int _capacity = 0;
  };

  class WalkGuard;

  DestList& use_spare();
  static void ensure_capacity(DestList& list, int nbr);
  static void release(DestList& list);
  void publish(const DestList& list);
  const DestList& use_published() const { return *_pub_ptr.load(std::memory_order_acquire); }

  ModSrc* _src_ptr = nullptr;
  ModChannelContainerInterface* _container_ptr = nullptr;
  DestList _list_arr[2];
  std::atomic<const DestList*> _pub_ptr;
  mutable std::atomic<int> _nbr_walks{0};
  std::atomic<bool> _status_flag{true};

  static const DestList _empty_list;
};

}  // namespace rezi

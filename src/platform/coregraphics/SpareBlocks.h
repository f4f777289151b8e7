// Memory blocks of one size that the stand-ins hand out and take back over and over (images made
// per drawn rectangle, timers): given back, up to MAX_SPARE of them are kept for the next takes,
// so that such a steady coming and going allocates nothing. Any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>

namespace platform {

template <std::size_t SIZE, int MAX_SPARE>
class SpareBlocks {
public:
  // A block of SIZE bytes: a spare one, else one from the heap.
  void* take() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (Node* n = _spare) {
        _spare = n->next;
        --_nbr_spare;
        return n;
      }
    }
    return ::operator new(SIZE);
  }
  // A block from take, whose object has been destroyed.
  void give_back(void* block) {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_nbr_spare < MAX_SPARE) {
        _spare = new (block) Node{_spare};
        ++_nbr_spare;
        return;
      }
    }
    ::operator delete(block);
  }

private:
  struct Node {
    Node* next;
  };
  static_assert(sizeof(Node) <= SIZE);
  std::mutex _mutex;
  Node* _spare = nullptr;
  int _nbr_spare = 0;
};

}  // namespace platform

#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace direzi {

// Keeps the nodes of the entries that leave a std::map and gives them to the entries that come
// next, so a map whose entries come and go (the windows' timers) allocates only when it holds
// more entries than it ever did. The map stays an ordinary map: lookups, order and iteration do
// not change; only adding and removing go through here.
//
// The list of spares always has room for every node that the map and the list hold together,
// so giving a node back never allocates. A node that finds no room (the map also got entries
// elsewhere) is simply freed.
template <class Map>
class MapNodeSpares {
public:
  typedef typename Map::key_type Key;
  typedef typename Map::mapped_type Value;
  typedef typename Map::iterator Iterator;

  // Adds (key, value) when the key is absent, on a spare node when there is one; an entry
  // already there is left as it is. The entry and whether it is new, as std::map::try_emplace.
  std::pair<Iterator, bool> try_emplace(Map& map, const Key& key, const Value& value) {
    const Iterator pos = map.lower_bound(key);
    if (pos != map.end() && !map.key_comp()(key, pos->first)) {
      return {pos, false};
    }
    if (_spares.empty()) {
      // A new node: first make room for it in the spares, so that nothing is left half done
      // when memory runs out and its later return costs nothing.
      const std::size_t nbr_nodes = map.size() + 1;
      if (_spares.capacity() < nbr_nodes) {
        _spares.reserve(std::max<std::size_t>(nbr_nodes * 2, 8));
      }
      return {map.emplace_hint(pos, key, value), true};
    }
    typename Map::node_type node = std::move(_spares.back());
    _spares.pop_back();
    node.key() = key;
    node.mapped() = value;
    return {map.insert(pos, std::move(node)), true};
  }

  // Removes the entry and keeps its node; the entry after it.
  Iterator erase(Map& map, Iterator it) {
    Iterator next = std::next(it);
    typename Map::node_type node = map.extract(it);
    if (_spares.size() < _spares.capacity()) {
      _spares.push_back(std::move(node));
    }
    return next;
  }

  // The number of entries removed (0 or 1).
  std::size_t erase(Map& map, const Key& key) {
    const Iterator it = map.find(key);
    if (it == map.end()) {
      return 0;
    }
    erase(map, it);
    return 1;
  }

  std::size_t get_nbr_spares() const { return _spares.size(); }

private:
  std::vector<typename Map::node_type> _spares;
};

}  // namespace direzi

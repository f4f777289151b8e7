#pragma once
// Table from path key to path text. Texts are held in lower case, so two spellings of a path
// that differ only in letter case share one key. Keys are the CRC-32 of the text (no initial or
// final inversion), moved up to the next free value on a collision.

#include <cstdint>
#include <map>
#include <string>

// Moves k up to the first value that is not a key of the map; -1 when max_probe values above
// the start are all taken.
template <class M>
int find_free_key(const M& map, typename M::key_type& k, std::uint64_t max_probe) {
  for (std::uint64_t step = 0; map.count(k) != 0; ++step, ++k) {
    if (step + 1 >= max_probe) {
      return -1;
    }
  }
  return 0;
}

class DbPath {
public:
  virtual ~DbPath() = default;

  // 0 and the key of the path (stored now when it was not yet), or -1 when every candidate
  // above the checksum is taken; the table is then unchanged.
  int make_key(const char* path_0, std::uint64_t& key);
  std::uint64_t create_key_from_pathname(const std::string& path_lc) const;
  // Gives an existing key a new text; an unknown key is ignored.
  void update_path(std::uint64_t key, const char* path_0);
  void clear() { _path_map.clear(); }

  // Steps taken above a checksum before giving up: every 32-bit value once.
  static constexpr std::uint64_t MAX_PROBE = std::uint64_t(1) << 32;

protected:
  std::map<std::uint64_t, std::string> _path_map;
  std::uint64_t _max_probe = MAX_PROBE;
};

#include "DbPath.h"

#include "basic/Crc32.h"
#include "basic/fnc.h"

int DbPath::make_key(const char* path_0, std::uint64_t& key) {
  const std::string path_lc = basic::to_lcase(std::string(path_0 != nullptr ? path_0 : ""));
  for (const auto& [k, txt] : _path_map) {
    if (txt == path_lc) {
      key = k;
      return 0;
    }
  }
  std::uint64_t k = create_key_from_pathname(path_lc);
  if (find_free_key(_path_map, k, _max_probe) != 0) {
    return -1;
  }
  _path_map.emplace(k, path_lc);
  key = k;
  return 0;
}

std::uint64_t DbPath::create_key_from_pathname(const std::string& path_lc) const {
  return basic::Crc32::compute(path_lc.data(), long(path_lc.size()));
}

void DbPath::update_path(std::uint64_t key, const char* path_0) {
  const auto it = _path_map.find(key);
  if (it != _path_map.end()) {
    it->second = basic::to_lcase(std::string(path_0 != nullptr ? path_0 : ""));
  }
}

/*
 * Gives each pair of file path and channel one stable sample key, handing the same key back when a
 * known pair is asked for again.
 */
#include "DbPathSplChn.h"

#include "basic/Crc32.h"

int DbPathSplChn::make_key(const char* path_0, int chn_info, std::int64_t& key) {
  std::uint64_t path_key = 0;
  if (_path_db.make_key(path_0, path_key) != 0) {
    return -1;
  }
  KeyData info;
  info.path_key = std::int64_t(path_key);
  info.chn_info = chn_info;
  // Compares identities rather than looking the CRC up, because a pair moved up by a collision is
  // not stored under its own CRC.
  for (const auto& [k, data] : _key_map) {
    if (data == info) {
      key = k;
      return 0;
    }
  }
  std::int64_t k = create_key_from_info(info);
  if (find_free_key(_key_map, k, _max_probe) != 0) {
    return -1;
  }
  _key_map.emplace(k, info);
  key = k;
  return 0;
}

std::int64_t DbPathSplChn::create_key_from_info(const KeyData& info) const {
  std::uint8_t img[16] = {};
  const std::uint64_t pk = std::uint64_t(info.path_key);
  const std::uint32_t chn = std::uint32_t(info.chn_info);
  for (int i = 0; i < 8; ++i) {
    img[i] = std::uint8_t(pk >> (8 * i));
  }
  // Low byte first, so the image does not depend on the machine's byte order: channel 1 gives
  // img[8] = 1, and bytes 12 to 15 stay zero.
  for (int i = 0; i < 4; ++i) {
    img[8 + i] = std::uint8_t(chn >> (8 * i));
  }
  return std::int64_t(basic::Crc32::compute(img, 16));
}

void DbPathSplChn::update_path(long key, const char* path_0, int /*chn_info*/) {
  const auto it = _key_map.find(key);
  if (it != _key_map.end()) {
    _path_db.update_path(std::uint64_t(it->second.path_key), path_0);
  }
}

void DbPathSplChn::clear() {
  _key_map.clear();
  _path_db.clear();
}

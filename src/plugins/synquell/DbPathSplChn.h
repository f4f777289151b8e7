#pragma once
// Table from sample key to the identity of a sample: the key of its file's path and the channel
// of the file that is read. The sample key is the CRC-32 of the identity's 16-byte image,
// moved up to the next free value on a collision.

#include "DbPath.h"

#include <cstdint>
#include <map>

class DbPathSplChn {
public:
  class KeyData {
  public:
    bool operator==(const KeyData& other) const {
      return path_key == other.path_key && chn_info == other.chn_info;
    }
    std::int64_t path_key = 0;
    std::int32_t chn_info = 0;
  };

  virtual ~DbPathSplChn() = default;

  // 0 and the sample key of the path and channel, or -1 when no key is left for it (the path
  // itself may have been entered into the path table).
  int make_key(const char* path_0, int chn_info, std::int64_t& key);
  std::int64_t create_key_from_info(const KeyData& info) const;
  // Gives the path of an existing sample key a new text; the channel stays. Unknown keys are
  // ignored.
  void update_path(long key, const char* path_0, int chn_info);
  void clear();

protected:
  std::map<std::int64_t, KeyData> _key_map;
  DbPath _path_db;
  std::uint64_t _max_probe = DbPath::MAX_PROBE;
};

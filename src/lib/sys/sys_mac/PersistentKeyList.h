#pragma once

#include <memory>
#include <string>

namespace sys {

class PersistentKeyListImpl {
public:
  explicit PersistentKeyListImpl(const std::string& rel_path) : _rel_path(rel_path) {}
  virtual ~PersistentKeyListImpl() = default;
  std::string _rel_path;
};

// The keys of one key path of the per-user key store. Exceptions of the store pass through.
class PersistentKeyList {
public:
  PersistentKeyList(const std::string& rel_path, bool flag);
  ~PersistentKeyList();

  int get_key(const std::string& key, std::string& value);
  int set_key(const std::string& key, const std::string& value);

private:
  std::unique_ptr<PersistentKeyListImpl> _impl;
};

}  // namespace sys

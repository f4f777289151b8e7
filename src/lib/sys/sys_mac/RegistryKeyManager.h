#pragma once

#include "platform/carbon/Files.h"

#include "zolt/util/SingletonBase.h"

#include <list>
#include <map>
#include <string>

namespace sys {

// Per-user key store shared by every plug-in of the maker: a key path A/B/C is the folder
// Preferences/A/B/C, whose key file "#keys_intel_64" holds all keys of that path. Every call
// reads or rewrites the whole file; nothing is cached. Main thread only.
class RegistryKeyManager : public zolt::util::SingletonBase<RegistryKeyManager> {
public:
  typedef std::map<std::string, std::string> KeyMap;

  static const char* const KEY_FILE_NAME;
  static const uint32_t MAX_STRING_LEN = 100000;

  ~RegistryKeyManager() override = default;

  // 0 and the stored value when the key exists, -1 (value untouched) when it does not.
  // Throws std::runtime_error for a key path that fails check_rel_path_name.
  int get_key(const std::string& rel_path, const std::string& key, std::string& value);
  // Stores the value under the lower-cased key; 0, or -1 when the folder could not be made.
  int set_key(const std::string& rel_path, const std::string& key, const std::string& value);

  static bool check_rel_path_name(const std::string& rel_path);

  FSRef get_registry_path();
  // Makes sure the folder exists in the parent. False when no usable folder came of it.
  bool create_directory(FSRef& dir_ref, const FSRef& parent_ref, const std::string& name);
  static void split_path(std::list<std::string>& comp_list, const std::string& rel_path);
  bool get_parent_key_ref(FSRef& dir_ref, const std::string& rel_path);
  void read_node_key_map(const FSRef& dir_ref, KeyMap& key_map);
  // False when the key file cannot be opened for writing (logged).
  bool write_node_key_map(const FSRef& dir_ref, const KeyMap& key_map);

protected:
  friend class zolt::util::SingletonBase<RegistryKeyManager>;
  RegistryKeyManager() = default;
};

}  // namespace sys

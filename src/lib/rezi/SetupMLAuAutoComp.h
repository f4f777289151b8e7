#pragma once

#include <string>

namespace rezi {

// The setup-menu choice of the AU automation compatibility mode, kept in the per-user key store
// under "Zolt Werks/" + the plug-in name, key "AU Auto Compatibility": "New" or "Old".
class SetupMLAuAutoComp {
public:
  static const char KEY_NAME[];

  SetupMLAuAutoComp();
  virtual ~SetupMLAuAutoComp() = default;

  // "Old" (any case) gives false, "New" true; a missing key or any other value is replaced by
  // "New" and gives true.
  bool read_mode();
  const std::string& get_key_path() const { return _key_path; }

private:
  std::string _key_path;
};

}  // namespace rezi

#pragma once

#include <string>

namespace direzi {

// The machine-wide mouse settings of the toolkit. So far only the base of their key-store path,
// which the host adapter sets to the maker's name.
class PersistentMouseSettings {
public:
  static PersistentMouseSettings& get_instance();

  void set_base_path(const char* text) { _base_path = text != nullptr ? text : ""; }
  const std::string& get_base_path() const { return _base_path; }

private:
  PersistentMouseSettings() = default;

  std::string _base_path = "Zolt Werks";
};

}  // namespace direzi

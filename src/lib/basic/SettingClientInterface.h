#pragma once

namespace basic {

class ConfKeyMulti;

// An object whose settings a setting manager saves and loads.
class SettingClientInterface {
public:
  virtual ~SettingClientInterface() = default;
  // Adds or replaces the client's own keys below the root; 0 on success.
  virtual int save_settings(ConfKeyMulti& root) = 0;
  // Reads the client's keys from the root; missing keys are the client's own concern.
  virtual int load_settings(const ConfKeyMulti& root) = 0;
};

}  // namespace basic

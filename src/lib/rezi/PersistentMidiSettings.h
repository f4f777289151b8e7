#pragma once

#include <atomic>
#include <string>

namespace rezi {

// The two machine-wide MIDI choices, kept in the per-user key store: how (N)RPN number bytes
// are read ("NRPN Compatibility", per product) and whether MIDI learn stays armed
// ("Autobind Mode", shared by the maker's products). Values "0" or "1".
class PersistentMidiSettings {
public:
  static constexpr int BASE_PATH_LEN = 256;

  PersistentMidiSettings();

  void init(const char* product_name);
  void restore() { _init_flag = false; }
  bool init_check() const { return _init_flag; }

  // Read on the audio thread at every control change, written on the main thread.
  int get_nrpn_compatibility() const { return _nrpn_compat.load(std::memory_order_relaxed); }
  int get_autobind_mode() const { return _autobind_mode.load(std::memory_order_relaxed); }
  // Write the key, then take the value only when the write succeeded; 0 on success.
  int set_nrpn_compatibility(int value);
  int set_autobind_mode(int value);

  // The text and its terminator must fit in 256 bytes; a longer text is refused.
  static bool set_base_path(const char* path);
  static std::string get_base_path();
  static void set_default_compatibility(int value) { _default_compat = value; }

  static const char NRPN_KEY[];
  static const char AUTOBIND_KEY[];

private:
  std::string get_nrpn_path() const;
  static int read_choice(const std::string& rel_path, const char* key, int cur);
  static int write_choice(const std::string& rel_path, const char* key, int value);

  std::atomic<int> _nrpn_compat;
  std::atomic<int> _autobind_mode{1};
  bool _init_flag = false;
  std::string _product_name;

  static char _base_path[BASE_PATH_LEN];
  static int _default_compat;
};

}  // namespace rezi

#pragma once

#include <string>

namespace direzi {

// The per-user choice between endless mouse dragging (hidden cursor, relative movements) and
// plain dragging, kept in the key store under the maker's folder, which the host adapter sets
// as the base path. One instance for the whole bundle.
class PersistentMouseSettings {
public:
  enum MouseBehaviour : int {
    MouseBehaviour_ENDLESS = 0,
    MouseBehaviour_PLAIN = 1
  };

  static constexpr const char* MOUSE_BEHAVIOUR_KEY_0 = "MouseCompatibility";

  static PersistentMouseSettings& get_instance();

  void set_base_path(const char* text) { _base_path = text != nullptr ? text : ""; }
  const std::string& get_base_path() const { return _base_path; }

  // Read from the key store on first use.
  MouseBehaviour get_mouse_behaviour();
  // Read from the key store again.
  MouseBehaviour update_mouse_behaviour();
  // A stored value other than "0" or "1" (or none) becomes 0 and is written back.
  void fetch_mouse_behavior();
  // Stores the behaviour in memory and in the key store; a failed write is logged only.
  void set_mouse_behaviour(MouseBehaviour behaviour);
  // Forgets what was read, so that the next use reads the key store again.
  void forget_mouse_behaviour() { _mouse_behaviour = -1; }

private:
  PersistentMouseSettings() = default;

  static PersistentMouseSettings _instance;

  std::string _base_path = "Zolt Werks";
  int _mouse_behaviour = -1;
};

}  // namespace direzi

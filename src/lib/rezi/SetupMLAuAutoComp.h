#pragma once

#include <string>

#include "direzi/MenuItem.h"
#include "rezi/SetupComponent.h"

namespace rezi {

// A yes/no choice of the setup menu kept in the per-user key store under "Zolt Werks/" + the
// plug-in name. Reading a missing key or any text other than the two values stores the "on"
// value and answers true.
class SetupMLKeyModeBase : public direzi::MenuListenerInterface, public SetupComponent {
public:
  SetupMLKeyModeBase(const char* key_0, const char* on_0, const char* off_0);

  bool get_mode();
  bool read_mode() { return get_mode(); }
  virtual void set_mode(bool flag);
  const std::string& get_key_path() const { return _key_path; }

private:
  std::string _key_path;
  const char* _key_0;
  const char* _on_0;
  const char* _off_0;
};

// "Old erroneous AU automation": "New" (true) or "Old" (false) under "AU Auto Compatibility".
// The Audio Unit adapter reads it once while it initialises a plug-in marked as having the old
// automation behaviour.
class SetupMLAuAutoComp : public SetupMLKeyModeBase {
public:
  static const char AU_AUTO_COMPATIBILITY_KEY_0[];
  static const char AU_AUTO_COMPATIBILITY_NEW_0[];
  static const char AU_AUTO_COMPATIBILITY_OLD_0[];

  SetupMLAuAutoComp();
  int do_act() override;
  void update();
};

// "Show automated parameters": "Yes" or "No" under "RTAS show automation"; the choice shows or
// hides the top layer of every parameter's control, where it marks automation.
class SetupMLRtasShowAuto : public SetupMLKeyModeBase {
public:
  static const char RTAS_SHOW_AUTO_KEY_0[];
  static const char RTAS_SHOW_AUTO_YES_0[];
  static const char RTAS_SHOW_AUTO_NO_0[];

  SetupMLRtasShowAuto();
  void set_mode(bool flag) override;
  int do_act() override;
  void update();
  void update_gui() { set_mode(get_mode()); }
};

}  // namespace rezi

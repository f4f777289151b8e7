#pragma once
// The listeners of the setup menu's entries: each performs its entry's action when chosen and,
// for entries with a mark or a changing label, brings the entry up to date when the menu opens.
// They keep nothing but their configuration; what they switch lives in the key store or in the
// objects they drive. GUI thread only.

#include <string>

#include "direzi/MenuItem.h"
#include "rezi/SetupComponent.h"
#include "rezi/SetupMLAuAutoComp.h"
#include "rezi/WebSiteJumpInterface.h"

namespace sys {
class FileSelector;
}

namespace rezi {

class SettingAutoload;

// The about box: name, version and revision, rights, the custom text and the host's
// interface information.
class SetupMLAbout : public direzi::MenuListenerInterface, public SetupComponent {
public:
  static const char DEFAULT_COPYRIGHT_0[];

  int do_act() override;
  void set_copyright_text(const std::string& txt) { _copyright = txt; }
  void set_custom_text(const std::string& txt) { _custom = txt; }
  // The text the box shows.
  std::string build_text() const;

private:
  std::string _copyright = DEFAULT_COPYRIGHT_0;
  std::string _custom;
};

class SetupMLWebSite : public direzi::MenuListenerInterface, public SetupComponent {
public:
  int do_act() override;
  void set_jump(WebSiteJumpInterface::Type type) { _type = type; }
  WebSiteJumpInterface::Type get_jump() const { return _type; }

private:
  WebSiteJumpInterface::Type _type = WebSiteJumpInterface::Type_PRODUCT;
};

class SetupMLLoadSettings : public direzi::MenuListenerInterface, public SetupComponent {
public:
  explicit SetupMLLoadSettings(sys::FileSelector& selector) : _selector(&selector) {}
  int do_act() override;

private:
  sys::FileSelector* _selector;
};

class SetupMLSaveSettings : public direzi::MenuListenerInterface, public SetupComponent {
public:
  explicit SetupMLSaveSettings(sys::FileSelector& selector) : _selector(&selector) {}
  int do_act() override;

private:
  sys::FileSelector* _selector;
};

class SetupMLAutoloadSettings : public direzi::MenuListenerInterface, public SetupComponent {
public:
  // Longest path shown whole in the label, in characters; longer ones keep their end.
  static constexpr long MAX_PATH_LEN = 63;

  int do_act() override;
  void update();
  SettingAutoload* use_autoload() const;
};

class SetupMLCompatibleMouse : public direzi::MenuListenerInterface, public SetupComponent {
public:
  int do_act() override;
  void update();
};

class SetupMLMidiAutoBind : public direzi::MenuListenerInterface, public SetupComponent {
public:
  int do_act() override;
};

class SetupMLMidiUnBind : public direzi::MenuListenerInterface, public SetupComponent {
public:
  int do_act() override;
};

class SetupMLMidiDevice : public direzi::MenuListenerInterface, public SetupComponent {
public:
  enum Type { Type_NONE = -1, Type_IN = 0, Type_OUT = 1 };

  int do_act() override;
  void set_device(Type type, int index) {
    _type = type;
    _index = index;
  }
  Type get_type() const { return _type; }
  int get_index() const { return _index; }

private:
  Type _type = Type_NONE;
  int _index = -1;
};

class SetupMLMidiNrpnComp : public direzi::MenuListenerInterface, public SetupComponent {
public:
  int do_act() override;
  void update();
};

// "\n\nCode <code>" after a failing operation's message.
std::string setup_error_code_text(int code);

}  // namespace rezi

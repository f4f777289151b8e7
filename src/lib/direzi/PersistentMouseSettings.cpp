/*
 * Keeps one mouse-dragging choice in memory, backed by a key list that is opened afresh for each
 * read and write. The cached value is -1 until something is read or set; a read then leaves 0 or 1
 * there, falling back to endless when the stored text cannot be used. Failures of the store end in
 * the log or the fallback, not in an exception to the caller.
 */
#include "direzi/PersistentMouseSettings.h"

#include "sys/sys_mac/PersistentKeyList.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

#include <cerrno>
#include <cstdlib>
#include <exception>

namespace direzi {

PersistentMouseSettings PersistentMouseSettings::_instance;

namespace {

void log_error(const char* text, const char* fnc_0, int line) {
  zolt::zdbg::LogMgr::use_instance().write(zolt::zdbg::Debugger::Level_ERROR, text, __FILE__ ", " __DATE__, fnc_0,
                                           line);
}

// Exactly one integer in the text, 0 or 1.
bool parse_behaviour(const std::string& text, int& behaviour) {
  // Accepts blanks around the number, since strtol skips those in front and the loop below those
  // behind: "1\n" gives 1, while "1x", "2" and "" are refused and leave behaviour untouched.
  if (text.empty()) {
    return false;
  }
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good value.
  errno = 0;
  char* end_ptr = nullptr;
  const long val = std::strtol(text.c_str(), &end_ptr, 10);
  if (errno != 0 || end_ptr == text.c_str()) {
    return false;
  }
  while (*end_ptr == ' ' || *end_ptr == '\t' || *end_ptr == '\n' || *end_ptr == '\r') {
    ++end_ptr;
  }
  if (*end_ptr != '\0' || val < 0 || val > 1) {
    return false;
  }
  behaviour = int(val);
  return true;
}

}  // namespace

PersistentMouseSettings& PersistentMouseSettings::get_instance() { return _instance; }

PersistentMouseSettings::MouseBehaviour PersistentMouseSettings::get_mouse_behaviour() {
  if (_mouse_behaviour == -1) {
    fetch_mouse_behavior();
  }
  return MouseBehaviour(_mouse_behaviour);
}

PersistentMouseSettings::MouseBehaviour PersistentMouseSettings::update_mouse_behaviour() {
  fetch_mouse_behavior();
  return MouseBehaviour(_mouse_behaviour);
}

void PersistentMouseSettings::fetch_mouse_behavior() {
  bool ok = false;
  int behaviour = 0;
  try {
    sys::PersistentKeyList keys(_base_path, false);
    std::string text;
    ok = keys.get_key(MOUSE_BEHAVIOUR_KEY_0, text) >= 0 && parse_behaviour(text, behaviour);
  } catch (...) {
    ok = false;
  }
  if (ok) {
    _mouse_behaviour = behaviour;
  } else {
    // Goes through the setter so that the fallback also replaces the unusable stored value; the
    // cache is then no longer -1, and later calls do not read again.
    set_mouse_behaviour(MouseBehaviour_ENDLESS);
  }
}

void PersistentMouseSettings::set_mouse_behaviour(MouseBehaviour behaviour) {
  // Memory is updated before the write, so the choice holds for this session even if storing it
  // fails.
  _mouse_behaviour = behaviour;
  int status = -1;
  try {
    sys::PersistentKeyList keys(_base_path, false);
    status = keys.set_key(MOUSE_BEHAVIOUR_KEY_0, std::to_string(int(behaviour)));
  } catch (const std::exception&) {
    status = -1;
  } catch (...) {
    status = -1;
  }
  if (status < 0) {
    char buf[1024];
    zolt::txt::out::PrintNa pr(buf, sizeof(buf) - 1);
    pr.print("Cannot write the mouse setting \"%1%\" under \"%2%\" (status %3%).")
        .arg(MOUSE_BEHAVIOUR_KEY_0)
        .arg(_base_path.c_str())
        .arg(status);
    log_error(buf, __PRETTY_FUNCTION__, __LINE__);
  }
}

}  // namespace direzi

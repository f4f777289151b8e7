#pragma once
// Sets an environment variable for a scope and puts back what was there before (or its absence).

#include <cstdlib>
#include <string>

namespace zolt::test {

class ScopedEnv {
public:
  // after_change, when given, runs after the variable is set and after it is put back (for
  // example tzset, so that the C library reads TZ again).
  ScopedEnv(const char* name, const char* value, void (*after_change)() = nullptr)
      : _name(name), _after_change(after_change) {
    const char* old = std::getenv(name);
    _had = old != nullptr;
    if (_had) {
      _old = old;
    }
    setenv(name, value, 1);
    if (_after_change != nullptr) {
      _after_change();
    }
  }
  ~ScopedEnv() {
    if (_had) {
      setenv(_name.c_str(), _old.c_str(), 1);
    } else {
      unsetenv(_name.c_str());
    }
    if (_after_change != nullptr) {
      _after_change();
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string _name;
  void (*_after_change)();
  bool _had = false;
  std::string _old;
};

}  // namespace zolt::test

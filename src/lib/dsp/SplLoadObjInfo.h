#pragma once
// A sample load request: key, file path and channel to load.

#include "basic/BkgLoadObjInfoInterface.h"

#include <cstdint>

namespace dsp {

class SplLoadObjInfo : public basic::BkgLoadObjInfoInterface {
public:
  static constexpr long PATH_LEN = 1024;

  SplLoadObjInfo() = default;

  // The path is cut to PATH_LEN - 1 characters and always terminated.
  void set_info(long key, const char* pathname_0, int chn_info);
  const char* get_pathname() const { return _pathname; }
  int get_chn_info() const { return _chn_info; }

protected:
  long do_get_key() const override { return long(_key); }

private:
  std::int64_t _key = 0;
  char _pathname[PATH_LEN] = {};
  int _chn_info = -1;
};

}  // namespace dsp

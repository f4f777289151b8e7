#pragma once

#include <cstdio>
#include <string>

namespace zolt::sys {

class FileImpl {
public:
  std::string _path;
  FILE* _stream_ptr = nullptr;
  long _flags = 0;
};

}  // namespace zolt::sys

#include "zolt/util/BinaryStreamInput.h"

#include "zolt/util/ByteOrder.h"

#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

#include <cstring>

namespace zolt::util {

namespace {

void log_failure(const char* place_0, const char* function_0, long long line) {
  if (place_0 == nullptr) {
    return;
  }
  char buf[1024];
  txt::out::PrintNa pr(buf, sizeof(buf) - 1);
  pr.print("%1%").arg(place_0);
  zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, function_0, line);
}

}  // namespace

#define ZOLT_BSI_FAIL(place) (log_failure((place), __PRETTY_FUNCTION__, __LINE__), ERR_END_OF_STREAM)

BinaryStreamInput::BinaryStreamInput(const std::uint8_t* data_ptr, std::uint64_t len)
: _data_ptr(data_ptr), _len(data_ptr == nullptr ? 0 : len) {}

BinaryStreamInput::BinaryStreamInput(const std::vector<std::uint8_t>& data)
: _data_ptr(data.empty() ? nullptr : data.data()), _len(data.size()) {}

BinaryStreamInput::BinaryStreamInput(const BinaryStreamInput& other)
: _data_ptr(other._data_ptr), _len(other._len), _pos(0) {}

BinaryStreamInput& BinaryStreamInput::operator=(const BinaryStreamInput& other) {
  _data_ptr = other._data_ptr;
  _len = other._len;
  _pos = 0;
  return *this;
}

const std::uint8_t* BinaryStreamInput::data() const { return _data_ptr == nullptr ? nullptr : _data_ptr + _pos; }

std::uint64_t BinaryStreamInput::size() const { return _data_ptr == nullptr ? 0 : _len - _pos; }

bool BinaryStreamInput::empty() const { return size() == 0; }

std::uint64_t BinaryStreamInput::tell() const { return _pos; }

int BinaryStreamInput::seek_beg(std::uint64_t pos, const char* place_0) {
  if (pos > _len) {
    _pos = _len;
    return ZOLT_BSI_FAIL(place_0);
  }
  _pos = pos;
  return 0;
}

int BinaryStreamInput::seek_end(std::uint64_t offset, const char* place_0) {
  if (offset > _len) {
    _pos = 0;
    return ZOLT_BSI_FAIL(place_0);
  }
  _pos = _len - offset;
  return 0;
}

int BinaryStreamInput::advance(std::int64_t dist, const char* place_0) {
  if (dist > 0) {
    if (std::uint64_t(dist) > _len - _pos) {
      _pos = _len;
      return ZOLT_BSI_FAIL(place_0);
    }
    _pos += std::uint64_t(dist);
  } else if (dist < 0) {
    // Negating through unsigned arithmetic keeps INT64_MIN defined.
    const std::uint64_t back = 0 - std::uint64_t(dist);
    if (back > _pos) {
      _pos = 0;
      return ZOLT_BSI_FAIL(place_0);
    }
    _pos -= back;
  }
  return 0;
}

int BinaryStreamInput::read_1(std::uint8_t& val, const char* place_0) {
  if (_len - _pos < 1) {
    return ZOLT_BSI_FAIL(place_0);
  }
  val = _data_ptr[_pos];
  _pos += 1;
  return 0;
}

int BinaryStreamInput::read_2(std::uint16_t& val, const char* place_0) {
  if (_len - _pos < 2) {
    return ZOLT_BSI_FAIL(place_0);
  }
  val = be::read_u16(_data_ptr + _pos);
  _pos += 2;
  return 0;
}

int BinaryStreamInput::read_4(std::uint32_t& val, const char* place_0) {
  if (_len - _pos < 4) {
    return ZOLT_BSI_FAIL(place_0);
  }
  val = be::read_u32(_data_ptr + _pos);
  _pos += 4;
  return 0;
}

int BinaryStreamInput::read_8(std::uint64_t& val, const char* place_0) {
  std::uint32_t hi = 0;
  std::uint32_t lo = 0;
  int ret = read_4(hi, place_0);
  if (ret == 0) {
    ret = read_4(lo, place_0);
    if (ret == 0) {
      val = (std::uint64_t(hi) << 32) | lo;
    }
  }
  return ret;
}

int BinaryStreamInput::read(bool& val, const char* place_0) {
  std::uint8_t b = 0;
  const int ret = read_1(b, place_0);
  if (ret == 0) {
    val = (b != 0);
  }
  return ret;
}

int BinaryStreamInput::read(std::uint8_t& val, const char* place_0) { return read_1(val, place_0); }

int BinaryStreamInput::read(std::int8_t& val, const char* place_0) {
  std::uint8_t b = 0;
  const int ret = read_1(b, place_0);
  if (ret == 0) {
    val = std::int8_t(b);
  }
  return ret;
}

int BinaryStreamInput::read(std::uint16_t& val, const char* place_0) { return read_2(val, place_0); }

int BinaryStreamInput::read(std::int16_t& val, const char* place_0) {
  std::uint16_t v = 0;
  const int ret = read_2(v, place_0);
  if (ret == 0) {
    val = std::int16_t(v);
  }
  return ret;
}

int BinaryStreamInput::read(std::uint32_t& val, const char* place_0) { return read_4(val, place_0); }

int BinaryStreamInput::read(std::int32_t& val, const char* place_0) {
  std::uint32_t v = 0;
  const int ret = read_4(v, place_0);
  if (ret == 0) {
    val = std::int32_t(v);
  }
  return ret;
}

int BinaryStreamInput::read(std::uint64_t& val, const char* place_0) { return read_8(val, place_0); }

int BinaryStreamInput::read(std::int64_t& val, const char* place_0) {
  std::uint64_t v = 0;
  const int ret = read_8(v, place_0);
  if (ret == 0) {
    val = std::int64_t(v);
  }
  return ret;
}

int BinaryStreamInput::read(float& val, const char* place_0) {
  std::uint32_t v = 0;
  const int ret = read_4(v, place_0);
  if (ret == 0) {
    std::memcpy(&val, &v, sizeof(val));
  }
  return ret;
}

int BinaryStreamInput::read(double& val, const char* place_0) {
  std::uint64_t v = 0;
  const int ret = read_8(v, place_0);
  if (ret == 0) {
    std::memcpy(&val, &v, sizeof(val));
  }
  return ret;
}

int BinaryStreamInput::read(void*& val, const char* place_0) {
  std::uint64_t v = 0;
  const int ret = read_8(v, place_0);
  if (ret == 0) {
    val = reinterpret_cast<void*>(std::uintptr_t(v));
  }
  return ret;
}

int BinaryStreamInput::read(const void*& val, const char* place_0) {
  std::uint64_t v = 0;
  const int ret = read_8(v, place_0);
  if (ret == 0) {
    val = reinterpret_cast<const void*>(std::uintptr_t(v));
  }
  return ret;
}

int BinaryStreamInput::read(std::string& val, const char* place_0) {
  std::uint32_t len = 0;
  const int ret = read_4(len, place_0);
  if (ret != 0) {
    return ret;
  }
  if (len > _len - _pos) {
    return ZOLT_BSI_FAIL(place_0);
  }
  val.assign(reinterpret_cast<const char*>(_data_ptr + _pos), len);
  _pos += len;
  return 0;
}

int BinaryStreamInput::read(const std::uint8_t*& ptr, std::uint64_t len, const char* place_0) {
  if (len > _len - _pos) {
    ptr = nullptr;
    return ZOLT_BSI_FAIL(place_0);
  }
  ptr = _data_ptr + _pos;
  _pos += len;
  return 0;
}

}  // namespace zolt::util

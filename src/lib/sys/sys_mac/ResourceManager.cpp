#include "sys/sys_mac/ResourceManager.h"

#include "sys/sys_mac/FileOp.h"
#include "sys/sys_mac/VarMac.h"

#include "basic/fnc.h"
#include "platform/carbon/Resources.h"

#include "zolt/util/ByteOrder.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

const ResType RSRC_TYPE = 0x52535243;  // 'RSRC'

namespace be = zolt::util::be;
namespace le = zolt::util::le;

void reverse4(unsigned char* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

// Reads a whole file; false when it cannot be opened.
enum class ReadResult { OK, CANNOT_OPEN, NO_LENGTH, READ_FAILED };

void throw_on_failure(ReadResult res, const std::string& path) {
  switch (res) {
    case ReadResult::OK: return;
    case ReadResult::CANNOT_OPEN: throw std::runtime_error("Can't find file " + path);
    case ReadResult::NO_LENGTH: throw std::runtime_error("ftell failed.");
    case ReadResult::READ_FAILED: throw std::runtime_error("Can't read file " + path);
  }
}

// Reads the rest of an open file from its start into data; the file stays open.
ReadResult read_open_file(ResourceManager::ByteArray& data, std::FILE* f) {
  long len = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    len = std::ftell(f);
  }
  if (len < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    return ReadResult::NO_LENGTH;
  }
  ResourceManager::ByteArray buf(static_cast<std::size_t>(len));
  const std::size_t got = len > 0 ? std::fread(buf.data(), 1, buf.size(), f) : 0;
  if (got != buf.size()) {
    return ReadResult::READ_FAILED;
  }
  data.swap(buf);
  return ReadResult::OK;
}

ReadResult read_whole_file(ResourceManager::ByteArray& data, const std::string& path) {
  const FilePtr f(std::fopen(path.c_str(), "rb"));
  if (f == nullptr) {
    return ReadResult::CANNOT_OPEN;
  }
  return read_open_file(data, f.get());
}

}  // namespace

void ResourceManager::set_resource_method(ResourceMethod method) {
  ZOLT_LOG_INFO("ResourceManager::set_resource_method #%1%", int(method));
  _method = method;
}

std::string ResourceManager::file_extension(const std::string& lc_type) {
  if (lc_type == "apic2") {
    return "apic";
  }
  if (lc_type == "wave") {
    return "wav";
  }
  return lc_type;
}

void ResourceManager::get_resource(const unsigned char*& data_ptr, int64_t& data_len, const std::string& type,
                                   const std::string& name) {
  get_resource_of(VarMac::use_instance().get_plugin_path(), data_ptr, data_len, type, name);
}

void ResourceManager::get_resource_of(const std::string& bundle, const unsigned char*& data_ptr, int64_t& data_len,
                                      const std::string& type, const std::string& name) {
  if (_method == ResourceMethod_ONE_FILE) {
    std::string path;
    const FilePtr f(open_one_file(bundle, type, name, path));
    if (f == nullptr) {
      throw_on_failure(ReadResult::CANNOT_OPEN, path);
    }
    // The open file's identity: a file kept from an earlier read is used while it is unchanged.
    struct stat st {};
    const bool stat_ok = ::fstat(::fileno(f.get()), &st) == 0;
    const std::int64_t mtime_ns = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    auto it = _loaded_files.find(path);
    if (!(stat_ok && it != _loaded_files.end() && it->second.size == std::int64_t(st.st_size) &&
          it->second.mtime_ns == mtime_ns)) {
      ByteArray data;
      throw_on_failure(read_open_file(data, f.get()), path);
      if (it == _loaded_files.end()) {
        it = _loaded_files.emplace(path, LoadedFile{}).first;
      } else {
        _replaced_files.push_back(std::move(it->second.data));
      }
      it->second.data = std::move(data);
      // A file that cannot be told apart from a later version is read again the next time.
      it->second.size = stat_ok ? std::int64_t(st.st_size) : -1;
      it->second.mtime_ns = stat_ok ? mtime_ns : -1;
    }
    data_ptr = it->second.data.data();
    data_len = int64_t(it->second.data.size());
    return;
  }

  auto type_it = _cache.find(type);
  if (type_it == _cache.end()) {
    NameMap name_map;
    load_resource(name_map, type);
    type_it = _cache.emplace(type, std::move(name_map)).first;
  }
  const auto name_it = type_it->second.find(name);
  if (name_it == type_it->second.end()) {
    throw std::runtime_error("Resource not found. Type = " + type + " Name = " + name);
  }
  data_ptr = name_it->second.data();
  data_len = int64_t(name_it->second.size());
}

void ResourceManager::copy_resource(ByteArray& data, const std::string& type, const std::string& name) {
  const std::string bundle = VarMac::use_instance().get_plugin_path();
  if (_method == ResourceMethod_ONE_FILE) {
    std::string path;
    const FilePtr f(open_one_file(bundle, type, name, path));
    if (f == nullptr) {
      throw_on_failure(ReadResult::CANNOT_OPEN, path);
    }
    throw_on_failure(read_open_file(data, f.get()), path);
    return;
  }
  const unsigned char* data_ptr = nullptr;
  int64_t data_len = 0;
  get_resource_of(bundle, data_ptr, data_len, type, name);
  data.assign(data_ptr, data_ptr + data_len);
}

std::array<std::string, 2> ResourceManager::one_file_candidates(const std::string& bundle, const std::string& type,
                                                                 const std::string& name) {
  const std::string lc_type = basic::to_lcase(type);
  const std::string res_dir = bundle + "/Contents/Resources/";
  const std::string file_name = name + "." + file_extension(lc_type);
  return {res_dir + lc_type + "/" + file_name, res_dir + file_name};
}

std::FILE* ResourceManager::open_one_file(const std::string& bundle, const std::string& type, const std::string& name,
                                          std::string& path) {
  const std::array<std::string, 2> candidates = one_file_candidates(bundle, type, name);
  path = candidates[0];
  std::FILE* f = FileOp::open_regular(path);
  if (f == nullptr) {
    path = candidates[1];
    f = std::fopen(path.c_str(), "rb");
  }
  return f;
}

void ResourceManager::get_resource_head(const std::string& bundle, ByteArray& head, std::size_t max_len,
                                        const std::string& type, const std::string& name) {
  if (_method != ResourceMethod_ONE_FILE) {
    const unsigned char* data_ptr = nullptr;
    int64_t data_len = 0;
    get_resource_of(bundle, data_ptr, data_len, type, name);
    head.assign(data_ptr, data_ptr + std::min(std::size_t(data_len), max_len));
    return;
  }
  std::string path;
  const FilePtr f(open_one_file(bundle, type, name, path));
  if (f == nullptr) throw std::runtime_error("Can't find file " + path);
  ByteArray buf(max_len);
  const std::size_t got = max_len > 0 ? std::fread(buf.data(), 1, max_len, f.get()) : 0;
  const bool failed = std::ferror(f.get()) != 0;
  if (failed) throw std::runtime_error("Can't read file " + path);
  buf.resize(got);
  head.swap(buf);
}

bool ResourceManager::has_resource_of(const std::string& bundle, std::size_t min_len, const std::string& type,
                                      const std::string& name) {
  if (_method != ResourceMethod_ONE_FILE) {
    try {
      const unsigned char* data_ptr = nullptr;
      int64_t data_len = 0;
      get_resource_of(bundle, data_ptr, data_len, type, name);
      return data_ptr != nullptr && data_len >= 0 && std::size_t(data_len) >= min_len;
    } catch (const std::exception&) {
      return false;
    }
  }
  // As open_one_file takes them: the type's folder's file, else the one beside the folders.
  for (const std::string& path : one_file_candidates(bundle, type, name)) {
    struct stat st = {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0) {
      return st.st_size >= 0 && std::size_t(st.st_size) >= min_len;
    }
  }
  return false;
}

void ResourceManager::load_resource(NameMap& name_map, const std::string& type) {
  ZOLT_LOG_INFO("ResourceManager::load_resource...");
  ByteArray data;
  if (_method == ResourceMethod_RSRC_FORK) {
    read_resource(data, type);
  } else if (_method == ResourceMethod_BUNDLE_FILE) {
    read_bundle_file(data, type);
  } else {
    throw std::runtime_error("Unexpected resource method");
  }
  NameMap result;
  const std::size_t len = data.size();
  std::size_t pos = 0;
  while (pos != len) {
    const void* nul = std::memchr(data.data() + pos, 0, len - pos);
    if (nul == nullptr) {
      throw std::runtime_error("Unexpected EOR while reading rsrc name. Type = " + type);
    }
    const std::size_t name_end = std::size_t(static_cast<const unsigned char*>(nul) - data.data());
    std::string name(reinterpret_cast<const char*>(data.data() + pos), name_end - pos);
    pos = name_end + 1;
    if (len - pos < 4) {
      throw std::runtime_error("Unexpected EOR while reading rsrc size. Type = " + type);
    }
    const uint32_t size = be::read_u32(data.data() + pos);
    pos += 4;
    if (len - pos < size) {
      throw std::runtime_error("Unexpected EOR while reading rsrc data. Type = " + type);
    }
    result[name].assign(data.begin() + long(pos), data.begin() + long(pos + size));
    pos += size;
  }
  name_map.swap(result);
  ZOLT_LOG_INFO("ResourceManager::load_resource OK.");
}

void ResourceManager::read_resource(ByteArray& data, const std::string& type) {
  ZOLT_LOG_INFO("ResourceManager::read_resource...");
  if (type.size() >= 256) {
    throw std::runtime_error("rsrc type name > 255. Type = " + type);
  }
  unsigned char pname[256];
  pname[0] = static_cast<unsigned char>(type.size());
  std::memcpy(pname + 1, type.data(), type.size());
  Handle h = GetNamedResource(RSRC_TYPE, pname);
  if (h == nullptr) {
    throw std::runtime_error("Can't find rsrc 'RSRC' name = " + type);
  }
  const Size size = GetHandleSize(h);
  if (size <= 0) {
    ReleaseResource(h);
    throw std::runtime_error("GetHandleSize failed. Type = " + type);
  }
  HLock(h);
  ByteArray buf(reinterpret_cast<const unsigned char*>(*h), reinterpret_cast<const unsigned char*>(*h) + size);
  HUnlock(h);
  ReleaseResource(h);
  data.swap(buf);
  ZOLT_LOG_INFO("ResourceManager::read_resource OK.");
}

void ResourceManager::read_bundle_file(ByteArray& data, const std::string& type) {
  ZOLT_LOG_INFO("ResourceManager::read_bundle_file...");
  const std::string path = VarMac::use_instance().get_plugin_path() + "/Contents/Resources/" + basic::to_lcase(type);
  switch (read_whole_file(data, path)) {
    case ReadResult::OK: break;
    case ReadResult::CANNOT_OPEN: throw std::runtime_error("Can't find file " + path);
    case ReadResult::NO_LENGTH: throw std::runtime_error("ftell failed. Type = " + type);
    case ReadResult::READ_FAILED: throw std::runtime_error("Can't read file " + path);
  }
  ZOLT_LOG_INFO("ResourceManager::read_bundle_file OK.");
}

bool ResourceManager::apic_little_to_big_endian(ByteArray& picture) {
  const uint64_t size = picture.size();
  if (size < 9 * 4) {
    return false;
  }
  unsigned char* p = picture.data();
  const uint64_t header_size = le::read_u32(p + 4 * 1);
  const uint32_t depth = le::read_u32(p + 4 * 3);
  const uint64_t width = le::read_u32(p + 4 * 4);
  const uint64_t height = le::read_u32(p + 4 * 5);
  const uint64_t colours = le::read_u32(p + 4 * 6);
  const uint64_t pixel_offset = le::read_u32(p + 4 * 7);
  const uint64_t palette_offset = le::read_u32(p + 4 * 8);
  if (header_size > size) {
    return false;
  }
  // 64-bit arithmetic: 32-bit counts times 4 plus a 32-bit offset cannot overflow.
  if (depth == 8 && (palette_offset > size || colours * 4 > size - palette_offset)) {
    return false;
  }
  if (depth == 24 && (width * height > size || pixel_offset > size || width * height * 4 > size - pixel_offset)) {
    return false;
  }

  p[0] = p[1] = p[2] = p[3] = 0;
  for (int w = 1; w < 9; ++w) {
    reverse4(p + 4 * w);
  }
  if (depth == 8) {
    for (uint64_t i = 0; i < colours; ++i) {
      reverse4(p + palette_offset + 4 * i);
    }
  } else if (depth == 24) {
    for (uint64_t i = 0; i < width * height; ++i) {
      reverse4(p + pixel_offset + 4 * i);
    }
  }
  return true;
}

const unsigned char* get_resource(const char* type_0, const char* name_0) {
  int64_t len = 0;
  return get_resource(type_0, name_0, len);
}

const unsigned char* get_resource(const char* type_0, const char* name_0, int64_t& data_len) {
  const unsigned char* data_ptr = nullptr;
  ResourceManager::use_instance().get_resource(data_ptr, data_len, type_0, name_0);
  return data_ptr;
}

void copy_resource(const char* type_0, const char* name_0, ResourceManager::ByteArray& data) {
  ResourceManager::use_instance().copy_resource(data, type_0, name_0);
}

}  // namespace sys

#include "sys/sys_mac/RegistryKeyManager.h"

#include "sys/sys_mac/MacFile.h"
#include "sys/sys_mac/sys_mac_fnc.h"

#include "basic/fnc.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/Gestalt.h"

#include "zolt/util/ByteOrder.h"
#include "zolt/zdbg/Log.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace sys {

const char* const RegistryKeyManager::KEY_FILE_NAME = "#keys_intel_64";

namespace {

FSRef null_ref() {
  FSRef r;
  std::memset(&r, 0, sizeof(r));
  return r;
}

}  // namespace

bool RegistryKeyManager::check_rel_path_name(const std::string& rel_path) {
  for (char c : rel_path) {
    const bool ok = c == ' ' || c == '-' || c == '.' || c == '/' || c == '_' || (c >= '0' && c <= '9') ||
                    (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ok) {
      return false;
    }
  }
  return true;
}

FSRef RegistryKeyManager::get_registry_path() {
  SInt32 version = 0;
  FSVolumeRefNum domain = kUserDomain;
  if (Gestalt(gestaltSystemVersion, &version) == noErr && version <= 0xFFF) {
    domain = kOnSystemDisk;
  }
  FSRef ref;
  OSErr err = FSFindFolder(domain, kPreferencesFolderType, kDontCreateFolder, &ref);
  if (err == fnfErr) {
    // A Linux account may not have its configuration folder yet; the Mac always has one.
    err = FSFindFolder(domain, kPreferencesFolderType, kCreateFolder, &ref);
  }
  if (err != noErr) {
    throw std::runtime_error("sys::RegistryKeyManager::get_registry_path () : Cannot find preferences path.");
  }
  return ref;
}

bool RegistryKeyManager::create_directory(FSRef& dir_ref, const FSRef& parent_ref, const std::string& name) {
  dir_ref = null_ref();
  const HFSUniStr255 uname = sys_mac_fnc::string_to_HFSUniStr255(name);
  OSErr err = FSCreateDirectoryUnicode(&parent_ref, uname.length, uname.unicode, kFSCatInfoNone, nullptr, &dir_ref,
                                       nullptr, nullptr);
  const bool made_flag = (err == noErr);
  if (err == dupFNErr) {
    err = FSMakeFSRefUnicode(&parent_ref, uname.length, uname.unicode, 0, &dir_ref);
    if (err != noErr) {
      ZOLT_LOG_PANIC("RegistryKeyManager::create_directory : FSMakeFSRefUnicode failed with error %1%", int(err));
      dir_ref = null_ref();
      return false;
    }
    const UniChar probe_name[1] = {'d'};
    FSRef probe_ref;
    err = FSCreateFileUnicode(&dir_ref, 1, probe_name, kFSCatInfoNone, nullptr, &probe_ref, nullptr);
    if (err == noErr) {
      err = FSDeleteObject(&probe_ref);
      if (err != noErr) {
        ZOLT_LOG_ERROR("RegistryKeyManager::create_directory : FSDeleteObject dummy_ref failed with error %1%",
                       int(err));
      }
    } else if (err == errFSNotAFolder) {
      ZOLT_LOG_ERROR("RegistryKeyManager::create_directory : %1% is a file, deleting it...", name.c_str());
      err = FSDeleteObject(&dir_ref);
      if (err != noErr) {
        ZOLT_LOG_ERROR("RegistryKeyManager::create_directory : FSDeleteObject ret_val failed with error %1%",
                       int(err));
      }
      err = FSCreateDirectoryUnicode(&parent_ref, uname.length, uname.unicode, kFSCatInfoNone, nullptr, &dir_ref,
                                     nullptr, nullptr);
      if (err != noErr) {
        ZOLT_LOG_ERROR("RegistryKeyManager::create_directory : FSCreateDirectoryUnicode failed with error %1%",
                       int(err));
        dir_ref = null_ref();
        return false;
      }
    } else {
      ZOLT_LOG_ERROR("RegistryKeyManager::create_directory : FSCreateFileUnicode in %1% failed with error %2%",
                     name.c_str(), int(err));
      return true;
    }
  } else if (err != noErr) {
    ZOLT_LOG_PANIC("RegistryKeyManager::create_directory : The directory %1% was not created due to error %2%",
                   name.c_str(), int(err));
    dir_ref = null_ref();
    return false;
  }
  if (made_flag) ZOLT_LOG_INFO("RegistryKeyManager::create_directory : Created directory %1%", name.c_str());
  return true;
}

void RegistryKeyManager::split_path(std::list<std::string>& comp_list, const std::string& rel_path) {
  if (rel_path.empty()) {
    return;
  }
  std::size_t start = 0;
  std::size_t pos = 0;
  while ((pos = rel_path.find('/', start)) != std::string::npos) {
    comp_list.push_back(rel_path.substr(start, pos - start));
    start = pos + 1;
  }
  comp_list.push_back(rel_path.substr(start));
  if (comp_list.back().empty()) {
    comp_list.pop_back();
  }
}

bool RegistryKeyManager::get_parent_key_ref(FSRef& dir_ref, const std::string& rel_path) {
  std::list<std::string> comps;
  split_path(comps, rel_path);
  dir_ref = get_registry_path();
  for (const std::string& comp : comps) {
    FSRef child;
    if (!create_directory(child, dir_ref, comp)) {
      return false;
    }
    dir_ref = child;
  }
  return true;
}

void RegistryKeyManager::read_node_key_map(const FSRef& dir_ref, KeyMap& key_map) {
  MacFile key_file(dir_ref, KEY_FILE_NAME);
  MacFile::Error err = key_file.open(MacFile::OpenMode_READ);
  if (err != MacFile::Err_OK) {
    ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map MacFile::open failed with error %1%.", int(err));
    return;
  }
  unsigned char buf[4];
  err = key_file.read(buf, 4);
  if (err != MacFile::Err_OK) {
    ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map can't read nbr_key, err = %1%.", int(err));
    key_file.close();
    return;
  }
  const uint32_t nbr_keys = zolt::util::le::read_u32(buf);
  bool corrupt = false;
  auto read_string = [&](std::string& str) {
    MacFile::Error e = key_file.read(buf, 4);
    if (e != MacFile::Err_OK) {
      ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map key_file.read failed with err = %1%.", int(e));
      return false;
    }
    const uint32_t len = zolt::util::le::read_u32(buf);
    if (len > MAX_STRING_LEN) {
      return false;
    }
    try {
      str.resize(len);
    } catch (const std::bad_alloc&) {
      ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map key.resize bad_alloc catched");
      return false;
    } catch (...) {
      ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map key.resize exception catched");
      return false;
    }
    if (len > 0) {
      e = key_file.read(str.data(), int64_t(len));
      if (e != MacFile::Err_OK) {
        ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map key_file.read failed with err = %1%.", int(e));
        return false;
      }
    }
    return true;
  };
  for (uint32_t i = 0; i < nbr_keys && !corrupt; ++i) {
    std::string name;
    std::string value;
    if (!read_string(name) || !read_string(value)) {
      corrupt = true;
    } else {
      key_map[name] = value;
    }
  }
  key_file.close();
  if (corrupt) {
    ZOLT_LOG_INFO("RegistryKeyManager::read_node_key_map deleting file...");
    const OSErr del_err = FSDeleteObject(&key_file.get_file_ref());
    if (del_err != noErr) {
      ZOLT_LOG_ERROR("RegistryKeyManager::read_node_key_map FSDeleteObject failed with err = %1%.", int(del_err));
    }
  }
}

bool RegistryKeyManager::write_node_key_map(const FSRef& dir_ref, const KeyMap& key_map) {
  MacFile key_file(dir_ref, KEY_FILE_NAME);
  MacFile::Error err = key_file.open(MacFile::OpenMode_WRITE);
  if (err != MacFile::Err_OK) {
    ZOLT_LOG_ERROR("RegistryKeyManager::write_node_key_map MacFile::open failed with error %1%.", int(err));
    return false;
  }
  unsigned char buf[4];
  zolt::util::le::write_u32(buf, uint32_t(key_map.size()));
  err = key_file.write(buf, 4);
  if (err != MacFile::Err_OK) {
    ZOLT_LOG_ERROR("RegistryKeyManager::write_node_key_map can't write nbr_key, err = %1%.", int(err));
    throw std::runtime_error("sys::RegistryKeyManager::write_node_key_map () : unexpected error while writing nbr_key.");
  }
  auto write_string = [&](const std::string& str) {
    zolt::util::le::write_u32(buf, uint32_t(str.size()));
    MacFile::Error e = key_file.write(buf, 4);
    if (e != MacFile::Err_OK) {
      ZOLT_LOG_ERROR("RegistryKeyManager::write_node_key_map key_file.write failed with err = %1%.", int(e));
      throw std::runtime_error(
          "sys::RegistryKeyManager::write_node_key_map () : unexpected error while writing key_size.");
    }
    e = key_file.write(str.data(), int64_t(str.size()));
    if (e != MacFile::Err_OK) {
      ZOLT_LOG_ERROR("RegistryKeyManager::write_node_key_map key_file.write failed with err = %1%.", int(e));
      throw std::runtime_error("sys::RegistryKeyManager::write_node_key_map () : unexpected error while writing key.");
    }
  };
  for (const auto& entry : key_map) {
    write_string(entry.first);
    write_string(entry.second);
  }
  key_file.close();
  return true;
}

int RegistryKeyManager::set_key(const std::string& rel_path, const std::string& key, const std::string& value) {
  ZOLT_LOG_INFO("RegistryKeyManager::set_key %1% : %2% = %3%.", rel_path.c_str(), key.c_str(), value.c_str());
  FSRef dir_ref;
  if (!get_parent_key_ref(dir_ref, rel_path)) {
    return -1;
  }
  KeyMap key_map;
  read_node_key_map(dir_ref, key_map);
  key_map[basic::to_lcase(key)] = value;
  if (!write_node_key_map(dir_ref, key_map)) {
    return -1;  // the value is not stored: say so
  }
  return 0;
}

int RegistryKeyManager::get_key(const std::string& rel_path, const std::string& key, std::string& value) {
  if (!check_rel_path_name(rel_path)) {
    throw std::runtime_error("sys::RegistryKeyManager::get_key () : rel_path is invalid.");
  }
  FSRef dir_ref;
  KeyMap key_map;
  if (get_parent_key_ref(dir_ref, rel_path)) {
    read_node_key_map(dir_ref, key_map);
  }
  const auto it = key_map.find(basic::to_lcase(key));
  if (it == key_map.end()) {
    ZOLT_LOG_WARNING("RegistryKeyManager::get_key key name not found [%1% | %2% | %3%].", rel_path.c_str(),
                     key.c_str(), value.c_str());
    return -1;
  }
  value = it->second;
  ZOLT_LOG_INFO("RegistryKeyManager::get_key %1% : %2% = '%3%'.", rel_path.c_str(), key.c_str(), value.c_str());
  return 0;
}

}  // namespace sys

#include "zolt/sys/macho/FileRefImpl.h"

#include "zolt/sys/UtcTime.h"
#include "zolt/sys/macho/CatalogFnc.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Aliases.h"

#include <cstring>
#include <stdexcept>

namespace zolt::sys {

FileRefImpl::FileRefImpl(const FSRef& fs_ref) : _fs_ref(fs_ref) {}

FileRefImpl::~FileRefImpl() { delete _info_ptr; }

FileRefImpl* FileRefImpl::clone() const { return new FileRefImpl(_fs_ref); }

const FSRef& FileRefImpl::get_fs_ref() const { return _fs_ref; }

void FileRefImpl::update() const {
  if (!_stale_flag) {
    return;
  }
  FSCatalogInfo info;
  std::memset(&info, 0, sizeof(info));
  HFSUniStr255 name;
  name.length = 0;
  const OSErr err = FSGetCatalogInfo(&_fs_ref, kFSCatInfoNodeFlags | kFSCatInfoCreateDate | kFSCatInfoContentMod |
                                                   kFSCatInfoFinderInfo | kFSCatInfoDataSizes,
                                     &info, &name, nullptr, nullptr);
  util::FileDescriptor* new_ptr = nullptr;
  if (err != noErr) {
    ZOLT_LOG_ERROR("FSGetCatalogInfo failed with error %1%", static_cast<int>(err));
    new_ptr = new util::FileDescriptor(std::string(), UtcTime(), UtcTime(), 0, 0);
  } else {
    FileInfo finder;
    std::memcpy(&finder, info.finderInfo, sizeof(finder));
    const std::string name_utf8 = CatalogFnc::get_utf8_name(name);
    const bool read_only_flag = (info.nodeFlags & kFSNodeLockedMask) != 0;
    const bool directory_flag =
        (info.nodeFlags & kFSNodeIsDirectoryMask) != 0 && (finder.finderFlags & kHasBundle) == 0;
    const bool hidden_flag = (!name_utf8.empty() && name_utf8[0] == '.') || (finder.finderFlags & kIsInvisible) != 0;
    UtcTime creation_date;
    UtcTime modification_date;
    CatalogFnc::get_dates(creation_date, modification_date, info);
    new_ptr = new util::FileDescriptor(name_utf8, creation_date, modification_date,
                                       static_cast<int64_t>(info.dataLogicalSize),
                                       util::FileDescriptor::make_flags(directory_flag, read_only_flag, hidden_flag, false));
  }
  delete _info_ptr;
  _info_ptr = new_ptr;
  _stale_flag = false;
}

void FileRefImpl::update_info() const {
  _stale_flag = true;
  update();
}

const util::FileDescriptor& FileRefImpl::get_info() const {
  update();
  return *_info_ptr;
}

std::string FileRefImpl::get_name() const { return get_info().get_name(); }

bool FileRefImpl::is_read_only() const { return get_info().is_read_only(); }

bool FileRefImpl::is_hidden() const { return get_info().is_hidden(); }

bool FileRefImpl::is_directory() const { return get_info().is_directory(); }

void FileRefImpl::save(std::vector<archi::UByte>& data) const {
  OSErr err = noErr;
  const bool made = make_saved_form(data, err);
  if (err != noErr) {
    ZOLT_LOG_ERROR("FSNewAlias failed with error %1% : no alias record made", static_cast<int>(err));
  }
  if (!made) {
    ZOLT_LOG_ERROR("FSNewAlias returned no alias record");
  }
}

bool FileRefImpl::make_saved_form(std::vector<archi::UByte>& data, OSErr& err) const {
  AliasHandle alias = nullptr;
  err = FSNewAlias(nullptr, &_fs_ref, &alias);
  if (alias == nullptr) {
    data.clear();
    return false;
  }
  const Size size = GetAliasSize(alias);
  data.resize(static_cast<size_t>(size));
  if (size > 0) {
    std::memcpy(data.data(), *alias, static_cast<size_t>(size));
  }
  DisposeHandle(reinterpret_cast<Handle>(alias));
  return true;
}

std::string FileRefImpl::to_fopen() const {
  UInt8 buf[4096];
  if (FSRefMakePath(&_fs_ref, buf, sizeof(buf)) != noErr) {
    throw std::runtime_error("zolt::sys::FileRefImpl::conv_to_fopen : FSRefMakePath failed");
  }
  buf[sizeof(buf) - 1] = 0;
  return std::string(reinterpret_cast<const char*>(buf));
}

}  // namespace zolt::sys

#include "zolt/sys/macho/DirectoryListerImpl.h"

#include "zolt/sys/UtcTime.h"
#include "zolt/sys/macho/CatalogFnc.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Files.h"

#include <cstring>

namespace zolt::sys {

DirectoryListerImpl::DirectoryListerImpl(const std::string& path, std::vector<util::FileDescriptor>& file_arr)
    : _path(path), _file_arr(file_arr) {}

void DirectoryListerImpl::collect_files() {
  std::string path = _path;
  // One trailing "/" goes, but the root folder keeps its only one.
  if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  ZOLT_LOG_INFO("DirectoryListerImpl::collect_files for '%1%'", path.c_str());

  FSRef folder_ref;
  Boolean directory_flag = false;
  const OSStatus make_err = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &folder_ref, &directory_flag);
  if (make_err == fnfErr) {
    ZOLT_LOG_ERROR("DirectoryListerImpl::collect_files '%1%' does not exist", path.c_str());
    return;
  }
  if (make_err != noErr) {
    ZOLT_LOG_ERROR("DirectoryListerImpl::collect_files Error %1% in FSPathMakeRef", static_cast<int>(make_err));
    return;
  }
  if (!directory_flag) {
    ZOLT_LOG_ERROR("DirectoryListerImpl::collect_files directory_flag is false");
    return;
  }

  FSIterator iterator = nullptr;
  OSErr err = FSOpenIterator(&folder_ref, kFSIterateFlat, &iterator);
  if (err != noErr) {
    ZOLT_LOG_ERROR("DirectoryListerImpl::collect_files FSOpenIterator failed with error %1%", static_cast<int>(err));
    return;
  }
  for (;;) {
    ItemCount nbr_found = 0;
    FSCatalogInfo info;
    std::memset(&info, 0, sizeof(info));
    FSRef entry_ref;
    HFSUniStr255 name;
    name.length = 0;
    err = FSGetCatalogInfoBulk(iterator, 1, &nbr_found, nullptr, kFSCatInfoGettableInfo, &info, &entry_ref, nullptr,
                               &name);
    if (err != noErr) {
      break;  // errFSNoMoreItems at the end; any other status keeps what was read
    }
    if (nbr_found == 0) {
      break;
    }
    FileInfo finder;
    std::memcpy(&finder, info.finderInfo, sizeof(finder));
    const bool dir_flag = (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
    const bool read_only_flag = (info.nodeFlags & kFSNodeLockedMask) != 0;
    const bool hidden_flag = (finder.finderFlags & kIsInvisible) != 0;
    UtcTime creation_date;
    UtcTime modification_date;
    CatalogFnc::get_dates(creation_date, modification_date, info);
    const std::string name_utf8 = CatalogFnc::get_utf8_name(name);
    ZOLT_LOG_INFO("   %1%", name_utf8.c_str());
    _file_arr.emplace_back(name_utf8, creation_date, modification_date,
                           dir_flag ? 0 : static_cast<int64_t>(info.dataLogicalSize),
                           util::FileDescriptor::make_flags(dir_flag, read_only_flag, hidden_flag, false));
  }
  err = FSCloseIterator(iterator);
  if (err != noErr) {
    ZOLT_LOG_ERROR("DirectoryListerImpl::collect_files FSCloseIterator failed with error %1%", static_cast<int>(err));
  }
}

}  // namespace zolt::sys

#include "platform/carbon/Processes.h"

#include "platform/carbon/FilesInternal.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The bundle folder of an executable at Bundle/Contents/MacOS/name, else the executable.
std::string application_of(const std::string& exe) {
  const std::string marker = "/Contents/MacOS/";
  size_t pos = exe.rfind(marker);
  if (pos != std::string::npos && pos > 0 && exe.find('/', pos + marker.size()) == std::string::npos) {
    return exe.substr(0, pos);
  }
  return exe;
}

std::string pascal_name(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

extern "C" {

OSErr GetCurrentProcess(ProcessSerialNumber* PSN) {
  if (PSN == nullptr) {
    return paramErr;
  }
  PSN->highLongOfPSN = 0;
  PSN->lowLongOfPSN = kCurrentProcess;
  return noErr;
}

OSErr SetFrontProcess(const ProcessSerialNumber* PSN) {
  if (PSN == nullptr) {
    return paramErr;
  }
  if (PSN->highLongOfPSN == 0 && PSN->lowLongOfPSN == kCurrentProcess) {
    return noErr;
  }
  return procNotFound;
}

OSErr GetProcessInformation(const ProcessSerialNumber* PSN, ProcessInfoRec* info) {
  if (PSN == nullptr || info == nullptr) {
    return paramErr;
  }
  if (PSN->highLongOfPSN != 0 || PSN->lowLongOfPSN != kCurrentProcess) {
    return procNotFound;
  }
  if (info->processInfoLength != sizeof(ProcessInfoRec)) {
    return paramErr;
  }
  char exe[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (n <= 0) {
    return procNotFound;
  }
  exe[n] = '\0';
  const std::string app = application_of(exe);
  if (info->processAppRef != nullptr) {
    OSErr err = platform_carbon::fsref_from_path(app, info->processAppRef);
    if (err != noErr) {
      return err;
    }
  }
  if (info->processName != nullptr) {
    std::string name = pascal_name(app);
    size_t len = name.size() > 31 ? 31 : name.size();
    info->processName[0] = static_cast<unsigned char>(len);
    std::memcpy(info->processName + 1, name.data(), len);
  }
  info->processNumber = *PSN;
  info->processType = 0x4150504C;       // 'APPL'
  info->processSignature = 0x3F3F3F3F;  // '????'
  info->processMode = 0;
  info->processLocation = nullptr;
  info->processSize = 0;
  info->processFreeMem = 0;
  info->processLauncher.highLongOfPSN = 0;
  info->processLauncher.lowLongOfPSN = kNoProcess;
  info->processLaunchDate = 0;
  info->processActiveTime = 0;
  return noErr;
}

}  // extern "C"

#include "rezi/PluginEnv.h"

#include <dlfcn.h>

#include "platform/carbon/Folders.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "rezi/PluginInfo.h"
#include "rezi/SharedPresetDir.h"
#include "sys/sys_mac/VarMac.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/FileRefOp.h"
#include "zolt/sys/TimerFine.h"
#include "zolt/util/LogMgr.h"
#include "zolt/util/SingletonBase.h"
#include "zolt/zdbg/Log.h"
#include "zolt/zdbg/LogMgr.h"

namespace rezi {

void PluginEnv::open_log(const char* form) {
  const PluginInfo& info = PluginInfo::use_instance();
  // The Logs folder exists on the platform; here it is made when missing.
  FSRef logs_ref;
  FSFindFolder(kUserDomain, kLogsFolderType, kCreateFolder, &logs_ref);
  std::string path;
  zolt::sys::FileRefSPtr log_dir = zolt::sys::FileRefFactory::get_user_log();
  if (log_dir.get() != nullptr) path = log_dir->to_utf8_path();
  path += "/Zolt Werks " + info.plugin_name() + " " + form + ".log.txt";
  zolt::util::SingletonBase<zolt::sys::TimerFine>::use_instance();
  zolt::util::LogMgr& file_log = zolt::util::LogMgr::use_instance();
  if (file_log.get_filename() != path) file_log.open_file(path);
  zolt::zdbg::LogMgr::create_as_util(zolt::zdbg::LogMgr::Config());
  zolt::zdbg::LogMgr::use_instance();
}

// The bundle holding this code: the folder three levels above the shared object
// (<bundle>/Contents/MacOS/<binary>); empty when the code is not in a bundle's binary.
static std::string own_bundle_path() {
  Dl_info dl{};
  if (::dladdr(reinterpret_cast<const void*>(&own_bundle_path), &dl) == 0 || dl.dli_fname == nullptr) return "";
  std::string p = dl.dli_fname;
  for (const char* part : {"", "MacOS", "Contents"}) {
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos || (part[0] != 0 && p.compare(slash + 1, std::string::npos, part) != 0)) return "";
    p.resize(slash);
  }
  return p;
}

// Whether the bundle at that folder carries that identifier (a copy of the bundle renamed
// inside is not the bundle of its identifier, and finds nothing).
static bool bundle_has_id(const std::string& path, const std::string& id) {
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
                                                         CFIndex(path.size()), true);
  if (url == nullptr) return false;
  CFBundleRef bundle = CFBundleCreate(nullptr, url);
  CFRelease(url);
  if (bundle == nullptr) return false;
  char text[512];
  const CFStringRef found = CFBundleGetIdentifier(bundle);
  const bool same = found != nullptr && CFStringGetCString(found, text, CFIndex(sizeof(text)), kCFStringEncodingISOLatin1) &&
                    id == text;
  CFRelease(bundle);
  return same;
}

bool PluginEnv::set_plugin_paths(const char* id_suffix, const char* shared_msg) {
  const PluginInfo& info = PluginInfo::use_instance();
  const std::string bundle_id = "com.Zolt Werks." + info.plugin_name() + id_suffix;
  zolt::sys::FileRefSPtr bundle_ref;
  zolt::sys::FileRefSPtr parent_ref;
  // The bundle of this code first: both editions of a product carry one identifier, and a host
  // may load them side by side, so that the identifier names the first one loaded.
  if (const std::string own = own_bundle_path(); !own.empty() && bundle_has_id(own, bundle_id)) {
    bundle_ref = zolt::sys::FileRefFactory::from_utf8_path(own);
  }
  // Mac Roman text: ASCII, else Latin 1, as the Core Foundation stand-in has no Mac Roman table.
  CFStringRef id_str = bundle_ref.get() != nullptr ? nullptr
                                                   : CFStringCreateWithCString(nullptr, bundle_id.c_str(), kCFStringEncodingASCII);
  if (id_str == nullptr && bundle_ref.get() == nullptr) {
    id_str = CFStringCreateWithCString(nullptr, bundle_id.c_str(), kCFStringEncodingISOLatin1);
  }
  CFBundleRef bundle = id_str != nullptr ? CFBundleGetBundleWithIdentifier(id_str) : nullptr;
  if (id_str != nullptr) CFRelease(id_str);
  if (bundle_ref.get() != nullptr) {
    parent_ref = zolt::sys::FileRefOp::up(bundle_ref);
  } else if (bundle != nullptr) {
    CFURLRef url = CFBundleCopyBundleURL(bundle);
    if (url != nullptr) {
      bundle_ref = zolt::sys::FileRefFactory::from_url_ref(url);
      CFRelease(url);
    }
    if (bundle_ref.get() != nullptr) parent_ref = zolt::sys::FileRefOp::up(bundle_ref);
  }
  if (bundle_ref.get() == nullptr || parent_ref.get() == nullptr) {
    ZOLT_LOG_PANIC("Bundle path search failed !");
    return false;
  }
  const std::string plugin_path = bundle_ref->to_utf8_path();
  std::string plugin_dir = parent_ref->to_utf8_path();
  if (info.is_preset_shared()) {
    ZOLT_LOG_INFO(shared_msg);
    // Assigned from the text, as the literal was before: the object then instantiates no string
    // member that a link without the product binding would take from it.
    plugin_dir = get_shared_preset_dir().c_str();
  }
  sys::VarMac::use_instance().set_plugin_path(plugin_path);
  sys::VarMac::use_instance().set_plugin_dir(plugin_dir);
  ZOLT_LOG_INFO("Plugin path = %1%", plugin_path.c_str());
  ZOLT_LOG_INFO("Plugin dir = %1%", plugin_dir.c_str());
  return true;
}

}  // namespace rezi

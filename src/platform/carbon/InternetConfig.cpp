#include "platform/carbon/InternetConfig.h"

#include "platform/carbon/MacErrors.h"

#include <cctype>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

struct OpaqueICInstance {
  OSType signature;
};

namespace {

std::mutex g_mutex;
std::string g_opener = "xdg-open";
// Openers started and not yet reaped. They are reaped, without waiting, at the next start or
// stop, so a plug-in keeps no thread of its own for them.
std::vector<pid_t> g_children;

void reap_children() {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (std::size_t i = 0; i < g_children.size();) {
    int status = 0;
    const pid_t r = ::waitpid(g_children[i], &status, WNOHANG);
    if (r == g_children[i] || (r < 0 && errno == ECHILD)) {
      g_children.erase(g_children.begin() + long(i));
    } else {
      ++i;
    }
  }
}

bool is_url(const std::string& url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return false;
  }
  std::size_t i = 1;
  while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' || url[i] == '-' ||
                            url[i] == '.')) {
    ++i;
  }
  if (i >= url.size() || url[i] != ':') {
    return false;
  }
  return url.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

extern "C" {

OSStatus ICStart(ICInstance* inst, OSType signature) {
  if (inst == nullptr) {
    return paramErr;
  }
  reap_children();
  *inst = new OpaqueICInstance{signature};
  return noErr;
}

OSStatus ICStop(ICInstance inst) {
  if (inst == nullptr) {
    return paramErr;
  }
  delete inst;
  reap_children();
  return noErr;
}

OSStatus ICLaunchURL(ICInstance inst, ConstStr255Param /*hint*/, const void* data, long len, long* selStart,
                     long* selEnd) {
  if (inst == nullptr || data == nullptr || selStart == nullptr || selEnd == nullptr || len < 0) {
    return paramErr;
  }
  const long start = *selStart;
  const long end = *selEnd;
  if (start < 0 || end < start || end > len) {
    return paramErr;
  }
  const std::string url(static_cast<const char*>(data) + start, std::size_t(end - start));
  if (!is_url(url)) {
    return icNoURLErr;
  }
  std::string opener;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    opener = g_opener;
  }
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return icConfigInappropriateErr;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  g_children.push_back(pid);
  return noErr;
}

void zolt_ic_set_opener(const char* program) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_opener = (program != nullptr && *program != '\0') ? program : "xdg-open";
}

}  // extern "C"

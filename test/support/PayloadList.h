#pragma once
// The installer's list of its payload, payload.js, as the build writes it
// (cmake/ZoltInstallerPayload.cmake): a line opening each pack, a line for each of its files.
//
//   { pack: 'Name.au', product: 'Name', form: 'au', bundle: 'Name.component', files: [
//     ['payload/Name.au/Name.component/Contents/Info.plist', 'Contents/Info.plist', 'r', 812],
//
// Standard library only: the installer's tests and its benchmark read it.

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zolt::test {

struct PayloadListFile {
  std::string rsrc;    // below the installer's Resources
  std::string path;    // in the bundle
  std::string rights;  // "r" or "rx"
  long long bytes = 0;
};

struct PayloadListPack {
  std::string pack;
  std::string product;
  std::string form;  // "au" or "vst2"
  std::string bundle;
  std::vector<PayloadListFile> files;
};

namespace payload_list_detail {

inline bool take(std::string_view& s, std::string_view lit) {
  if (s.substr(0, lit.size()) != lit) {
    return false;
  }
  s.remove_prefix(lit.size());
  return true;
}

// 'text', without quotes in it.
inline bool take_quoted(std::string_view& s, std::string& out) {
  if (!take(s, "'")) {
    return false;
  }
  const size_t end = s.find('\'');
  if (end == std::string_view::npos) {
    return false;
  }
  out.assign(s.substr(0, end));
  s.remove_prefix(end + 1);
  return true;
}

inline bool take_count(std::string_view& s, long long& out) {
  size_t n = 0;
  out = 0;
  while (n < s.size() && n < 18 && s[n] >= '0' && s[n] <= '9') {
    out = out * 10 + (s[n] - '0');
    ++n;
  }
  s.remove_prefix(n);
  return n > 0;
}

}  // namespace payload_list_detail

// The packs in the list's order; a line of another shape is passed over, and so is a file
// line before the first pack. None when the file cannot be read.
inline std::vector<PayloadListPack> read_payload_list(const std::string& path) {
  using namespace payload_list_detail;
  std::vector<PayloadListPack> packs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::string_view s = line;
    PayloadListPack p;
    PayloadListFile f;
    if (take(s, "  { pack: ") && take_quoted(s, p.pack) && take(s, ", product: ") && take_quoted(s, p.product) &&
        take(s, ", form: ") && take_quoted(s, p.form) && take(s, ", bundle: ") && take_quoted(s, p.bundle) &&
        take(s, ", files: [") && s.empty()) {
      packs.push_back(std::move(p));
      continue;
    }
    s = line;
    if (take(s, "    [") && take_quoted(s, f.rsrc) && take(s, ", ") && take_quoted(s, f.path) && take(s, ", ") &&
        take_quoted(s, f.rights) && take(s, ", ") && take_count(s, f.bytes) && take(s, "],") && s.empty() &&
        !packs.empty()) {
      packs.back().files.push_back(std::move(f));
    }
  }
  return packs;
}

}  // namespace zolt::test

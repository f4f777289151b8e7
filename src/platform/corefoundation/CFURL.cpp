/*
 * Keeps a URL as one escaped ASCII text and derives everything else from it on demand. Creation
 * checks or escapes the input, resolves it against a base if there is one, and wraps the result
 * with make_url(). Queries and edits split() that text into parts, work on the path while it is
 * still escaped, and join() it again into a new object, so an existing URL's text never changes.
 * File paths are escaped on the way in and unescaped on the way out.
 */
#include "platform/corefoundation/CFURL.h"

#include "platform/corefoundation/CFRuntime.h"

#include <limits.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform_cf::CFObject;

CFTypeID url_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

// The object behind URL references. Its text is plain ASCII, because the ways into make_url() turn
// higher bytes into % escapes.
class URLObject : public CFObject {
public:
  explicit URLObject(std::string text) : CFObject(url_type_id()), _text(std::move(text)) {}
  ~URLObject() override {
    if (_string != nullptr) {
      CFRelease(_string);
    }
  }

  const std::string& text() const { return _text; }

  // Builds the string on first use and keeps it. The URL owns it and releases it in its
  // destructor, so callers get a borrowed reference.
  CFStringRef string() {
    if (_string == nullptr) {
      _string = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(_text.data()),
                                        static_cast<CFIndex>(_text.size()), kCFStringEncodingUTF8, false);
    }
    return _string;
  }

  bool equal(const CFObject& other) const override {
    return _text == static_cast<const URLObject&>(other)._text;
  }
  CFHashCode hash() const override { return std::hash<std::string>()(_text); }

private:
  std::string _text;
  CFStringRef _string = nullptr;
};

// Null for a null reference or an object of another type; the public calls turn that into a null
// or false answer.
URLObject* url_of(CFURLRef url) { return platform_cf::cf_cast<URLObject>(url, url_type_id()); }

// Converts to the CFObject base before the reinterpret_cast, since cf_object() later reads the
// reference as a CFObject address.
CFURLRef make_url(std::string text) { return reinterpret_cast<CFURLRef>(static_cast<CFObject*>(new URLObject(std::move(text)))); }

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Needs a character that passed is_hex(). Relies on the ASCII order of digits, capitals, small
// letters: 'b' gives 1 + 10 = 11.
int hex_value(char c) {
  return c <= '9' ? c - '0' : (c >= 'a' ? c - 'a' + 10 : c - 'A' + 10);
}

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool is_url_char(unsigned char c) {
  // strchr() also finds the terminator, so a zero byte counts as a match here; check_and_escape()
  // tests for zero itself.
  return is_unreserved(c) || std::strchr(":/?#[]@!$&'()*+,;=%", c) != nullptr;
}

const char kHex[] = "0123456789ABCDEF";

// Checks a URL text; bytes above 0x7F are escaped. False for characters a URL may not hold.
bool check_and_escape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c >= 0x80) {
      out += '%';
      // The unsigned type keeps c >> 4 within 0 to 15 for high bytes: C3 A9 becomes %C3%A9.
      out += kHex[c >> 4];
      out += kHex[c & 15];
      continue;
    }
    if (c == 0 || !is_url_char(c)) {
      return false;
    }
    // Escapes already present are kept as they are, but a '%' needs two hex digits after it: "%41"
    // passes, "100%" fails.
    if (c == '%' && (i + 2 >= in.size() || !is_hex(in[i + 1]) || !is_hex(in[i + 2]))) {
      return false;
    }
    out += static_cast<char>(c);
  }
  return true;
}

// Escapes a plain path for use inside a URL. '%', '?' and '#' are escaped, so a file named "a#b"
// becomes "a%23b" and is not read as a fragment; '/' stays a separator. Input must be unescaped,
// since a '%' turns into %25.
std::string escape_path(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (is_unreserved(c) || std::strchr("/!$&'()*+,;=:@", c) != nullptr) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Decodes in one pass, so %2541 gives "%41" and not "A". The result is raw bytes, which need not
// be UTF-8.
bool unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '%') {
      if (i + 2 >= in.size() || !is_hex(in[i + 1]) || !is_hex(in[i + 2])) {
        return false;
      }
      out += static_cast<char>(hex_value(in[i + 1]) * 16 + hex_value(in[i + 2]));
      i += 2;
    } else {
      out += in[i];
    }
  }
  return true;
}

// Length of the scheme and its ':' at the start of a URL text, 0 when there is none.
size_t scheme_length(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) {
    return 0;
  }
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') {
      return i + 1;
    }
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return 0;
    }
  }
  return 0;
}

struct Parts {
  std::string scheme;  // without ':'
  bool has_authority = false;
  std::string authority;
  std::string path;  // still escaped
  std::string rest;  // query and fragment with their '?' or '#'
};

Parts split(const std::string& text) {
  Parts p;
  size_t pos = scheme_length(text);
  if (pos > 0) {
    p.scheme = text.substr(0, pos - 1);
  }
  if (text.compare(pos, 2, "//") == 0) {
    p.has_authority = true;
    size_t end = text.find_first_of("/?#", pos + 2);
    p.authority = text.substr(pos + 2, end == std::string::npos ? std::string::npos : end - pos - 2);
    pos = end == std::string::npos ? text.size() : end;
  }
  size_t end = text.find_first_of("?#", pos);
  p.path = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  if (end != std::string::npos) {
    p.rest = text.substr(end);
  }
  return p;
}

std::string join(const Parts& p) {
  std::string t;
  if (!p.scheme.empty()) {
    t += p.scheme + ":";
  }
  if (p.has_authority) {
    t += "//" + p.authority;
  }
  return t + p.path + p.rest;
}

// Removes "." and ".." segments from an absolute path.
std::string remove_dots(const std::string& path) {
  std::vector<std::string> segs;
  // Starts after the leading '/', which the path must have.
  size_t pos = 1;
  bool trailing = false;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    std::string seg = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // A final "." or ".." names a directory, so the result gets a closing slash: "/a/b/../c/."
    // becomes "/a/c/". A path that already ends in '/' keeps it through an empty last segment.
    trailing = end == std::string::npos && (seg == "." || seg == "..");
    if (seg == "..") {
      // A ".." at the root has nothing to remove and is dropped.
      if (!segs.empty()) {
        segs.pop_back();
      }
    } else if (seg != ".") {
      segs.push_back(seg);
    }
    if (end == std::string::npos) {
      break;
    }
    pos = end + 1;
  }
  std::string out;
  for (const std::string& s : segs) {
    out += "/" + s;
  }
  if (trailing || out.empty()) {
    out += "/";
  }
  return out;
}

std::string resolve(const std::string& rel, const std::string& base) {
  if (scheme_length(rel) > 0) {
    return rel;
  }
  Parts b = split(base);
  Parts r = split(rel);
  b.rest = r.rest;
  if (r.has_authority) {
    b.authority = r.authority;
    b.path = r.path;
  } else if (!r.path.empty() && r.path[0] == '/') {
    b.path = remove_dots(r.path);
  } else if (!r.path.empty()) {
    size_t slash = b.path.rfind('/');
    std::string dir = slash == std::string::npos ? "/" : b.path.substr(0, slash + 1);
    b.path = remove_dots(dir + r.path);
  }
  return join(b);
}

// The path of a file URL, unescaped; false for other URLs.
bool file_path(const std::string& text, std::string& path) {
  Parts p = split(text);
  // An authority naming another host is refused, as the path would not be a local one.
  if (p.scheme != "file" || (p.has_authority && !p.authority.empty() && p.authority != "localhost")) {
    return false;
  }
  // The checks run on the unescaped path, because %00 turns into a NUL only then, and that would
  // cut the path short in C calls.
  if (!unescape(p.path, path) || path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) {
    return false;
  }
  return true;
}

// Makes a file URL from a plain path; a relative one is placed under the current directory at the
// time of the call. The disk is not consulted, and "." and ".." stay in the text.
CFURLRef file_url(std::string path, bool is_directory) {
  if (path.empty()) {
    return nullptr;
  }
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof(cwd)) == nullptr) {
      return nullptr;
    }
    // When the current directory is "/" it already ends in a slash, so none is added.
    path = std::string(cwd) + (cwd[1] == '\0' ? "" : "/") + path;
  }
  if (is_directory && path.back() != '/') {
    path += '/';
  }
  return make_url("file://" + escape_path(path));
}

// ok tells an empty string from a failure. The buffer has the maximum size plus the NUL, so
// conversion fails just for text with a lone surrogate.
std::string utf8_of(CFStringRef str, bool& ok) {
  ok = false;
  if (str == nullptr) {
    return std::string();
  }
  const CFIndex len = CFStringGetLength(str);
  std::vector<char> buffer(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(len, kCFStringEncodingUTF8)) + 1);
  if (!CFStringGetCString(str, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8)) {
    return std::string();
  }
  ok = true;
  return std::string(buffer.data());
}

// Null when the bytes are not valid UTF-8, as with a path unescaped from %FF. The caller owns the
// result.
CFStringRef cfstring_of(const std::string& s) {
  return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(s.data()), static_cast<CFIndex>(s.size()),
                                 kCFStringEncodingUTF8, false);
}

}  // namespace

extern "C" {

CFTypeID CFURLGetTypeID(void) { return url_type_id(); }

CFURLRef CFURLCreateWithBytes(CFAllocatorRef, const UInt8* URLBytes, CFIndex length, CFStringEncoding encoding,
                              CFURLRef baseURL) {
  if (URLBytes == nullptr || length < 0 ||
      (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII)) {
    return nullptr;
  }
  std::string raw(reinterpret_cast<const char*>(URLBytes), static_cast<size_t>(length));
  // Must come before check_and_escape(), which would turn high bytes into escapes and hide that
  // they are not ASCII.
  if (encoding == kCFStringEncodingASCII) {
    for (unsigned char c : raw) {
      if (c >= 0x80) {
        return nullptr;
      }
    }
  }
  std::string text;
  if (!check_and_escape(raw, text)) {
    return nullptr;
  }
  URLObject* base = url_of(baseURL);
  // The resolved text is stored and no link to the base is kept. Without a base, a relative text
  // is kept as given.
  if (base != nullptr && scheme_length(text) == 0) {
    text = resolve(text, base->text());
  }
  return make_url(text);
}

CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef URLString, CFURLRef baseURL) {
  bool ok = false;
  std::string s = utf8_of(URLString, ok);
  if (!ok) {
    return nullptr;
  }
  return CFURLCreateWithBytes(allocator, reinterpret_cast<const UInt8*>(s.data()), static_cast<CFIndex>(s.size()),
                              kCFStringEncodingUTF8, baseURL);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory) {
  bool ok = false;
  std::string path = utf8_of(filePath, ok);
  if (!ok || pathStyle != kCFURLPOSIXPathStyle) {
    return nullptr;
  }
  return file_url(path, isDirectory != 0);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory) {
  if (buffer == nullptr || bufLen <= 0) {
    return nullptr;
  }
  std::string path(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bufLen));
  if (path.find('\0') != std::string::npos) {
    return nullptr;
  }
  return file_url(path, isDirectory != 0);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  URLObject* u = url_of(url);
  std::string path;
  if (u == nullptr || buffer == nullptr || !file_path(u->text(), path)) {
    return false;
  }
  if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  // Counts the NUL: "/tmp" needs 5 bytes. On failure the buffer is not written.
  if (maxBufLen < 0 || path.size() + 1 > static_cast<size_t>(maxBufLen)) {
    return false;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle) {
  URLObject* u = url_of(anURL);
  std::string path;
  if (u == nullptr || pathStyle != kCFURLPOSIXPathStyle || !file_path(u->text(), path)) {
    return nullptr;
  }
  if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return cfstring_of(path);
}

CFStringRef CFURLGetString(CFURLRef anURL) {
  URLObject* u = url_of(anURL);
  return u != nullptr ? u->string() : nullptr;
}

Boolean CFURLHasDirectoryPath(CFURLRef anURL) {
  URLObject* u = url_of(anURL);
  if (u == nullptr) {
    return false;
  }
  Parts p = split(u->text());
  return !p.path.empty() && p.path.back() == '/';
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef pathComponent,
                                               Boolean isDirectory) {
  URLObject* u = url_of(url);
  bool ok = false;
  std::string comp = utf8_of(pathComponent, ok);
  if (u == nullptr || !ok) {
    return nullptr;
  }
  Parts p = split(u->text());
  if (p.path.empty() || p.path.back() != '/') {
    p.path += '/';
  }
  p.path += escape_path(comp);
  if (isDirectory && p.path.back() != '/') {
    p.path += '/';
  }
  return make_url(join(p));
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef url) {
  URLObject* u = url_of(url);
  if (u == nullptr) {
    return nullptr;
  }
  Parts p = split(u->text());
  std::string path = p.path;
  // A closing slash goes first, or the search below would find it and remove nothing: "/a/b/"
  // becomes "/a/b", then "/a/". The root stays "/".
  if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  size_t slash = path.rfind('/');
  p.path = slash == std::string::npos ? std::string("/") : path.substr(0, slash + 1);
  return make_url(join(p));
}

CFStringRef CFURLCopyLastPathComponent(CFURLRef url) {
  URLObject* u = url_of(url);
  if (u == nullptr) {
    return nullptr;
  }
  std::string path = split(u->text()).path;
  if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  size_t slash = path.rfind('/');
  // Cut while still escaped, so a %2F inside a name is not taken as a separator: "/a/b%2Fc" gives
  // "b/c". The root gives "/" itself.
  std::string last = (slash == std::string::npos || path == "/") ? path : path.substr(slash + 1);
  std::string plain;
  if (!unescape(last, plain)) {
    plain = last;
  }
  return cfstring_of(plain);
}

}  // extern "C"

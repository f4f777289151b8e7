#pragma once

#include "zolt/util/SingletonBase.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace sys {

// Read-only data of the plug-in bundle by resource type and name, kept in memory for the life
// of the process. Main thread only.
class ResourceManager : public zolt::util::SingletonBase<ResourceManager> {
public:
  enum ResourceMethod : int32_t {
    ResourceMethod_NONE = 0,
    ResourceMethod_RSRC_FORK = 1,   // packed data in the resource chain, resource 'RSRC' named after the type
    ResourceMethod_BUNDLE_FILE = 2, // packed data in Contents/Resources/<type in lower case>
    ResourceMethod_ONE_FILE = 3     // Contents/Resources/<type>/<name>.<ext>, else Contents/Resources/<name>.<ext>
  };

  typedef std::vector<unsigned char> ByteArray;
  typedef std::map<std::string, ByteArray> NameMap;

  ~ResourceManager() override = default;

  void set_resource_method(ResourceMethod method);
  // The resource's bytes, valid until the process ends. Throws std::runtime_error. A resource in
  // a file of its own is read once and its bytes serve every later call, until the file changes
  // (its size or modification time): it is then read again, and the earlier bytes stay valid.
  void get_resource(const unsigned char*& data_ptr, int64_t& data_len, const std::string& type,
                    const std::string& name);
  // The same from the bundle at that path, not the plug-in's own (ResourceMethod_ONE_FILE; the
  // packed methods read the plug-in's pack whatever the path).
  void get_resource_of(const std::string& bundle, const unsigned char*& data_ptr, int64_t& data_len,
                       const std::string& type, const std::string& name);
  // The resource's bytes of the plug-in's bundle into data, for data read once and parsed (a
  // bank): a resource in a file of its own is read from the file and kept nowhere else, so its
  // bytes go when data goes; a packed one is copied from the pack. Throws as get_resource does.
  void copy_resource(ByteArray& data, const std::string& type, const std::string& name);

  // The first max_len bytes of the resource (all of it when shorter) of the bundle at that path,
  // for a look at a header without keeping the rest: a resource in a file of its own is read
  // that far only, a packed one is taken from the pack. Throws std::runtime_error as
  // get_resource does.
  void get_resource_head(const std::string& bundle, ByteArray& head, std::size_t max_len, const std::string& type,
                         const std::string& name);

  // Whether the resource of the bundle at that path is there to be read, of at least min_len
  // bytes, without reading it: a file of its own is looked at (a regular file the process may
  // read, at the place get_resource_of takes it from), not opened; a packed one is taken from
  // the pack. Throws nothing.
  bool has_resource_of(const std::string& bundle, std::size_t min_len, const std::string& type,
                       const std::string& name);

  void load_resource(NameMap& name_map, const std::string& type);
  void read_resource(ByteArray& data, const std::string& type);
  void read_bundle_file(ByteArray& data, const std::string& type);

  // Turns a picture of the toolkit's format from little-endian to big-endian words in place.
  // False, with the picture untouched, when its header does not fit the data: fewer than nine
  // words, or a header, palette or pixel area that runs past the end.
  static bool apic_little_to_big_endian(ByteArray& picture);

protected:
  friend class zolt::util::SingletonBase<ResourceManager>;
  ResourceManager() = default;

private:
  static std::string file_extension(const std::string& lc_type);
  // The places a resource in a file of its own is taken from, in order:
  // Contents/Resources/<type>/<name>.<ext>, else Contents/Resources/<name>.<ext>.
  static std::array<std::string, 2> one_file_candidates(const std::string& bundle, const std::string& type,
                                                        const std::string& name);
  // That file opened for reading, the type's folder's file with a single open (not a look, then
  // an open); null when neither opens. path gets the one taken.
  static std::FILE* open_one_file(const std::string& bundle, const std::string& type, const std::string& name,
                                  std::string& path);

  // A file of its own as read, with what identified its version then.
  struct LoadedFile {
    ByteArray data;
    std::int64_t size = -1;
    std::int64_t mtime_ns = -1;
  };

  std::map<std::string, NameMap> _cache;
  std::map<std::string, LoadedFile> _loaded_files;  // by path
  std::list<ByteArray> _replaced_files;              // earlier versions, still pointed at
  ResourceMethod _method = ResourceMethod_NONE;
};

// The data of a resource (the size is dropped); throws what the manager throws.
const unsigned char* get_resource(const char* type_0, const char* name_0);
// The same, with the size.
const unsigned char* get_resource(const char* type_0, const char* name_0, int64_t& data_len);
// The resource's bytes into data (ResourceManager::copy_resource).
void copy_resource(const char* type_0, const char* name_0, ResourceManager::ByteArray& data);

}  // namespace sys

/*
 * Fills per-object arrays of pictures and fonts from name tables, with picture data shared between
 * objects through a static map keyed by bundle path and name. The checks consult what is already
 * loaded, then the resource manager, and change nothing; the loads fill the arrays entry by entry
 * and empty the rest at the first failure; the getters only read the arrays. Each check, load and
 * read_loaded_pics asks VarMac for the plug-in path anew, so that path has to be the right
 * bundle's at the time of the call.
 */
#include "rezi/GraphRscMixin.h"

#include <stdexcept>

#include "direzi/ApicFile.h"
#include "direzi/FontFactory.h"
#include "direzi/LazyPicData.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

GraphRscMixin::PicRefMap GraphRscMixin::_pic_ref_map;
std::map<std::pair<std::string, std::string>, basic::SharedPtr<direzi::PicDataInterface>>
    GraphRscMixin::_pic_data_map;

namespace {

// Lives as long as the program, so get_pic can return a reference even when it has no picture to
// give.
const direzi::Picture EMPTY_PIC;

// Turns a std::runtime_error from create into a logged null; any other exception, such as
// std::bad_alloc, passes through to the caller. The caller takes ownership of the object.
template <class T, class F>
T* create_logged(F create, const char* kind_0, const char* name_0) {
  try {
    T* obj = create();
    if (obj == nullptr) ZOLT_LOG_ERROR("Cannot load %1% %2%", kind_0, name_0);
    return obj;
  } catch (const std::runtime_error& e) {
    ZOLT_LOG_ERROR("Cannot load %1% %2%: %3%", kind_0, name_0, e.what());
    return nullptr;
  }
}

}  // namespace

GraphRscMixin::~GraphRscMixin() {
  _font_arr.clear();
  // The pictures go before this object's references to the data they were set to. The data itself
  // outlives the object, as _pic_data_map holds a reference too.
  _pic_arr.clear();
  _pic_data_arr.clear();
}

// An entry whose name is the one already loaded at its index, from the same bundle, keeps its
// data: the built controls draw from it, and a second load (an editor set up again) must not
// free it. A load from another bundle reads every entry again.
int GraphRscMixin::graph_rsc_load_pic(const GraphRscMixinPicRef* table, int count) {
  const std::size_t n = std::size_t(count > 0 ? count : 0);
  const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
  // Blanked names no longer match the table's, so the loop below takes an entry afresh even where
  // both bundles use the same name for it.
  if (bundle != _pic_bundle) _pic_name_arr.assign(_pic_name_arr.size(), std::string());
  _pic_bundle = bundle;
  // Growing the array can move its elements, so a reference from get_pic must not be held across a
  // load.
  _pic_arr.resize(n);
  _pic_data_arr.resize(n);
  _pic_name_arr.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char* name_0 = table[i]._name_0 != nullptr ? table[i]._name_0 : "";
    if (_pic_data_arr[i].get() == nullptr || _pic_name_arr[i] != name_0) {
      // The first request for a name inserts a null entry here. If the creation fails the entry
      // stays null, and the next load tries again.
      basic::SharedPtr<direzi::PicDataInterface>& shared = _pic_data_map[{bundle, name_0}];
      if (shared.get() == nullptr) {
        shared = basic::SharedPtr<direzi::PicDataInterface>(create_logged<direzi::PicDataInterface>(
            [&bundle, name_0] { return new direzi::LazyPicData(bundle, name_0); }, "picture", name_0));
      }
      direzi::PicDataInterface* data = shared.get();
      if (data == nullptr) {
        // With 5 entries and a failure at 2, entries 0 and 1 stay loaded and 2 to 4 are emptied,
        // while get_nbr_pic still gives 5. Clearing the names as well keeps them in step with the
        // empty entries.
        for (std::size_t j = i; j < n; ++j) {
          _pic_arr[j] = direzi::Picture();
          _pic_data_arr[j] = basic::SharedPtr<direzi::PicDataInterface>();
          _pic_name_arr[j].clear();
        }
        return -1;
      }
      // The old picture is dropped first, as it was set to the data whose reference the next line
      // replaces.
      _pic_arr[i] = direzi::Picture();
      _pic_data_arr[i] = shared;
      _pic_name_arr[i] = name_0;
      _pic_arr[i].set_data(*data);
    }
    _pic_arr[i].set_hot(direzi::Coord2D(table[i]._hot_x, table[i]._hot_y));
    // Set for kept entries too, so a name follows the latest table; a name listed at both 2 and 5
    // is found at 5.
    _pic_ref_map[name_0] = int(i);
  }
  return 0;
}

namespace {

// Fonts are looked up as apic2 resources just as pictures are; kind_0 only words the log line.
bool is_readable_apic(const std::string& bundle, const char* kind_0, const char* name_0) {
  if (sys::ResourceManager::use_instance().has_resource_of(bundle, std::size_t(direzi::ApicFile::HEADER_SIZE), "apic2",
                                                            name_0)) {
    return true;
  }
  ZOLT_LOG_ERROR("Cannot load %1% %2%: no readable picture file in %3%", kind_0, name_0, bundle.c_str());
  return false;
}

}  // namespace

int GraphRscMixin::graph_rsc_check_pic(const GraphRscMixinPicRef* table, int count) const {
  const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
  for (int i = 0; i < count; ++i) {
    const char* name_0 = table[i]._name_0 != nullptr ? table[i]._name_0 : "";
    // A find, where the load uses operator[], so that a check adds no entry. A null entry left by
    // a failed load goes on to the resource look.
    const auto it = _pic_data_map.find({bundle, name_0});
    if (it != _pic_data_map.end() && it->second.get() != nullptr) continue;  // its header was read
    if (!is_readable_apic(bundle, "picture", name_0)) return -1;
  }
  return 0;
}

int GraphRscMixin::graph_rsc_check_font(const char* const* names, int count) const {
  const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
  for (int i = 0; i < count; ++i) {
    const char* name_0 = names[i] != nullptr ? names[i] : "";
    // Fonts have no shared map, so only this object's own arrays can tell that one is loaded. The
    // name array is resized together with the font array, so the one size test covers both.
    const bool loaded = bundle == _font_bundle && std::size_t(i) < _font_arr.size() &&
                        _font_arr[std::size_t(i)].get() != nullptr && _font_name_arr[std::size_t(i)] == name_0;
    if (!loaded && !is_readable_apic(bundle, "font", name_0)) return -1;
  }
  return 0;
}

// The opening editor's bundle is the one the loads take their pictures from.
void GraphRscMixin::read_loaded_pics() {
  const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
  // Keys sort by bundle, then name, and an empty name sorts first: the walk starts at the bundle's
  // first picture and stops at the next bundle.
  for (auto it = _pic_data_map.lower_bound({bundle, std::string()});
       it != _pic_data_map.end() && it->first.first == bundle; ++it) {
    // A null entry from a failed load casts to null and is passed over.
    if (const auto* lazy = dynamic_cast<const direzi::LazyPicData*>(it->second.get())) lazy->use_read();
  }
}

int GraphRscMixin::graph_rsc_load_font(const char* const* names, int count) {
  const std::size_t n = std::size_t(count > 0 ? count : 0);
  const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
  if (bundle != _font_bundle) _font_name_arr.assign(_font_name_arr.size(), std::string());
  _font_bundle = bundle;
  _font_arr.resize(n);
  _font_name_arr.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char* name_0 = names[i] != nullptr ? names[i] : "";
    // A kept font stays at its address, so pointers from get_font survive a repeated load of the
    // same table.
    if (_font_arr[i].get() != nullptr && _font_name_arr[i] == name_0) continue;
    direzi::FontInterface* font = create_logged<direzi::FontInterface>(
        [name_0] { return direzi::FontFactory::get_instance().create(name_0); }, "font", name_0);
    if (font == nullptr) {
      for (std::size_t j = i; j < n; ++j) {
        _font_arr[j] = basic::SharedPtr<direzi::FontInterface>();
        _font_name_arr[j].clear();
      }
      return -1;
    }
    _font_arr[i] = basic::SharedPtr<direzi::FontInterface>(font);
    _font_name_arr[i] = name_0;
  }
  return 0;
}

const direzi::Picture& GraphRscMixin::get_pic(long index) const {
  if (index < 0 || std::size_t(index) >= _pic_arr.size()) return EMPTY_PIC;
  return _pic_arr[std::size_t(index)];
}

// An unknown or null name gives -1, which fails the range check and so ends at EMPTY_PIC.
const direzi::Picture& GraphRscMixin::get_pic(const char* name_0) const { return get_pic(long(get_pic_index(name_0))); }

int GraphRscMixin::get_pic_index(const char* name_0) const {
  if (name_0 == nullptr) return -1;
  const auto it = _pic_ref_map.find(std::string_view(name_0));
  return it != _pic_ref_map.end() ? it->second : -1;
}

// The array keeps ownership: the pointer is good until a load replaces or drops that entry, or
// this object is destroyed.
direzi::FontInterface* GraphRscMixin::get_font(long index) const {
  if (index < 0 || std::size_t(index) >= _font_arr.size()) return nullptr;
  return _font_arr[std::size_t(index)].get();
}

}  // namespace rezi

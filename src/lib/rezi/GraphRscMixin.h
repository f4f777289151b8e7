#pragma once
// Skin pictures and fonts of a product GUI, loaded once by name from the bundle's resources and
// handed out by index or, for pictures, by name. A picture is read once per bundle and process:
// the GUI objects of every instance draw from the same data. A load reads only each picture's
// header (its kind and size, which the controls are built with); the pixels are read when an
// editor of the bundle first opens (read_loaded_pics), so an instance whose editor never opens
// holds none of them, and an open editor's redraws read nothing.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "basic/SharedPtr.h"
#include "direzi/FontInterface.h"
#include "direzi/PicDataInterface.h"
#include "direzi/Picture.h"

namespace rezi {

struct GraphRscMixinPicRef {
  const char* _name_0;
  int _hot_x;
  int _hot_y;
};

class GraphRscMixin {
public:
  GraphRscMixin() = default;
  GraphRscMixin(const GraphRscMixin&) = delete;
  GraphRscMixin& operator=(const GraphRscMixin&) = delete;
  virtual ~GraphRscMixin();

  // 0, or -1 at the first picture (its header) or font that cannot be read (logged); the
  // entries from there on stay empty. An entry already loaded under the same name at the same
  // index, from the same bundle, is kept as it is (its hot spot follows the table), so controls
  // built from it stay valid.
  int graph_rsc_load_pic(const GraphRscMixinPicRef* table, int count);
  int graph_rsc_load_font(const char* const* names, int count);
  // 0 when every picture (font) of the table is there to be read, at least a header long,
  // without reading any (a look at each file, for an instance that reads its skin only when an
  // editor first opens); -1 at the first that is not (logged as its load would be). Loads
  // nothing.
  int graph_rsc_check_pic(const GraphRscMixinPicRef* table, int count) const;
  int graph_rsc_check_font(const char* const* names, int count) const;

  // Reads the pixels of every picture loaded so far from this bundle (the plug-in path) that
  // were not read yet (a picture that cannot be read is logged and draws nothing); another
  // bundle's are read at its own editor's first opening or their first draw. Main thread; an
  // editor calls it when it opens, before its first redraw.
  static void read_loaded_pics();

  // An index outside the loaded ones, or a name never loaded, gives an empty picture.
  const direzi::Picture& get_pic(long index) const;
  const direzi::Picture& get_pic(const char* name_0) const;
  int get_pic_index(const char* name_0) const;
  // The number of table entries the last picture load was given.
  int get_nbr_pic() const { return int(_pic_arr.size()); }
  // Null outside the loaded fonts.
  direzi::FontInterface* get_font(long index) const;

private:
  std::vector<basic::SharedPtr<direzi::PicDataInterface>> _pic_data_arr;
  std::vector<direzi::Picture> _pic_arr;
  std::vector<basic::SharedPtr<direzi::FontInterface>> _font_arr;
  // The name each entry above was loaded under, and the bundle the loads read.
  std::vector<std::string> _pic_name_arr;
  std::vector<std::string> _font_name_arr;
  std::string _pic_bundle;
  std::string _font_bundle;

  // Looked up by the C string itself: building an editor asks for tens of thousands of names.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using PicRefMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

  // Shared by every GUI object of the bundle.
  static PicRefMap _pic_ref_map;
  // Every picture read, by bundle and name (its bytes stay in the resource manager for the
  // process's life in any case).
  static std::map<std::pair<std::string, std::string>, basic::SharedPtr<direzi::PicDataInterface>>
      _pic_data_map;
};

}  // namespace rezi

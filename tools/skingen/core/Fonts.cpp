#include "Fonts.h"

#include "Painter.h"

#include <map>
#include <stdexcept>

namespace skingen {

namespace {

const char* const FACE_FILES[3] = {"DejaVuSans.ttf", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"};

FT_Face open_face(FT_Library lib, const std::string& path) {
  FT_Face f = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &f) != 0) {
    throw std::runtime_error("cannot open font " + path);
  }
  return f;
}

}  // namespace

Fonts::Fonts(const std::string& dir) : _dir(dir) {
  if (FT_Init_FreeType(&_lib) != 0) {
    throw std::runtime_error("cannot start FreeType");
  }
  try {
    for (int i = 0; i < 3; ++i) {
      _ft[i] = open_face(_lib, _dir + "/" + FACE_FILES[i]);
      _cf[i] = cairo_ft_font_face_create_for_ft_face(_ft[i], 0);
      // cairo keeps the face in its caches: it closes the FreeType face when it lets it go.
      static cairo_user_data_key_t key;
      cairo_font_face_set_user_data(_cf[i], &key, _ft[i], [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
      _ft[i] = nullptr;
    }
  } catch (...) {
    this->~Fonts();
    throw;
  }
}

Fonts::~Fonts() {
  for (int i = 0; i < 3; ++i) {
    if (_cf[i] != nullptr) {
      cairo_font_face_destroy(_cf[i]);
      _cf[i] = nullptr;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (_ft[i] != nullptr) {
      FT_Done_Face(_ft[i]);
      _ft[i] = nullptr;
    }
  }
  for (FT_Face& f : _extra) {
    if (f != nullptr) {
      FT_Done_Face(f);
      f = nullptr;
    }
  }
  if (_lib != nullptr) {
    FT_Done_FreeType(_lib);
    _lib = nullptr;
  }
}

Fonts& Fonts::shared(const std::string& dir) {
  // cairo keeps font faces in process-wide caches keyed by the FreeType face, so the faces live
  // as long as the process: one set per font folder, never closed.
  static std::map<std::string, Fonts*>* const all = new std::map<std::string, Fonts*>();
  Fonts*& f = (*all)[dir];
  if (f == nullptr) {
    f = new Fonts(dir);
  }
  return *f;
}

cairo_font_face_t* Fonts::cairo_face(Face f) const { return _cf[int(f)]; }

FT_Face Fonts::face(const std::string& file) {
  for (int i = 0; i < 4; ++i) {
    if (_extra[i] != nullptr && _extra_name[i] == file) {
      return _extra[i];
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (_extra[i] == nullptr) {
      _extra[i] = open_face(_lib, _dir + "/" + file);
      _extra_name[i] = file;
      return _extra[i];
    }
  }
  throw std::runtime_error("too many font faces");
}

}  // namespace skingen

#pragma once
// The DejaVu faces, loaded with FreeType from the font folder: for cairo labels and for the
// bitmap fonts.

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace skingen {

enum class Face;

class Fonts {
public:
  // The faces of a font folder, opened once per process.
  static Fonts& shared(const std::string& dir);
  explicit Fonts(const std::string& dir);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  cairo_font_face_t* cairo_face(Face f) const;
  // A FreeType face of the font folder by file name (kept open with the others).
  FT_Face face(const std::string& file);

private:
  std::string _dir;
  FT_Library _lib = nullptr;
  FT_Face _ft[3] = {nullptr, nullptr, nullptr};
  cairo_font_face_t* _cf[3] = {nullptr, nullptr, nullptr};
  FT_Face _extra[4] = {nullptr, nullptr, nullptr, nullptr};
  std::string _extra_name[4];
};

}  // namespace skingen

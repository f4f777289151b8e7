/*
 * Turns a product's recipes into the files of a skin: one picture per job, its bitmap fonts and,
 * if asked for, a contact sheet to look them over. generate() resolves the jobs first, renders and
 * writes them in order, then deletes files of the same extension that this run did not produce.
 * Pixels travel as 32 bit ARGB words with straight alpha, which the png writer splits into bytes
 * and the contact sheet premultiplies for cairo. Helpers report failure by throwing, and
 * generate() turns that into an error text and a return value of 1.
 */
#include "Fonts.h"
#include "Painter.h"
#include "Skin.h"

#include <png.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>

namespace skingen {

namespace {

// Creates every missing folder along the path, parents first. For "a/b/c" it tries "a", "a/b" and
// "a/b/c".
void make_dirs(const std::string& path) {
  std::string cur;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 steps over a leading slash, so the root itself is not created. At the
    // last part find gives npos, substr then takes the whole path and the loop ends after it.
    pos = path.find('/', pos + 1);
    cur = path.substr(0, pos);
    // A folder that already exists is fine; any other failure stops the run.
    if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) {
      throw std::runtime_error("cannot create folder " + cur);
    }
  }
}

// Removes the files of the extension (".apic", ".png") that the product does not make.
void remove_others(const std::string& dir, const std::string& ext, const std::set<std::string>& keep) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    return;
  }
  // Names are collected first and deleted after the folder is closed, so the listing does not
  // change while it is being read.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    // The name has to be longer than the extension, so a file called just ".png" stays.
    // "kn_39.png" is looked up as "kn_39", because the keep set holds names without extension.
    if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0
        && keep.count(n.substr(0, n.size() - ext.size())) == 0) {
      stale.push_back(n);
    }
  }
  ::closedir(d);
  for (const std::string& n : stale) {
    ::unlink((dir + "/" + n).c_str());
  }
}

// RGB, or RGBA (straight alpha) with alpha set.
void write_png(const std::string& path, int w, int h, const std::vector<std::uint32_t>& argb, bool alpha = false) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    throw std::runtime_error("cannot write " + path);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // The null tests stand before setjmp because png_jmpbuf needs a valid write struct.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, f);
  const std::size_t channels = alpha ? 4 : 3;
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row(std::size_t(w) * channels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A pixel word holds alpha, red, green and blue from the top byte down, while the file wants
      // red first and alpha last: 0x80FF4A24 becomes FF 4A 24 80.
      const std::uint32_t v = argb[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      unsigned char* const px = &row[std::size_t(x) * channels];
      px[0] = static_cast<unsigned char>(v >> 16);
      px[1] = static_cast<unsigned char>(v >> 8);
      px[2] = static_cast<unsigned char>(v);
      if (alpha) {
        px[3] = static_cast<unsigned char>(v >> 24);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Every picture on a grey checker with its name and hot spot, backgrounds last.
void contact_sheet(const std::string& path, const std::vector<Image>& imgs, const std::vector<Job>& jobs,
                   const std::string& font_dir) {
  const int sheet_w = 1400;
  struct Place { int x, y; };
  std::vector<Place> at(imgs.size());
  int x = 8, y = 8, row_h = 0;
  // Placement runs before any drawing because the sheet's height is known only at the end.
  // Pictures go left to right in rows as high as their tallest member; a picture 31 wide still
  // takes 74 pixels, so its caption has some room.
  for (std::size_t i = 0; i < imgs.size(); ++i) {
    const int cw = std::max(imgs[i]._w, 64) + 10;
    const int ch = imgs[i]._h + 22;
    if (x + cw > sheet_w) {
      x = 8;
      y += row_h;
      row_h = 0;
    }
    at[i] = {x, y};
    x += cw;
    row_h = std::max(row_h, ch);
  }
  const int sheet_h = y + row_h + 8;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet_w, sheet_h);
  cairo_t* cr = cairo_create(s);
  Fonts& fonts = Fonts::shared(font_dir);
  {
    Painter p(cr, s, sheet_w, sheet_h, fonts, 1);
    p.colour(0x2B2D31);
    cairo_paint(cr);
    for (std::size_t i = 0; i < imgs.size(); ++i) {
      const Image& im = imgs[i];
      const int px = at[i].x, py = at[i].y;
      for (int cy = 0; cy < im._h; cy += 4) {
        for (int cx = 0; cx < im._w; cx += 4) {
          p.colour(((cx + cy) / 4) % 2 == 0 ? 0x55585E : 0x46494E);
          cairo_rectangle(cr, px + cx, py + cy, std::min(4, im._w - cx), std::min(4, im._h - cy));
          cairo_fill(cr);
        }
      }
      if (im._w > 0 && im._h > 0) {
        std::vector<std::uint32_t> pre(im._argb.size());
        // Cairo's ARGB32 wants colours already multiplied by alpha, rounded here by adding 127: a
        // channel of 200 at alpha 128 becomes 25727 / 255 = 100. Type 0 pictures count as opaque
        // whatever their top byte holds.
        for (std::size_t k = 0; k < pre.size(); ++k) {
          const std::uint32_t v = im._argb[k];
          const std::uint32_t a = im._type == 0 ? 255 : v >> 24;
          std::uint32_t o = a << 24;
          for (int sh = 0; sh <= 16; sh += 8) {
            o |= (((v >> sh) & 255) * a + 127) / 255 << sh;
          }
          pre[k] = o;
        }
        // The surface uses the memory of pre without copying it, so pre must stay alive until the
        // picture has been painted.
        cairo_surface_t* pic = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pre.data()),
                                                                   CAIRO_FORMAT_ARGB32, im._w, im._h, im._w * 4);
        cairo_set_source_surface(cr, pic, px, py);
        cairo_paint(cr);
        cairo_surface_destroy(pic);
      }
      // Hot spot cross.
      const double hx = px + im._hot_x + 0.5, hy = py + im._hot_y + 0.5;
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, hx - 3, hy);
      cairo_line_to(cr, hx + 3, hy);
      cairo_move_to(cr, hx, hy - 3);
      cairo_line_to(cr, hx, hy + 3);
      p.colour(0xFF3030, 0.9);
      cairo_stroke(cr);
      char buf[96];
      // The caption takes its name by index, so jobs must be in the same order as imgs.
      std::snprintf(buf, sizeof buf, "%s (%d,%d)", jobs[i]._row->_name, im._hot_x, im._hot_y);
      p.text(buf, px, py + im._h + 3, 8, 0xD8D8D8, 0, Face::CONDENSED);
    }
  }
  cairo_destroy(cr);
  // Pending drawing has to be flushed before the pixels are read directly.
  cairo_surface_flush(s);
  std::vector<std::uint32_t> out(std::size_t(sheet_w) * std::size_t(sheet_h));
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Copied row by row because cairo's stride may be larger than four bytes per pixel.
  for (int yy = 0; yy < sheet_h; ++yy) {
    std::memcpy(&out[std::size_t(yy) * std::size_t(sheet_w)], data + std::size_t(yy) * std::size_t(stride), std::size_t(sheet_w) * 4);
  }
  cairo_surface_destroy(s);
  write_png(path, sheet_w, sheet_h, out);
}

}  // namespace

// Name and edition must both match. The result points at a product with static lifetime and is
// null when there is no match.
const Product* find_product(const std::string& name, int edition) {
  for (const Product* p : {&synquell_edition_1(), &synquell_edition_2(), &grindace_edition_1(), &driftling_edition_1(),
                             &gaspwell_edition_1(), &tapfellows_edition_1(), &tapfellows_edition_2(),
                             &sanguel_edition_1(), &sanguel_edition_2(), &clawmere_edition_1(), &clawmere_edition_2(),
                             &fourbrine_edition_1(), &fourbrine_edition_2(), &installer_edition_1()}) {
    if (name == p->_name && edition == p->_edition) {
      return p;
    }
  }
  return nullptr;
}

// Returns false for an unknown word and leaves the format as it was.
bool parse_format(const std::string& text, Format& format) {
  if (text == "apic") {
    format = Format::APIC;
  } else if (text == "png") {
    format = Format::PNG;
  } else {
    return false;
  }
  return true;
}

int generate(const Product& product, const std::string& font_dir, const std::string& out_dir,
             const std::string& sheet, std::string& error, Format format) {
  std::vector<Job> jobs;
  if (!resolve(product, jobs, error)) {
    return 1;
  }
  // Checked before anything is created or deleted, so a refused request leaves the output folder
  // untouched.
  if (format == Format::PNG && product._nbr_fonts > 0) {
    error = std::string("the fonts of ") + product._name + " exist only as apic files";
    return 1;
  }
  const std::string ext = format == Format::PNG ? ".png" : ".apic";
  try {
    make_dirs(out_dir);
    Renderer renderer(font_dir);
    std::set<std::string> names;
    std::vector<Image> imgs;
    for (const Job& j : jobs) {
      Image img = renderer.render(product, jobs, j);
      if (format == Format::PNG) {
        write_png(out_dir + "/" + j._row->_name + ext, img._w, img._h, img._argb, img._type != 0);
      } else {
        write_file(out_dir + "/" + j._row->_name + ext, encode(img));
      }
      names.insert(j._row->_name);
      if (!sheet.empty()) {
        // Moved only after the file is written, and kept only when a sheet is wanted, which saves
        // the memory otherwise.
        imgs.push_back(std::move(img));
      }
    }
    for (int i = 0; i < product._nbr_fonts; ++i) {
      write_file(out_dir + "/" + product._fonts[i]._name + ".apic", renderer.make_font(product._fonts[i]));
      names.insert(product._fonts[i]._name);
    }
    // Comes after all files are written: a run that throws earlier deletes nothing.
    remove_others(out_dir, ext, names);
    if (!sheet.empty()) {
      // Backgrounds last, so the small pictures stay together.
      std::vector<Image> ordered;
      std::vector<Job> ordered_jobs;
      for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < imgs.size(); ++i) {
          // Pass 0 takes the pictures with alpha, pass 1 those of type 0. Images and jobs are
          // picked by the same index, which keeps the pairs together.
          if ((imgs[i]._type == 0) == (pass == 1)) {
            ordered.push_back(imgs[i]);
            ordered_jobs.push_back(jobs[i]);
          }
        }
      }
      contact_sheet(sheet, ordered, ordered_jobs, font_dir);
    }
  } catch (const std::exception& e) {
    error = e.what();
    return 1;
  }
  return 0;
}

}  // namespace skingen

#pragma once
// Drawing helpers over one cairo image: brushed metal, bevels, insets, shadows, knob caps, LEDs
// and hinted labels. Colours are 0xRRGGBB. All noise comes from a seeded generator, so a picture
// is the same at every run.

#include <cairo.h>

#include <cstdint>
#include <vector>
#include <functional>

namespace skingen {

class Fonts;

enum class Face { SANS, CONDENSED, CONDENSED_BOLD };

class Painter {
public:
  Painter(cairo_t* cr, cairo_surface_t* surface, int w, int h, Fonts& fonts, std::uint32_t seed);

  cairo_t* cr() const { return _cr; }
  int width() const { return _w; }
  int height() const { return _h; }

  void colour(std::uint32_t rgb, double alpha = 1.0);
  // Fills the current path with the pattern, then releases the pattern.
  void fill_with(cairo_pattern_t* pattern);
  void rounded(double x, double y, double w, double h, double r);
  // Vertical gradient fill of a rounded rectangle.
  void gradient_box(double x, double y, double w, double h, double r, std::uint32_t top, std::uint32_t bottom);
  // Brushed-metal panel: gradient, then horizontal grain over the area.
  void metal(double x, double y, double w, double h, std::uint32_t top, std::uint32_t bottom, double grain);
  // Horizontal streaks of +/- strength (0..255 scale) over opaque pixels of the area.
  void grain(int x, int y, int w, int h, double strength);
  // A recessed area: darker fill, shadow along the top and left, light edge bottom and right.
  void inset(double x, double y, double w, double h, double r, std::uint32_t fill, double depth = 1.0);
  // The picture's whole edge less a rounded opening `inset` pixels in (corner radius r), filled
  // with rgb at alpha: the rim of a screen that something below shows through.
  void rim(double inset, double r, std::uint32_t rgb, double alpha);
  // A raised plate with bevel.
  void raised(double x, double y, double w, double h, double r, std::uint32_t top, std::uint32_t bottom);
  // Fills a rectangle with rgb fading from alpha a0 at (gx0, gy0) to a1 at (gx1, gy1).
  void fade(double x, double y, double w, double h, double gx0, double gy0, double gx1, double gy1, std::uint32_t rgb,
            double a0, double a1);
  // Fills a disc with a radial glow of rgb: alpha a_in at r_in, fading to 0 at r.
  void glow(double cx, double cy, double r_in, double r, std::uint32_t rgb, double a_in, double white_core = 0.0);
  // Soft shadow of a rounded rectangle (several widening passes).
  void shadow(double x, double y, double w, double h, double r, double spread, double alpha);
  void shadow_circle(double cx, double cy, double r, double spread, double alpha);
  // Text with its top-left corner at (x, y); align 0 left, 1 centred on x, 2 right of x.
  // Returns the advance width.
  double text(const char* s, double x, double y, double size, std::uint32_t rgb, int align = 0,
              Face face = Face::CONDENSED_BOLD, double alpha = 1.0);
  // Engraved label: dark shadow below, light text on top.
  void label(const char* s, double x, double y, double size, std::uint32_t rgb, int align = 0,
             Face face = Face::CONDENSED_BOLD);
  double text_width(const char* s, double size, Face face = Face::CONDENSED_BOLD);
  // A knob cap centred on (cx, cy): skirt, knurled rim with `symmetry` grips turned by `turn`
  // (radians, counter-clockwise), radial-shaded top lit from light_angle, and a pointer line to
  // the right when pointer is set.
  void knob_cap(double cx, double cy, double r, double light_angle, std::uint32_t base, bool pointer,
                std::uint32_t pointer_rgb, int symmetry = 0, double turn = 0.0);
  // An LED: glow halo, lens with core; level 0 dark to 1 full.
  void led(double cx, double cy, double r, std::uint32_t rgb, double level);
  // Screw head.
  void screw(double cx, double cy, double r);
  // The round recess a knob sits in, lit along its lower rim.
  void round_well(double cx, double cy, double r);
  // n graduation ticks from `start` (turns) over three quarters of a turn clockwise, each with
  // its shadow.
  void ticks_ring(double cx, double cy, double r_in, double r_out, double start, int n);
  // The dark bed keys lie in, with its felt strip along the top.
  void keybed(double x, double y, double w, double h, double felt);
  // One part of a window's background, the part at (x, y) of a w_total x h_total window: the
  // panel gradient drawn over the whole window, so that the parts join without a seam, the
  // grain over the part, then paint in window coordinates.
  void panel_part(int x, int y, int w_total, int h_total, std::uint32_t top, std::uint32_t bottom,
                  const std::function<void()>& paint);
  // A raised plate carrying a title: pad pixels either side, size + 3 rows high.
  void title_plate(const char* title, double x, double y, double size, double pad, std::uint32_t top,
                   std::uint32_t bottom, std::uint32_t ink);

  Fonts& fonts() const { return _fonts; }
  // The picture's pixels, premultiplied 0xAARRGGBB, one row after another: written by a painter
  // that builds a picture from other pictures' pixels.
  void put_pixels(const std::vector<std::uint32_t>& argb);

private:
  cairo_t* _cr;
  cairo_surface_t* _surface;
  int _w;
  int _h;
  Fonts& _fonts;
  std::uint32_t _seed;
};

// The panels' shared palette.
inline constexpr std::uint32_t AMBER = 0xFFB43C;
inline constexpr std::uint32_t CYAN = 0x4CC8FF;
inline constexpr std::uint32_t GREEN = 0x52E06E;
inline constexpr std::uint32_t RED = 0xFF3A26;
inline constexpr std::uint32_t STEEL = 0x5A5E66;
inline constexpr std::uint32_t ALU = 0x7E838B;
inline constexpr std::uint32_t IVORY = 0xF4ECD8;
inline constexpr std::uint32_t EBONY = 0x1C1C1F;

inline bool starts(const char* s, const char* prefix) {
  for (; *prefix != 0; ++s, ++prefix) {
    if (*s != *prefix) {
      return false;
    }
  }
  return true;
}

// Colour helpers.
void colour_stop(cairo_pattern_t* p, double offset, std::uint32_t rgb, double alpha = 1.0);
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);
// Relative luminance of an sRGB colour (0 to 1), and the contrast of two colours (1 to 21).
double luminance(std::uint32_t rgb);
double contrast(std::uint32_t a, std::uint32_t b);
std::uint32_t shade(std::uint32_t rgb, double f); // f > 1 lighter, < 1 darker

}  // namespace skingen

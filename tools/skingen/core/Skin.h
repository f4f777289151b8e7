#pragma once
// The skin generator's model: a product's picture rows (name and hot spot, from the editor's
// X-macro include), the declarative recipe table that says how each row is drawn, and the
// bitmap fonts. resolve() pairs rows and recipes and refuses a row without recipe or a recipe
// without row; render() draws one picture; the writer turns it into apic bytes.

#include "skingen/apic/ApicWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skingen {

struct PicRow {
  const char* _name;
  int _hot_x;
  int _hot_y;
};

// How a picture is drawn. Control pictures are alpha pictures (type 1, depth 24); backgrounds
// are opaque (type 0, depth 24).
enum class Look {
  BACKGROUND,
  KNOB_CAP,        // frame of a knob cap turned to the frame's angle, grips in its symmetry
  KNOB_SCALE,      // graduation ring with ticks around the hot spot
  KNOB_BODY_SCALE, // graduation with the knob's body (knobs without frames)
  KNOB_SELECT,     // selection ring
  KNOB_HALO,       // highlight glow
  KNOB_ARROW,      // small arrow mark
  KNOB_SPOT,       // bright pointer spot starting at the hot spot, pointing right
  KNOB_NEEDLE,     // pointer line from the pivot, lit on its outer part
  KNOB_NEEDLE_SHADOW,
  KNOB_DOME,       // centre cap drawn over the pointer
  KNOB_WHOLE,      // a whole rotating cap centred on the hot spot
  FADER_WHEEL,     // wheel handle (vertical)
  FADER_HANDLE,    // horizontal fader handle
  FADER_SCALE,
  FADER_SELECT,
  FADER_GLOW,
  SWITCH_POS,      // lit position of a switch
  SWITCH_SCALE,    // unlit positions of a switch, under the lit one
  LED,             // LED frames from dark to full glow
  LIT_BUTTON,      // two-state lit button
  PUSH_BUTTON,     // button at rest and pressed
  NUMBER_KEY,      // small button showing its number, at rest and pressed: a pair of frames per number
  KEY_WHITE,
  KEY_BLACK,
  KEY_LED,         // LED overlay of a key
  SPIN,            // spin button part
  SCROLL_BUTTON,
  SCROLL_HANDLE,
  LAYER,           // picture-layer icon
  LED_METER,       // LED ring: graduation (unlit) or lit
  METER_FACE,      // cream needle-meter face with dB ticks
  METER_NEEDLE,
  METER_COVER,
  METER_LIGHT,
  OVERLAY_DOT,
  TREE_MARK,
  TEXT_WELL,
  TEXT_GLASS,      // the rim and sheen a text box lays over its text: clear inside
  SCOPE,
  SCOPE_GLASS,     // grid and glass over an opaque scope display, clear in between
  KNOB_POINTER_CAP, // cap frame with its pointer line, turned to the frame's angle
  HIGHLIGHT_BAR,   // soft glow filling the picture (highlights beside a control)
  WHEEL,           // ribbed wheel frames, the ribs turned by the frame
  WHEEL_MARK,      // the lit band marking a wheel's handle
  WHEEL_SLOT,      // the dark slot a wheel turns in
  RAIL,            // segmented bar meter along the picture's long side, lit
  LED_STACK,       // column of position lamps 16 pixels apart, the frame's one lit
  PRESET_KEY,      // preset button: a key-shaped plate with its number and a lamp
  PIANO_WHITE,     // white key of the 86-pixel octave; text: chromatic index, or "L" (no key left of it)
  PIANO_BLACK,
  KEY_MASK,        // tinted glass laid over one octave of keys
  CURVE,           // response curve display, one curve per frame
  WAVE_LAYER,      // glowing waveform on a clear ground, one waveform per frame
  PATH,            // band routing diagram, one routing per frame
  PRODUCT          // drawn by the product's own picture painter
};

// One recipe covers the rows from _first to _last (inclusive, in table order; _last null for a
// single row). Text fields hold labels, '|' between the labels of successive frames.
struct Recipe {
  const char* _first;
  const char* _last;
  Look _look;
  int _w;
  int _h;
  std::uint32_t _colour; // accent 0xRRGGBB
  const char* _text;
};

struct FontRecipe {
  const char* _name;
  const char* _face_file; // a file of the font folder
  int _pixel_size;
  int _line_height;
};

// The backgrounds of a product are drawn by the product's own painter.
struct Job;
class Painter;
struct Product {
  const char* _name;
  int _edition;
  const PicRow* _rows;
  int _nbr_rows;
  const Recipe* _recipes;
  int _nbr_recipes;
  const FontRecipe* _fonts;
  int _nbr_fonts;
  void (*_paint_background)(Painter& p, const char* name);
  // Pictures of the look PRODUCT: the row's job (its recipe, frame and frame count).
  void (*_paint_picture)(Painter& p, const Job& job) = nullptr;
};

// The products with a skin, one function per product and edition; find_product looks them up.
const Product& synquell_edition_1();
const Product& synquell_edition_2();
const Product& grindace_edition_1();
const Product& driftling_edition_1();
const Product& gaspwell_edition_1();
const Product& tapfellows_edition_1();
const Product& tapfellows_edition_2();
const Product& sanguel_edition_1();
const Product& sanguel_edition_2();
const Product& clawmere_edition_1();
const Product& clawmere_edition_2();
const Product& fourbrine_edition_1();
const Product& fourbrine_edition_2();
const Product& installer_edition_1();
const Product* find_product(const std::string& name, int edition);

// One picture to make: the row, its recipe, the frame number within the recipe.
struct Job {
  int _index = 0;
  const PicRow* _row = nullptr;
  const Recipe* _recipe = nullptr;
  int _frame = 0;
  int _nbr_frames = 1;
};

// Pairs rows and recipes; on a mismatch returns false with the reason.
bool resolve(const Product& product, std::vector<Job>& jobs, std::string& error);

// A drawn picture: straight (not premultiplied) 0xAARRGGBB words, row by row.
struct Image {
  int _w = 0;
  int _h = 0;
  int _type = 1;
  int _hot_x = 0;
  int _hot_y = 0;
  std::vector<std::uint32_t> _argb;
};

class Fonts;

// Draws pictures and fonts; holds the FreeType faces for labels and bitmap fonts.
class Renderer {
public:
  explicit Renderer(const std::string& font_dir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Image render(const Product& product, const std::vector<Job>& jobs, const Job& job);
  Bytes make_font(const FontRecipe& font);

private:
  Fonts* _fonts;
};

Bytes encode(const Image& img);

class Painter;

// A picture of w x h drawn by paint on a fresh surface: type 0 opaque (composited over black),
// 1 with its alpha (straight). The seed feeds the painter's noise.
Image paint_image(Fonts& fonts, int w, int h, int type, std::uint32_t seed, const std::function<void(Painter&)>& paint);
// The seed of a picture's grain, from its name.
std::uint32_t seed_of(const char* name);

// How the pictures are written: apic files (the plug-in editors'), or PNG files (the
// installer's: opaque pictures as RGB, the others as RGBA with straight alpha).
enum class Format { APIC, PNG };
// "apic" or "png"; false for anything else.
bool parse_format(const std::string& text, Format& format);

// Writes every picture and font of the product as <out_dir>/<name>.apic (or .png), removes other
// files of that extension from the folder, and writes the contact sheet when a path is given.
// Fonts exist only as apic files. 0 or an error.
int generate(const Product& product, const std::string& font_dir, const std::string& out_dir,
             const std::string& contact_sheet, std::string& error, Format format = Format::APIC);

}  // namespace skingen

// The installer's pictures, written as PNG files into the application's Resources: the page
// background, push buttons in their three states (".off", ".on", ".over"), the check box
// flip-flop in its four (".on", ".on.over", ".off", ".off.over"), the nine-piece pictures the
// text field, the progress bar and the scroll thumb stretch, the progress groove, the licence
// text the scroll image shows, and the five cursors the GUI core loads by name. A light page
// with a deep blue header; blue accents.

#include "Painter.h"
#include "Skin.h"

#include <cairo.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <cstring>
#include <stdexcept>
#include <string>

namespace skingen {

namespace {

// Colours here are 0xRRGGBB. INK writes the licence text and the labels of buttons whose recipe
// colour is 0; ACCENT is both the colour many recipes pass on and the edge of a neutral button
// under the mouse.
constexpr std::uint32_t INK = 0x1E2633;
constexpr std::uint32_t ACCENT = 0x2F6FD6;
constexpr std::uint32_t HEADER_TOP = 0x1C2B4A;
constexpr std::uint32_t HEADER_BOTTOM = 0x14203A;
constexpr std::uint32_t PAGE = 0xF5F6F8;

// The page: 640 x 420, header 72 high, button bar from 364.
constexpr int PAGE_W = 640;
// The button bar runs from BAR_Y to the page's bottom, 420 - 364 = 56 rows, so a change of either
// number resizes it.
constexpr int PAGE_H = 420;
constexpr int HEADER_H = 72;
constexpr int BAR_Y = 364;

// Row order matters: the rows of a button or of the check box stand in the order of the frame
// numbers its painter uses. The number pairs of the cursors agree with the drawn shapes: (3, 4) is
// by the arrow's tip at (3.5, 4), (8, 8) by the middle of the resize arrow. Moving a shape in
// paint_cursor means changing its pair here too.
const PicRow ROWS[] = {
  {"page", 0, 0},
  {"next.off", 0, 0}, {"next.on", 0, 0}, {"next.over", 0, 0},
  {"back.off", 0, 0}, {"back.on", 0, 0}, {"back.over", 0, 0},
  {"install.off", 0, 0}, {"install.on", 0, 0}, {"install.over", 0, 0},
  {"quit.off", 0, 0}, {"quit.on", 0, 0}, {"quit.over", 0, 0},
  {"finish.off", 0, 0}, {"finish.on", 0, 0}, {"finish.over", 0, 0},
  {"choose.off", 0, 0}, {"choose.on", 0, 0}, {"choose.over", 0, 0},
  {"check.on", 0, 0}, {"check.on.over", 0, 0}, {"check.off", 0, 0}, {"check.off.over", 0, 0},
  {"field", 0, 0},
  {"bar", 0, 0},
  {"track", 0, 0},
  {"thumb", 0, 0},
  {"licence", 0, 0},
  {"zolt.cursor.mac.arrow", 3, 4},
  {"zolt.cursor.mac.arrow.popup", 3, 4},
  {"zolt.cursor.mac.hand.pointing", 7, 2},
  {"zolt.cursor.mac.ibeam", 3, 8},
  {"zolt.cursor.mac.resize.vertical", 8, 8},
};

// Texts: "button:<label>" (frames off, on, over), "check" (frames on, on over, off, off over),
// the nine-piece and plain pictures by name, "cursor:<kind>".
const Recipe RECIPES[] = {
  {"page", nullptr, Look::BACKGROUND, PAGE_W, PAGE_H, 0, nullptr},
  {"next.off", "next.over", Look::PRODUCT, 104, 30, ACCENT, "button:Continue"},
  {"back.off", "back.over", Look::PRODUCT, 104, 30, 0, "button:Go Back"},
  {"install.off", "install.over", Look::PRODUCT, 104, 30, ACCENT, "button:Install"},
  {"quit.off", "quit.over", Look::PRODUCT, 104, 30, 0, "button:Quit"},
  {"finish.off", "finish.over", Look::PRODUCT, 104, 30, ACCENT, "button:Finish"},
  {"choose.off", "choose.over", Look::PRODUCT, 104, 30, 0, "button:Choose..."},
  {"check.on", "check.off.over", Look::PRODUCT, 20, 20, ACCENT, "check"},
  {"field", nullptr, Look::PRODUCT, 24, 24, ACCENT, "field"},
  {"bar", nullptr, Look::PRODUCT, 20, 16, ACCENT, "bar"},
  {"track", nullptr, Look::PRODUCT, 404, 20, 0, "track"},
  {"thumb", nullptr, Look::PRODUCT, 12, 32, 0, "thumb"},
  {"licence", nullptr, Look::PRODUCT, 460, 720, 0, "licence"},
  {"zolt.cursor.mac.arrow", nullptr, Look::PRODUCT, 16, 16, 0, "cursor:arrow"},
  {"zolt.cursor.mac.arrow.popup", nullptr, Look::PRODUCT, 16, 16, 0, "cursor:popup"},
  {"zolt.cursor.mac.hand.pointing", nullptr, Look::PRODUCT, 16, 16, 0, "cursor:hand"},
  {"zolt.cursor.mac.ibeam", nullptr, Look::PRODUCT, 16, 16, 0, "cursor:ibeam"},
  {"zolt.cursor.mac.resize.vertical", nullptr, Look::PRODUCT, 16, 16, 0, "cursor:resize"},
};

// Our own licence text, paragraph by paragraph; wrapped to the picture's width.
const char* const LICENCE[] = {
  "ZOLTWERKS SOFTWARE LICENCE AGREEMENT",
  "Please read this agreement carefully before you install the software. By installing it you "
  "agree to be bound by its terms. If you do not agree, quit the installer now.",
  "1. Licence. ZoltWerks grants you a personal, non-exclusive licence to install and use the "
  "plug-ins on the computers you own or control, for making and processing audio of any kind, "
  "commercial work included.",
  "2. Restrictions. You may not rent, lease or lend the software, nor decompile, disassemble or "
  "reverse engineer it except where the law expressly allows it. You may not remove or change "
  "any notice of ownership in the software or its documentation.",
  "3. Ownership. The software, its pictures, sounds and factory programs are the property of "
  "ZoltWerks and are protected by copyright law. Sounds you make with the software are yours.",
  "4. Updates. Updates of the software are covered by this agreement unless they come with one "
  "of their own.",
  "5. No warranty. The software is provided as it is, without warranty of any kind, express or "
  "implied, including the warranties of merchantability and fitness for a particular purpose. "
  "You bear the whole risk of its quality and performance.",
  "6. Limitation of liability. In no event shall ZoltWerks be liable for any damages, including "
  "lost profits, lost data or interrupted work, arising out of the use of or the inability to "
  "use the software, even if it was advised of the possibility of such damages.",
  "7. Termination. This licence ends automatically if you fail to comply with its terms. You "
  "shall then remove every copy of the software from your computers.",
  "8. General. This agreement is the whole agreement between you and ZoltWerks about the "
  "software. If a part of it is held invalid, the rest remains in force.",
  "Thank you for choosing ZoltWerks.",
};

// The three button states: frame 0 off, 1 on (pressed), 2 over.
void paint_button(Painter& p, const char* label, std::uint32_t accent, int frame) {
  cairo_t* cr = p.cr();
  const double w = p.width();
  const double h = p.height();
  // A recipe colour of 0 means "neutral button", so pure black can't serve as an accent.
  const bool primary = accent != 0;
  // These are the colours of frame 0; the branches below replace them for the other two states.
  std::uint32_t top = primary ? shade(accent, 1.18) : 0xFFFFFF;
  std::uint32_t bottom = primary ? shade(accent, 0.88) : 0xE4E7EC;
  if (frame == 2) {
    top = primary ? shade(accent, 1.32) : 0xFFFFFF;
    bottom = primary ? shade(accent, 1.0) : 0xEDF1F7;
  } else if (frame == 1) {
    // Pressed, the gradient turns round: the lighter end is at the bottom, which makes the button
    // look sunk.
    top = primary ? shade(accent, 0.78) : 0xD3D8E0;
    bottom = primary ? shade(accent, 0.92) : 0xE2E6EC;
  }
  // The shadow goes first so that the box covers its inner part. The box stays 1.5 pixels off the
  // picture's edge to leave room for it, and a pressed button gets less than half the shadow.
  p.shadow(2, 2, w - 4, h - 4, 5, 1.5, frame == 1 ? 0.10 : 0.22);
  p.gradient_box(1.5, 1.5, w - 3, h - 3, 5, top, bottom);
  // Cairo centres a stroke on its path, so a one-pixel line at 1.5 fills the pixel from 1 to 2
  // exactly; at a whole coordinate it would smear over two.
  p.rounded(1.5, 1.5, w - 3, h - 3, 5);
  // Of the neutral states just the hovered one gets the blue edge; a primary button keeps the same
  // dark edge in all three frames.
  p.colour(primary ? shade(accent, 0.62) : (frame == 2 ? ACCENT : 0x9AA3B0), 1.0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const std::uint32_t ink = primary ? 0xFFFFFF : INK;
  const double size = 13;
  // The label drops by one pixel when pressed: with a height of 30 its y is (30 - 13) / 2 - 1 =
  // 7.5, or 8.5 in frame 1.
  p.text(label, w / 2, (h - size) / 2 - 1 + (frame == 1 ? 1 : 0), size, ink, 1, Face::SANS);
}

// Frames: 0 on, 1 on over, 2 off, 3 off over.
void paint_check(Painter& p, std::uint32_t accent, int frame) {
  cairo_t* cr = p.cr();
  const bool on = frame < 2;
  // Odd frames are the hovered ones: 1 is on and over, 3 is off and over.
  const bool over = frame % 2 == 1;
  // The width serves for both sides, so the picture has to be square.
  const double w = p.width();
  if (on) {
    p.gradient_box(2.5, 2.5, w - 5, w - 5, 4, shade(accent, over ? 1.3 : 1.15), shade(accent, over ? 1.0 : 0.88));
    p.rounded(2.5, 2.5, w - 5, w - 5, 4);
    p.colour(shade(accent, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The tick has fixed coordinates, made for the 20 x 20 picture whose box spans 2.5 to 17.5. It
    // won't follow another size in the recipe.
    cairo_move_to(cr, 6, 10.5);
    cairo_line_to(cr, 9, 13.5);
    cairo_line_to(cr, 14.5, 6.5);
    p.colour(0xFFFFFF);
    cairo_stroke(cr);
  } else {
    p.gradient_box(2.5, 2.5, w - 5, w - 5, 4, 0xFFFFFF, 0xE9ECF1);
    p.rounded(2.5, 2.5, w - 5, w - 5, 4);
    p.colour(over ? accent : 0x8C96A4);
    cairo_set_line_width(cr, over ? 1.4 : 1);
    cairo_stroke(cr);
  }
}

// Shapes are given in fixed coordinates for a 16 x 16 picture. Black shapes carry a white rim, the
// hand the reverse, so that they show on light and dark ground alike.
void paint_cursor(Painter& p, const std::string& kind) {
  cairo_t* cr = p.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Strokes first, then fills the same path, which is why the stroke must preserve it. The fill
  // hides the inner half of the stroke, so a width of 2 leaves a rim of one pixel.
  const auto outline = [&](double width) {
    cairo_set_line_width(cr, width);
    p.colour(0xFFFFFF);
    cairo_stroke_preserve(cr);
    p.colour(0x000000);
    cairo_fill(cr);
  };
  const auto polygon = [&](std::initializer_list<std::pair<double, double>> pts, double width) {
    bool first = true;
    for (const auto& [x, y] : pts) {
      first ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
      first = false;
    }
    // Closing the path gives the rim a proper join at the starting corner; a fill alone would not
    // need it.
    cairo_close_path(cr);
    outline(width);
  };
  if (kind == "arrow" || kind == "popup") {
    polygon({{3.5, 4}, {3.5, 15}, {6.2, 12.4}, {8.2, 15.2}, {9.8, 14.4}, {8.0, 11.6}, {11.5, 11.4}}, 2);
    if (kind == "popup") {
      polygon({{10.5, 1.5}, {15.5, 1.5}, {13, 4.5}}, 1.5);
    }
  } else if (kind == "hand") {
    // A pointing finger above a closed hand.
    p.rounded(5.5, 1.5, 3, 8, 1.5);
    p.rounded(3.5, 7.5, 10, 7.5, 3);
    // The colours are the reverse of outline's, hence the separate code; again the white fill
    // covers the stroke's inner half.
    cairo_set_line_width(cr, 2);
    p.colour(0x000000);
    cairo_stroke_preserve(cr);
    p.colour(0xFFFFFF);
    cairo_fill(cr);
    // The finger reaches down to 9.5 and the hand begins at 7.5. Filling the finger again clears
    // any black left where the two overlap.
    p.rounded(5.5, 1.5, 3, 8, 1.5);
    p.colour(0xFFFFFF);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    p.colour(0x000000);
    for (double x : {8.5, 11.0}) {
      cairo_move_to(cr, x, 8.5);
      cairo_line_to(cr, x, 11);
    }
    cairo_stroke(cr);
  } else if (kind == "ibeam") {
    // The white pass must come first: 3 wide under 1 wide leaves a pixel of white on either side.
    // The path is built anew in each pass because cairo_stroke consumes it. With round caps the
    // white reaches from 1.5 - 1.5 = 0 to 14.5 + 1.5 = 16, the full height.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_set_line_width(cr, pass == 0 ? 3 : 1);
      p.colour(pass == 0 ? 0xFFFFFF : 0x000000);
      cairo_move_to(cr, 1.5, 1.5);
      cairo_line_to(cr, 5.5, 1.5);
      cairo_move_to(cr, 3.5, 1.5);
      cairo_line_to(cr, 3.5, 14.5);
      cairo_move_to(cr, 1.5, 14.5);
      cairo_line_to(cr, 5.5, 14.5);
      cairo_stroke(cr);
    }
  } else if (kind == "resize") {
    polygon({{8.5, 1}, {12.5, 5.5}, {9.8, 5.5}, {9.8, 10.5}, {12.5, 10.5}, {8.5, 15}, {4.5, 10.5}, {7.2, 10.5},
             {7.2, 5.5}, {4.5, 5.5}},
            2);
  } else {
    // A misspelt kind in a recipe stops here instead of yielding an empty picture.
    throw std::runtime_error("no cursor " + kind);
  }
}

// Wraps a paragraph into the width; the y after it.
double paragraph(Painter& p, const char* text, double x, double y, double width, double size, Face face) {
  std::string line;
  std::string word;
  const double leading = size * 1.45;
  // Draws the pending line and moves y, the function's own copy, down by one leading: 17.4 for
  // size 12. An empty line draws nothing and takes no height, so an empty text returns y
  // unchanged.
  const auto flush = [&] {
    if (!line.empty()) {
      p.text(line.c_str(), x, y, size, INK, 0, face);
      y += leading;
      line.clear();
    }
  };
  for (const char* c = text;; ++c) {
    // The closing zero counts as a space, so the last word is placed like the others before the
    // loop ends.
    if (*c == ' ' || *c == 0) {
      const std::string trial = line.empty() ? word : line + " " + word;
      // A word that starts a line is taken without measuring. One wider than the column therefore
      // runs past it; it is neither split nor preceded by a blank line.
      if (!line.empty() && p.text_width(trial.c_str(), size, face) > width) {
        flush();
        line = word;
      } else {
        line = trial;
      }
      word.clear();
      if (*c == 0) {
        break;
      }
    } else {
      word += *c;
    }
  }
  // The last line is still pending when the loop ends.
  flush();
  return y;
}

// Picks the painter by the recipe's text. The text must not be null, since a std::string is built
// from it; the "page" recipe has none and belongs to paint_background.
void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string text = r._text;
  const double w = p.width();
  const double h = p.height();
  // Compares the seven-character prefix, then skips it: "button:Go Back" gives the label "Go
  // Back". A shorter text such as "bar" simply compares unequal.
  if (text.compare(0, 7, "button:") == 0) {
    paint_button(p, text.c_str() + 7, r._colour, job._frame);
  } else if (text == "check") {
    paint_check(p, r._colour, job._frame);
  } else if (text == "field") {
    // White well with a thin frame, corners 8 wide: centre (8, 8, 8, 8).
    p.rounded(0.5, 0.5, w - 1, h - 1, 4);
    p.colour(0xFFFFFF);
    // The path is kept for the frame's stroke. The faint shade under the top edge comes last, or
    // the white fill would cover it.
    cairo_fill_preserve(cr);
    p.colour(0x9AA3B0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    p.fade(1, 1, w - 2, 4, 0, 1, 0, 5, 0x000000, 0.10, 0.0);
  } else if (text == "bar") {
    // The glossy fill, ends 8 and 4 wide: centre (8, 0, 4, 16).
    p.gradient_box(0, 0, w, h, 7, shade(r._colour, 1.35), shade(r._colour, 0.85));
    p.rounded(1, 1, w - 2, h / 2 - 1, 6);
    p.colour(0xFFFFFF, 0.28);
    cairo_fill(cr);
  } else if (text == "track") {
    p.inset(0.5, 0.5, w - 1, h - 1, 9, 0xDDE1E7, 0.8);
  } else if (text == "thumb") {
    // Rounded ends 6 high: centre (0, 6, 12, 20).
    p.gradient_box(2, 0.5, w - 4, h - 1, 4, 0xA9B1BD, 0x8C96A4);
  } else if (text == "licence") {
    p.colour(0xFFFFFF);
    cairo_paint(cr);
    double y = 12;
    for (std::size_t i = 0; i < sizeof(LICENCE) / sizeof(LICENCE[0]); ++i) {
      // The first entry is the heading, larger and bold. Each paragraph starts 9 pixels below the
      // y the previous one returned.
      y = paragraph(p, LICENCE[i], 14, y, w - 28, i == 0 ? 14 : 12, i == 0 ? Face::CONDENSED_BOLD : Face::SANS) + 9;
    }
    // y already includes the last gap of 9, so this trips slightly before the text touches the
    // edge. Longer licence text may need a taller picture than the recipe's 720.
    if (y > h) {
      throw std::runtime_error("the licence text runs past its picture");
    }
  } else if (text.compare(0, 7, "cursor:") == 0) {
    paint_cursor(p, text.substr(7));
  } else {
    throw std::runtime_error("no installer picture " + text);
  }
}

void paint_background(Painter& p, const char* /*name*/) {
  cairo_t* cr = p.cr();
  // Cairo paints over what is there, so the page colour has to come first, and the header before
  // its shadow and the mark.
  p.colour(PAGE);
  cairo_paint(cr);
  p.gradient_box(0, 0, PAGE_W, HEADER_H, 0, HEADER_TOP, HEADER_BOTTOM);
  p.fade(0, HEADER_H, PAGE_W, 6, 0, HEADER_H, 0, HEADER_H + 6, 0x000000, 0.18, 0.0);
  // The mark: a blue disc with a bolt, then the name.
  p.glow(44, 36, 14, 26, ACCENT, 0.35);
  cairo_arc(cr, 44, 36, 16, 0, 2 * 3.14159265358979);
  p.colour(ACCENT);
  cairo_fill(cr);
  cairo_move_to(cr, 47, 24);
  cairo_line_to(cr, 37, 38);
  cairo_line_to(cr, 44, 38);
  cairo_line_to(cr, 41, 48);
  cairo_line_to(cr, 51, 34);
  cairo_line_to(cr, 44, 34);
  cairo_close_path(cr);
  p.colour(0xFFFFFF);
  cairo_fill(cr);
  p.text("ZoltWerks", 72, 16, 22, 0xFFFFFF, 0, Face::CONDENSED_BOLD);
  p.text("Plugin Installer", 72, 44, 13, 0xAFC3E6, 0, Face::SANS);
  // The button bar.
  p.colour(0xE9ECF1);
  cairo_rectangle(cr, 0, BAR_Y, PAGE_W, PAGE_H - BAR_Y);
  cairo_fill(cr);
  p.colour(0xCCD2DA);
  // The separator lies on the bar's own top row, so it must follow the bar's fill.
  cairo_rectangle(cr, 0, BAR_Y, PAGE_W, 1);
  cairo_fill(cr);
}

const Product INSTALLER_1 = {
  "installer", 1, ROWS, int(sizeof(ROWS) / sizeof(ROWS[0])), RECIPES, int(sizeof(RECIPES) / sizeof(RECIPES[0])),
  nullptr, 0, &paint_background, &paint_picture,
};

}  // namespace

// The tables above are local to this file; this reference is how other code reaches them. It
// points to an object that lasts as long as the program, so callers own nothing.
const Product& installer_edition_1() { return INSTALLER_1; }

}  // namespace skingen

// Screenshots of an editor as the headless host takes them, held against what they must show:
// the stored screenshot of the same script (exactly: rendering is bit-exact), and the bare
// background pictures of the bundle's skin, which every drawn control must change somewhere in
// its box.
#pragma once

#include "support/ApicPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cocoa/WindowServer.h"

namespace zolt::test {

struct Shot {
  std::vector<uint32_t> px;  // 0xRRGGBB
  int w = 0;
  int h = 0;
  uint32_t at(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)] & 0xFFFFFF; }
};

inline Shot read_shot(const std::string& path) {
  Shot s;
  std::string err;
  EXPECT_TRUE(platform::cocoa::read_png(path, s.px, s.w, s.h, err)) << err;
  return s;
}

// A GUI script of a golden folder (scripts/make-goldens.sh runs it there) with every
// "shot NAME" written into dir instead; names lists the shots in script order.
inline std::string golden_script(const std::string& golden_dir, const std::string& dir, std::vector<std::string>& names,
                                 const std::string& file = "shots.txt") {
  std::ifstream f(golden_dir + "/" + file);
  EXPECT_TRUE(f.good()) << golden_dir << "/" << file;
  std::string out;
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind("shot ", 0) == 0) {
      names.push_back(line.substr(5));
      line = "shot " + dir + "/" + names.back();
    }
    out += line + "\n";
  }
  return out;
}

// A box of a screenshot: left, top, width, height.
struct ShotBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Exactly the stored screenshot: the count of differing pixels and the first of them. The boxes
// of skip are left out: what is drawn there runs with the clock (a scope's trace), so it depends
// on how many ticks the machine gave the script's waits.
inline void expect_same_as_stored(const std::string& png, const std::string& stored,
                                  const std::vector<ShotBox>& skip = {}) {
  const Shot a = read_shot(png);
  const Shot b = read_shot(stored);
  ASSERT_EQ(a.w * 10000 + a.h, b.w * 10000 + b.h) << png;
  long diff = 0;
  int first = -1;
  for (std::size_t i = 0; i < a.px.size(); ++i) {
    const int x = int(i % std::size_t(a.w));
    const int y = int(i / std::size_t(a.w));
    if (std::any_of(skip.begin(), skip.end(), [x, y](const ShotBox& box) { return box.holds(x, y); })) continue;
    if ((a.px[i] & 0xFFFFFF) != (b.px[i] & 0xFFFFFF)) {
      if (first < 0) first = int(i);
      ++diff;
    }
  }
  EXPECT_EQ(diff, 0) << png << " differs from " << stored << " first at (" << (first % std::max(a.w, 1)) << ", "
                     << (first / std::max(a.w, 1)) << "); regenerate with scripts/make-goldens.sh after a deliberate change";
}

// One background picture of the skin as 0xRRGGBB pixels, read from its apic file.
struct BkgPic {
  std::vector<uint32_t> px;
  int w = 0;
  int h = 0;
};

inline BkgPic read_bkg(const std::string& skin_dir, const std::string& name) {
  BkgPic p;
  p.px = zolt_test::apic_pixels(skin_dir + "/" + name + ".apic", p.w, p.h);
  EXPECT_FALSE(p.px.empty()) << "cannot read " << name;
  for (uint32_t& v : p.px) v &= 0xFFFFFF;
  return p;
}

struct Tile {
  std::string name;
  int x, y;
};

// The window with nothing but its backgrounds: the tiles of one window state.
inline Shot bare_window(const std::string& skin_dir, const std::vector<Tile>& tiles, int w, int h) {
  Shot s;
  s.w = w;
  s.h = h;
  s.px.assign(std::size_t(w) * std::size_t(h), 0);
  for (const Tile& t : tiles) {
    const BkgPic p = read_bkg(skin_dir, t.name);
    for (int y = 0; y < p.h && t.y + y < h; ++y) {
      for (int x = 0; x < p.w && t.x + x < w; ++x) {
        s.px[std::size_t(t.y + y) * std::size_t(w) + std::size_t(t.x + x)] = p.px[std::size_t(y) * std::size_t(p.w) + std::size_t(x)];
      }
    }
  }
  return s;
}

// Of several window states, the one whose backgrounds the shot shows most of.
inline Shot bare_window_of(const Shot& shot, const std::string& skin_dir, const std::vector<std::vector<Tile>>& states) {
  Shot best;
  long best_same = -1;
  for (const std::vector<Tile>& tiles : states) {
    Shot bare = bare_window(skin_dir, tiles, shot.w, shot.h);
    long same = 0;
    for (std::size_t i = 0; i < bare.px.size() && i < shot.px.size(); ++i) same += bare.px[i] == (shot.px[i] & 0xFFFFFF);
    if (same > best_same) {
      best_same = same;
      best = std::move(bare);
    }
  }
  return best;
}

// How many pixels of the box (window coordinates, clipped) differ between two pictures.
inline long changed_in(const Shot& a, const Shot& b, int x1, int y1, int x2, int y2) {
  long n = 0;
  for (int y = std::max(y1, 0); y < std::min(y2, std::min(a.h, b.h)); ++y) {
    for (int x = std::max(x1, 0); x < std::min(x2, std::min(a.w, b.w)); ++x) n += a.at(x, y) != b.at(x, y);
  }
  return n;
}

// The contrast ratio of two colours 0xRRGGBB (relative luminance of sRGB, 1 to 21).
inline double contrast_ratio(uint32_t a, uint32_t b) {
  auto lum = [](uint32_t c) {
    const double weight[3] = {0.0722, 0.7152, 0.2126};
    double l = 0;
    for (int k = 0; k < 3; ++k) {
      const double v = double((c >> (8 * k)) & 0xFF) / 255.0;
      l += weight[k] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return l;
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A line of text in a screenshot: what is drawn behind it (the commonest colour of its band),
// its ink (the colour of the band that stands out most from it) and their contrast.
struct TextLine {
  int index = 0;
  uint32_t ink = 0;
  uint32_t behind = 0;
  double contrast = 1;
};

// The lines of a list: n bands of the given height from (x, y), w wide; a band with fewer than
// 15 pixels apart from its background holds no text and is left out.
inline std::vector<TextLine> text_lines(const Shot& s, int x, int y, int w, int n, int height) {
  std::vector<TextLine> out;
  for (int i = 0; i < n; ++i) {
    std::vector<uint32_t> px;
    for (int v = y + i * height; v < y + (i + 1) * height; ++v) {
      for (int u = x; u < x + w; ++u) px.push_back(s.at(u, v));
    }
    std::vector<uint32_t> sorted = px;
    std::sort(sorted.begin(), sorted.end());
    uint32_t behind = 0;
    std::size_t best = 0;
    for (std::size_t a = 0; a < sorted.size();) {
      std::size_t b = a;
      while (b < sorted.size() && sorted[b] == sorted[a]) ++b;
      if (b - a > best) {
        best = b - a;
        behind = sorted[a];
      }
      a = b;
    }
    TextLine line{i, behind, behind, 1};
    int apart = 0;
    for (uint32_t c : px) {
      const double k = contrast_ratio(c, behind);
      apart += k > 1.3;
      if (k > line.contrast) {
        line.contrast = k;
        line.ink = c;
      }
    }
    if (apart >= 15) out.push_back(line);
  }
  return out;
}

// Every line of a list holds text at a contrast of 4.5:1 at least, and there are that many.
inline void expect_lines_read(const Shot& s, int x, int y, int w, int n, int height, std::size_t nbr_lines) {
  const std::vector<TextLine> lines = text_lines(s, x, y, w, n, height);
  EXPECT_EQ(lines.size(), nbr_lines);
  for (const TextLine& l : lines) {
    EXPECT_GE(l.contrast, 4.5) << "line " << l.index << ": " << std::hex << l.ink << " on " << l.behind;
  }
}

// How many colours the box (window coordinates, clipped) shows: 1 for a flat fill.
inline long colours_in(const Shot& a, int x1, int y1, int x2, int y2) {
  std::vector<uint32_t> seen;
  for (int y = std::max(y1, 0); y < std::min(y2, a.h); ++y) {
    for (int x = std::max(x1, 0); x < std::min(x2, a.w); ++x) seen.push_back(a.at(x, y));
  }
  std::sort(seen.begin(), seen.end());
  return long(std::unique(seen.begin(), seen.end()) - seen.begin());
}

}  // namespace zolt::test

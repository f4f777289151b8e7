// zolt_skingen: draws a product's skin (pictures and fonts) as apic files.
//
//   zolt_skingen --product synquell --edition 1 --fonts DIR --out DIR [--contact-sheet F.png]
//                [--format apic|png]

#include "skingen/core/Skin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Reads the options as name and value pairs, looks the product up and hands it to generate() with
// the folders and the format. Only --out has to be given, since the rest have defaults, and a
// repeated option overwrites the earlier value. The exit code is 2 for a bad command line or an
// unknown product, 1 when generate() reports an error, and 0 on success.
int main(int argc, char** argv) {
  std::string product = "synquell";
  int edition = 1;
  std::string fonts = SKINGEN_FONT_DIR;
  std::string out;
  std::string sheet;
  skingen::Format format = skingen::Format::APIC;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Comes before the name is looked at, so a last argument without a value gets this message
    // even when the option is unknown.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "zolt_skingen: %s needs a value\n", a.c_str());
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--product") {
      product = v;
    } else if (a == "--edition") {
      // atoi gives 0 for text that is not a number, and that 0 goes on to find_product.
      edition = std::atoi(v.c_str());
    } else if (a == "--fonts") {
      fonts = v;
    } else if (a == "--out") {
      out = v;
    } else if (a == "--contact-sheet") {
      sheet = v;
    } else if (a == "--format") {
      if (!skingen::parse_format(v, format)) {
        std::fprintf(stderr, "zolt_skingen: --format is apic or png, not %s\n", v.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "zolt_skingen: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: zolt_skingen --product NAME --edition N --out DIR [--fonts DIR] [--contact-sheet F.png] [--format apic|png]\n");
    return 2;
  }
  const skingen::Product* p = skingen::find_product(product, edition);
  if (p == nullptr) {
    std::fprintf(stderr, "zolt_skingen: no skin for %s edition %d\n", product.c_str(), edition);
    return 2;
  }
  std::string error;
  if (skingen::generate(*p, fonts, out, sheet, error, format) != 0) {
    std::fprintf(stderr, "zolt_skingen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Renders each program of the instrument's factory bank with 32 held notes (both oscillators
// playing generated samples) and either writes the samples to a file or compares them with a
// file written earlier, program by program, answering the largest difference.
//
//   synquell_sound_check --write ref.f32 [--ovrspl 2]     # with the build before a change
//   synquell_sound_check --compare ref.f32 [--ovrspl 2]   # with the build after it
//
// Exit status 0 when every program is within the tolerance (1e-5 of full scale, --tol to change
// it), 1 when one is not, 2 on an error.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "test/plugins/synquell/ThirtyTwoNotes.h"

namespace {

constexpr long BLOCK = 256;
constexpr int HELD_BLOCKS = 260;     // about 1.5 s held
constexpr int RELEASE_BLOCKS = 86;   // then half a second released

int usage() {
  std::fprintf(stderr, "usage: synquell_sound_check (--write|--compare) FILE [--ovrspl 1|2] [--tol T]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode, path;
  int ovrspl = 1;
  double tol = 1e-5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--write" || a == "--compare") {
      mode = a;
      path = argv[i + 1];
    } else if (a == "--ovrspl") {
      ovrspl = std::atoi(argv[i + 1]);
    } else if (a == "--tol") {
      tol = std::atof(argv[i + 1]);
    } else {
      return usage();
    }
  }
  if (mode.empty() || (ovrspl != 1 && ovrspl != 2)) return usage();

  rezi::BankManager bank(0);
  if (!synthtest::load_factory_bank(SYNQUELL_BUNDLE, bank)) {
    std::fprintf(stderr, "cannot read the factory bank of %s\n", SYNQUELL_BUNDLE);
    return 2;
  }
  const int nbr_prog = bank.get_nbr_prog();
  const std::size_t len = std::size_t(HELD_BLOCKS + RELEASE_BLOCKS) * BLOCK * 2;

  std::FILE* f = std::fopen(path.c_str(), mode == "--write" ? "wb" : "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 2;
  }
  double worst = 0;
  for (int p = 0; p < nbr_prog; ++p) {
    const std::vector<float> x = synthtest::render_thirty_two_notes(bank[p], ovrspl, HELD_BLOCKS, RELEASE_BLOCKS);
    if (x.size() != len) {
      std::fprintf(stderr, "init failed\n");
      return 2;
    }
    double peak = 0;
    for (float v : x) peak = std::fmax(peak, std::fabs(double(v)));
    if (mode == "--write") {
      if (std::fwrite(x.data(), sizeof(float), len, f) != len) return 2;
      std::printf("%2d %-24s peak %.4f\n", p, bank[p].get_name(), peak);
      continue;
    }
    std::vector<float> ref(len);
    if (std::fread(ref.data(), sizeof(float), len, f) != len) {
      std::fprintf(stderr, "%s holds fewer programs than the bank\n", path.c_str());
      return 2;
    }
    double diff = 0;
    for (std::size_t i = 0; i < len; ++i) diff = std::fmax(diff, std::fabs(double(x[i]) - double(ref[i])));
    worst = std::fmax(worst, diff);
    std::printf("%2d %-24s peak %.4f  max difference %.3e%s\n", p, bank[p].get_name(), peak, diff,
                diff < tol ? "" : "  OVER");
  }
  std::fclose(f);
  if (mode == "--compare") std::printf("largest difference %.3e (tolerance %.1e)\n", worst, tol);
  return worst < tol ? 0 : 1;
}

// zolt_blep_table <out.cpp>: the step table of TableGenBlepMinPhase_build at scale 1, written as
// the definition of dsp::blep_min_phase_table (dsp/BlepMinPhaseTable.h). Each value is a
// hexadecimal float literal, which the compiler reads back to the same bits.

#include <cmath>
#include <cstdio>
#include <string>

#include "dsp/TableGenBlepMinPhase.h"
#include "dsp/WavetablePolyphaseData.h"

namespace {

using Table = dsp::WavetablePolyphaseData<16, 8, float>;

Table table;  // 16 KB

// Stops at the first value that is not finite and returns false, with f left half written; main
// then drops the file.
bool write_table(std::FILE* f) {
  std::fprintf(f,
               "// Written at build time by tools/blep_table from TableGenBlepMinPhase_build (scale 1).\n"
               "#include \"dsp/BlepMinPhaseTable.h\"\n\n"
               "namespace dsp {\n\nnamespace {\n\n"
               "constexpr float rows[%d][%d] = {\n",
               Table::NBR_PHASES, Table::PHASE_LEN);
  for (int r = 0; r < Table::NBR_PHASES; ++r) {
    std::fprintf(f, "  {");
    for (int t = 0; t < Table::PHASE_LEN; ++t) {
      const float v = table.use_phase(r)[t];
      if (!std::isfinite(v)) {
        std::fprintf(stderr, "zolt_blep_table: row %d, tap %d is not finite\n", r, t);
        return false;
      }
      // Widening to double is exact and %a loses no bits, so 0.5f can come out as 0x1p-1 and, with
      // the suffix, reads back as the same float.
      std::fprintf(f, "%s%af", t > 0 ? ", " : "", double(v));
    }
    std::fprintf(f, "},\n");
  }
  std::fprintf(f,
               "};\n\n}  // namespace\n\n"
               "constinit const WavetablePolyphaseData<16, 8, float> blep_min_phase_table(rows);\n\n"
               "}  // namespace dsp\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zolt_blep_table <out.cpp>\n");
    return 2;
  }
  dsp::TableGenBlepMinPhase_build(table, 1);
  // The text goes to a temporary name beside the target, so a failed run leaves an earlier argv[1]
  // as it was.
  const std::string tmp = std::string(argv[1]) + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "w");
  if (f == nullptr) {
    std::perror(tmp.c_str());
    return 1;
  }
  const bool ok = write_table(f);
  // fclose comes first so that the file is closed even when write_table failed, and because
  // flushing the buffer can reveal a write error. The rename runs only when both succeeded.
  if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "zolt_blep_table: could not write %s\n", argv[1]);
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}

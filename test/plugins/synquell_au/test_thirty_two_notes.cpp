// The sound of the factory programs with 32 notes, kept to within 1e-5 of full scale: a change
// meant only to render faster leaves the stored file as it is. After an intended change of
// sound, write it again with
//   SYNQUELL_GOLDEN_WRITE=1 build/test/plugins/synquell_au/test_synquell_au --gtest_filter=*ThirtyTwo*
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GoldenFigures.h"
#include "test/plugins/synquell/ThirtyTwoNotes.h"

namespace {

// 0.14 s held, 0.07 s released: every 97th sample (left and right interleaved) and the mean
// magnitude of each 512 samples, so that a difference anywhere moves a figure.
TEST(SynquellThirtyTwoNotes, EachFactoryProgramRendersAsStored) {
  rezi::BankManager bank(0);
  ASSERT_TRUE(synthtest::load_factory_bank(SYNQUELL_BUNDLE, bank));
  ASSERT_GT(bank.get_nbr_prog(), 0);
  std::vector<double> figures;
  for (int p = 0; p < bank.get_nbr_prog(); ++p) {
    SCOPED_TRACE(p);
    const std::vector<float> x = synthtest::render_thirty_two_notes(bank[p], 1, 24, 12);
    ASSERT_EQ(x.size(), std::size_t(36 * 256 * 2));
    double peak = 0;
    for (float v : x) peak = std::fmax(peak, std::fabs(double(v)));
    EXPECT_GT(peak, 0.01) << "the notes sound";
    for (std::size_t i = 0; i < x.size(); i += 97) figures.push_back(x[i]);
    for (std::size_t w = 0; w + 512 <= x.size(); w += 512) {
      double sum = 0;
      for (std::size_t i = w; i < w + 512; ++i) sum += std::fabs(double(x[i]));
      figures.push_back(sum / 512);
    }
  }
  zolt::test::expect_golden_figures(std::string(SYNQUELL_GOLDEN_DIR) + "/thirty_two_notes.txt", figures, 0, 1e-5,
                                    "SYNQUELL_GOLDEN_WRITE", "32 notes through each factory program");
}

}  // namespace

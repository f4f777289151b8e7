/*
 * Picks the "lb_" rows out of a picture table and reads each one's brightness from its name.
 */
#include "LedButtonRecipes.h"

#include <cstring>

namespace skingen {

void add_led_button_recipes(const PicRow* rows, int nbr_rows, int w, int h, std::uint32_t accent, std::vector<Recipe>& out) {
  static const char* const LEVEL[4] = {"0", "0.25", "0.8", "1"};
  for (int i = 0; i < nbr_rows; ++i) {
    const char* n = rows[i]._name;
    if (std::strncmp(n, "lb_", 3) != 0) continue;
    const std::size_t len = std::strlen(n);
    // "lb_03_on_1" gives 2 + 1 = 3, the text "1"; "lb_03_off_0" gives 0.
    const int level = (std::strstr(n, "_on_") != nullptr ? 2 : 0) + (n[len - 1] == '1' ? 1 : 0);
    out.push_back({n, nullptr, Look::LED, w, h, accent, LEVEL[level]});
  }
}

}  // namespace skingen

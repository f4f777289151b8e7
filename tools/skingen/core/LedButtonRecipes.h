#pragma once
// The recipes of an editor's LED-button rows ("lb_NN_off_0", "lb_NN_off_1", "lb_NN_on_0",
// "lb_NN_on_1"): off unlit, off half, on lit, on full, each row its own level.

#include "Skin.h"

#include <cstdint>
#include <vector>

namespace skingen {

// Appends a recipe of look LED (w x h, accent colour) for every "lb_" row of the table.
void add_led_button_recipes(const PicRow* rows, int nbr_rows, int w, int h, std::uint32_t accent, std::vector<Recipe>& out);

}  // namespace skingen

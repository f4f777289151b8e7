#pragma once

// The first layout of the class.
struct Widget {
  int parts[1];
};
constexpr int WIDGET_LAYOUT = 1;

int revision();
int describe();

#pragma once

// The second revision's layout of the class.
struct Widget {
  int parts[2];
};
constexpr int WIDGET_LAYOUT = 2;

int revision();
int describe();

#pragma once

namespace fb_lib {

// Left and right gain of a mono signal placed in stereo.
struct StLevel {
  float _l;
  float _r;
};

}  // namespace fb_lib

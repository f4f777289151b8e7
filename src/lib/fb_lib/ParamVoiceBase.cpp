/*
 * Sets up both bases in one call; only the numbered one receives the band.
 */
#include "fb_lib/ParamVoiceBase.h"

namespace fb_lib {

void ParamVoiceBase::init(double default_val, int class_tag, int band) {
  rezi::ParamNumbered::init(default_val, class_tag, band);
  rezi::MidiModParam::init(default_val, class_tag);
}

}  // namespace fb_lib

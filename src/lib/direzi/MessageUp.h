#pragma once

#include "direzi/MessageInterface.h"

namespace direzi {

// A message travelling from a control up to its window.
class MessageUp : public MessageInterface {};

}  // namespace direzi

#pragma once
// The two font kinds are declared with their base.
#include "direzi/FontInterface.h"

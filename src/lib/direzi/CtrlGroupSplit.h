#pragma once
// The two split kinds are declared together.
#include "direzi/BackgroundSplit.h"

#pragma once
// The listener is declared with its item.
#include "direzi/MenuItem.h"

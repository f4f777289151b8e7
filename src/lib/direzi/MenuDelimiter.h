#pragma once
// The delimiter is declared with the list.
#include "direzi/MenuList.h"

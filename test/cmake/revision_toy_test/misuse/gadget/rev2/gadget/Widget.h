/*
 * Stands in for the first header under the same gadget/Widget.h name.
 */
#pragma once

int widget();

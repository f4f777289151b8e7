/*
 * Declares widget() exactly as the rev2 header does.
 */
#pragma once

int widget();

#pragma once

namespace sys {

// Seconds since the system started.
double get_time_stamp();
// Suspends the calling thread for the given time, truncated to whole microseconds.
void sleep(float seconds);
// Opens the URL in the user's browser; 0 or the first failing platform status.
long open_url(const char* url_0);
// Writes "erreur macintosh numero <code>" into buf, which holds at least 45 bytes.
void print_system_error(char* buf, long code);
// Accepts a message and writes nothing.
void print_debug_msg(const char* txt_0);

}  // namespace sys

// One line of the file logger: ordinal, date, line number, scope and message, in fixed-size
// storage so that queueing a line allocates nothing.
#pragma once

#include <cstdint>

namespace zolt
{
namespace util
{

class LogLine
{
public:
	static const int MAX_STR_LEN = 1023;

	LogLine();
	LogLine(const LogLine& other);
	virtual ~LogLine() {}

	LogLine& operator=(const LogLine& other);

	// Keeps at most MAX_STR_LEN characters of each text; a null text is stored empty.
	void set_log(int64_t ord, double date, const char* msg_0, const char* scope_0, int64_t line_nbr);

	int64_t get_ord() const { return _ord; }
	double get_date() const { return _date; }
	const char* get_msg() const { return _msg; }
	const char* get_scope() const { return _scope; }
	int64_t get_line_nbr() const { return _line_nbr; }

private:
	int64_t _ord;
	double _date;
	int64_t _line_nbr;
	char _scope [MAX_STR_LEN + 1];
	char _msg [MAX_STR_LEN + 1];
};

}  // namespace util
}  // namespace zolt

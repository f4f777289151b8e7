#include "zolt/txt/unicode/ConvUtf8.h"

#include "zolt/txt/utf8/Codec8.h"

namespace zolt
{
namespace txt
{
namespace unicode
{

int conv_utf8_to_unicode(std::basic_string<long>& text, const char* utf8_0)
{
	const char* pos = utf8_0;
	while (*pos != '\0')
	{
		long ucs4 = 0;
		int len = 0;
		const int ret = utf8::Codec8::decode_char(ucs4, pos, len);
		if (ret != 0)
		{
			return ret;
		}
		text.push_back(ucs4);
		pos += len;
	}
	return 0;
}

}  // namespace unicode
}  // namespace txt
}  // namespace zolt

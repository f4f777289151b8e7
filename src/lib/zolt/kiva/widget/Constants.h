// Names shared by the widgets.
#pragma once

namespace zolt
{
namespace kiva
{

class Constants
{
public:
	// Missing from the bundle's fonts, it falls back to the default font.
	static constexpr const char* _default_font_0 = "ArialUnicodeMS";
};

}  // namespace kiva
}  // namespace zolt

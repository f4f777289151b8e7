// A colour of four floats from 0 to 1, not premultiplied: alpha, red, green, blue.
#pragma once

namespace zolt
{
namespace kival
{

class Color
{
public:
	Color() = default;
	Color(float a_, float r_, float g_, float b_) : a(a_), r(r_), g(g_), b(b_) {}
	// Each channel times 1/255.
	Color(int a_, int r_, int g_, int b_) : a(a_ * _inv_255), r(r_ * _inv_255), g(g_ * _inv_255), b(b_ * _inv_255) {}
	// Opaque.
	Color(float r_, float g_, float b_) : a(1.f), r(r_), g(g_), b(b_) {}
	Color(float a_, float grey) : a(a_), r(grey), g(grey), b(grey) {}
	Color(const Color& other) = default;
	Color& operator=(const Color& other) = default;

	// The channels of a transparent colour do not count.
	bool operator==(const Color& other) const
	{
		if (a == 0)
		{
			return other.a == 0;
		}
		return a == other.a && r == other.r && g == other.g && b == other.b;
	}
	bool operator!=(const Color& other) const { return !(*this == other); }

	static constexpr float _inv_255 = 1.f / 255.f;

	float a = 0;
	float r = 0;
	float g = 0;
	float b = 0;
};

}  // namespace kival
}  // namespace zolt

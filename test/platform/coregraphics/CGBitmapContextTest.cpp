/*
 * Checks which pixel formats a bitmap context accepts, that an accepted one can be drawn into and
 * copied to an image, and that image sources give null.
 */
#include "platform/coregraphics/CGImageSource.h"
#include "platform/coregraphics/CoreGraphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

TEST(CGBitmapContextTest, OnlyLittleEndianAlphaFirstWordsAreAccepted)
{
	std::vector<uint32_t> px(4 * 3, 0);
	CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
	// The contexts are 4 pixels wide, so a row of 32-bit pixels takes 4 * 4 = 16 bytes; a row of
	// 20 is refused. Each refused case changes one value of the first, accepted one.
	const struct { size_t bpc; size_t row; CGBitmapInfo info; bool ok; } cases [] =
	{
		{ 8, 16, kCGBitmapByteOrder32Little | 2u, true },
		{ 8, 16, kCGBitmapByteOrder32Little | 4u, true },
		{ 8, 16, kCGBitmapByteOrder32Big | 2u, false },
		{ 8, 16, kCGBitmapByteOrder32Little | 1u, false },
		{ 16, 16, kCGBitmapByteOrder32Little | 2u, false },
		{ 8, 20, kCGBitmapByteOrder32Little | 2u, false }
	};
	for (const auto& c : cases)
	{
		CGContextRef ctx = CGBitmapContextCreate(px.data(), 4, 3, c.bpc, c.row, space, c.info);
		EXPECT_EQ(ctx != nullptr, c.ok) << c.info << " " << c.row;
		if (ctx != nullptr)
		{
			CGContextSetRGBFillColor(ctx, 1, 0, 0, 1);
			CGContextFillRect(ctx, CGRectMake(0, 0, 4, 3));
			CGImageRef img = CGBitmapContextCreateImage(ctx);
			ASSERT_NE(img, nullptr);
			EXPECT_EQ(CGImageGetWidth(img), 4u);
			EXPECT_EQ(CGImageGetHeight(img), 3u);
			CGImageRelease(img);
			CGContextRelease(ctx);
		}
	}
	// The contexts draw straight into the caller's memory, so the red fill, in bits 16 to 23 of a
	// word, is still there after they are released.
	EXPECT_NE(px [0] & 0x00FF0000u, 0u);
	CGColorSpaceRelease(space);
}

TEST(CGBitmapContextTest, ImageSourcesDecodeNothing)
{
	EXPECT_EQ(CGImageSourceCreateWithURL(nullptr, nullptr), nullptr);
	EXPECT_EQ(CGImageSourceCreateWithData(nullptr, nullptr), nullptr);
	EXPECT_EQ(CGImageSourceCreateImageAtIndex(nullptr, 0, nullptr), nullptr);
}

}  // namespace

/*
 * Checks two separate parts of the Carbon keyboard support. The first test stores a typed
 * parameter in a raw key-down event and reads it back, with a missing name, a wrong type and a
 * short buffer as the edge cases. The second takes the layout data of the current ASCII-capable
 * input source and runs key codes through UCKeyTranslate.
 */
#include "platform/carbon/HIToolboxEvents.h"

#include <gtest/gtest.h>

namespace
{

TEST(HIToolboxEventsTest, ParametersByNameAndType)
{
	EventRef e = nullptr;
	ASSERT_EQ(CreateEvent(nullptr, kEventClassKeyboard, kEventRawKeyDown, 0, 0, &e), noErr);
	EXPECT_EQ(GetEventClass(e), UInt32(kEventClassKeyboard));
	EXPECT_EQ(GetEventKind(e), UInt32(kEventRawKeyDown));
	const UInt32 code = 0x24;
	ASSERT_EQ(SetEventParameter(e, kEventParamKeyCode, typeUInt32, sizeof(code), &code), noErr);
	UInt32 out = 0;
	ByteCount size = 0;
	EXPECT_EQ(GetEventParameter(e, kEventParamKeyCode, typeUInt32, nullptr, sizeof(out), &size, &out), noErr);
	EXPECT_EQ(out, code);
	EXPECT_EQ(size, sizeof(code));
	EXPECT_EQ(GetEventParameter(e, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(out), nullptr, &out),
	          eventParameterNotFoundErr);
	EXPECT_EQ(GetEventParameter(e, kEventParamKeyCode, fcc("shrt"), nullptr, sizeof(out), nullptr, &out), errAEWrongDataType);
	uint8_t small = 0;
	// A short buffer is no error: the single byte copied is the low one, 0x24, as the value lies
	// in memory little-endian.
	EXPECT_EQ(GetEventParameter(e, kEventParamKeyCode, typeUInt32, nullptr, 1, &size, &small), noErr);
	EXPECT_EQ(small, 0x24);  // no more than the buffer's size copied
	ReleaseEvent(e);
}

TEST(HIToolboxEventsTest, UsLayoutTranslatesKeyCodes)
{
	TISInputSourceRef src = TISCopyCurrentASCIICapableKeyboardInputSource();
	const UCKeyboardLayout* layout = static_cast<const UCKeyboardLayout*>(TISGetInputSourceProperty(src, kTISPropertyUnicodeKeyLayoutData));
	ASSERT_NE(layout, nullptr);
	// UCKeyTranslate wants the Carbon modifier mask shifted down by 8 bits. The last two keys give
	// no character, yet the call still succeeds with length 0.
	const struct { UInt16 vk; UInt32 mods; UniChar expected; UniCharCount len; } cases [] =
	{
		{ 0x00, 0, 'a', 1 }, { 0x00, shiftKey >> 8, 'A', 1 }, { 0x12, 0, '1', 1 }, { 0x12, shiftKey >> 8, '!', 1 },
		{ 0x31, 0, ' ', 1 }, { 0x7A, 0, 0, 0 }, { 0x200, 0, 0, 0 }
	};
	for (const auto& c : cases)
	{
		UniChar buf [4] = {};
		// Neither 9 nor 7 is an expected result, so the checks below prove that the call wrote
		// both values.
		UniCharCount len = 9;
		UInt32 dead = 7;
		ASSERT_EQ(UCKeyTranslate(layout, c.vk, kUCKeyActionDisplay, c.mods, LMGetKbdType(), kUCKeyTranslateNoDeadKeysMask,
		                         &dead, 4, &len, buf), noErr);
		EXPECT_EQ(len, c.len) << c.vk;
		EXPECT_EQ(buf [0], c.expected) << c.vk;
		EXPECT_EQ(dead, 0u);
	}
	UniCharCount len = 0;
	EXPECT_EQ(UCKeyTranslate(layout, 0, 0, 0, 0, 0, nullptr, 0, &len, nullptr), -50);
}

}  // namespace

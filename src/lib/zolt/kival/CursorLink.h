// A frame's handle on the cursor: hides it while the user types.
#pragma once

namespace zolt
{
namespace kival
{

class CursorLink
{
public:
	CursorLink() = default;
	CursorLink(const CursorLink& other) = delete;
	CursorLink& operator=(const CursorLink& other) = delete;
	virtual ~CursorLink() = default;

	void obscure();

	bool obscured = false;
};

}  // namespace kival
}  // namespace zolt

#pragma once

/// Input through the display as a customer gives it (XTest on the display
/// GDK opened), without wxUIActionSimulator's yield and 20 ms sleep after a
/// release. GUI thread only.
namespace FakeInput
{
/// The pointer to a point of the screen.
void MoveTo(int x, int y);
/// `button` (1 left, 3 right) pressed and released where the pointer is.
void Click(unsigned button);
} // namespace FakeInput

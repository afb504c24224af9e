#pragma once
// The smallest text the interface draws, in design units. The short side of every window is 640
// units, so on a phone 360 CSS pixels across (the narrowest in common use) 22 units are 12.4 pixels
// at 1×: the least a phone's captions are made. Texts that shrink to fit stop here.

namespace uitext {

constexpr float kMinSize = 22;

} // namespace uitext

// The lit segments of the seven-segment digit strips, shared by every
// family that draws one.
#pragma once

// Segments a-g of each frame: digits 0-9, blank, minus. Bit 0 = a (top),
// then clockwise, bit 6 = g (middle).
inline constexpr int sevenSegMasks[12] = { 0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0x00, 0x40 };

// The segments of frame; none outside the strip.
constexpr int sevenSegMask(int frame) { return frame >= 0 && frame < 12 ? sevenSegMasks[frame] : 0; }

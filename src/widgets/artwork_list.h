// Every picture the program draws from embedded artwork, in one list:
// R60_ARTWORK(name, whole width, whole height, frame count, frame layout).
// A film strip holds its frames side by side (ACROSS) or stacked (DOWN),
// each frame width / frames or height / frames pixels.
// The build reads this list twice: tools/artgen draws one PNG per line, and
// tools/CMakeLists.txt embeds "<name>.png" for each line. Keep one entry per
// line, without comments between the arguments.
R60_ARTWORK(capmain, 46, 80, 1, ACROSS)
R60_ARTWORK(capsmall, 56, 30, 1, ACROSS)
R60_ARTWORK(caphorz, 30, 48, 1, ACROSS)
R60_ARTWORK(knob65, 3120, 48, 65, ACROSS)
R60_ARTWORK(switch2, 40, 44, 2, DOWN)

// Scribble-strip pictures 1-73 as 72 x 72 frames: for light fields, then
// the same pictures for dark fields.
R60_ARTWORK(scribbles, 5256, 72, 73, ACROSS)
R60_ARTWORK(scribblesinv, 5256, 72, 73, ACROSS)

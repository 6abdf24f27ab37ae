// Key solo, shared by the Gate and Dyn pages: with key solo on, the console's
// own screen follows the editor to the selected channel's gate or dynamics
// page. The state is /-stat/keysolo; the console learns the status values by
// direct sends, since the queue keeps "/-" paths to itself. Under a
// ConsoleOrigin (the editor follows the console's change, or catches up with
// it) the rules change the editor's copy and send nothing.
#pragma once

namespace keysolo
{
// The console's channel-screen pages of the two pages with a Solo button.
constexpr int gatePage = 2;
constexpr int dynPage = 3;

// A click on Solo of the page showing chanPage: flips key solo, switches the
// console to that page of its channel screen and, while connected, sends the
// selection, the page, the screen and key solo.
void toggle(int chanPage);
// The page was bound to a strip: while key solo is on the console follows
// to chanPage; key solo itself is not sent.
void follow(int chanPage);
// Any tab but Gate and Dyn: key solo off, and sent while connected even
// when it was off already.
void reset();
} // namespace keysolo

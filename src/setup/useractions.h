// What the user-assignable buttons and encoders do: a button press by the
// letter of its code, the lamp each button shows, the tap tempo and blinking
// of effect buttons, the console view jumps with their memory, and a user
// encoder on the control surface. They work on the records of usercode.h and
// on the tree, on the message thread or, for a press on the control surface,
// on the MIDI input thread.
#pragma once

// Presses button n (0-7) of set (0-2); the third argument is not used.
void user_button(int set, int n, int);
// Derives the lamp of button n of set and writes it to its `buttonstate`.
void user_updatebtn(int set, int n);
// One tick (every 50 ms) of the blinking effect buttons of set.
void user_blinkStep(int set);
// Ticks are asked for while an effect button of any set blinks; called
// after every change of their tap records.
void user_followBlinking();
// Shows encoder n (0-7) of the active set on the control surface.
void user_midicontrol_encoder(int n);
// A turn of d detents of the control surface's user encoder n (0-3) of the
// active set, by the letter of the encoder's code.
void user_midicontrol_turn(int n, int d);

// Jumps the console to page of screen, remembering the view left behind;
// screen 0 page 0 ("CHAN" "HOME") forgets every remembered view.
void scr_jump(int screen, int page);
// Goes back to the view remembered for screen ("CHAN" "HOME" when none).
void scr_return(int screen);

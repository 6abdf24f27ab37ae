// The effect editors' pictures: rack-unit backgrounds and their knob strips.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Knob pointers turn through 270 degrees. Angles are measured from straight
// up, clockwise.
constexpr float knobSweepStart = -0.75f * juce::MathConstants<float>::pi;
constexpr float knobSweep = 1.5f * juce::MathConstants<float>::pi;
// The pointer angle of frame of a knob strip of frames (the first frame for a strip of one).
float knobAngle(int frame, int frames);
// The point radius away from centre in the direction of angle.
juce::Point<float> onArc(juce::Point<float> centre, float radius, float angle);

// The face of a rack unit: brushed black with a lighter rim and four screws.
void drawRackFace(juce::Graphics& g, juce::Rectangle<float> r);
// Ticks around a knob of the given box, the end values under the ends of
// the arc and the caption under them. Everything stays within a few pixels
// of the box, so knobs may stand close together.
void drawKnobScale(juce::Graphics& g, juce::Rectangle<float> knob, const char* caption, const char* low,
                   const char* high, int ticks = 11);
// A black knob with a white pointer turning through 270 degrees over the strip.
void drawRackKnob(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Stereo pitch: mix knob upper left, display, five knobs along the bottom.
void drawPitchStereo(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Dual pitch: two framed rows of five knobs, high cut left and mix right between them.
void drawPitchDual(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The effects rack: one unit face per effect code, stacked in code order.
void drawRackTile(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A round lamp of the rack's routing boxes: off, then lit.
void drawRackLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The side panel's buttons of an effect window: normal, then pressed or lit.
void drawPanelSave(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawPanelLoad(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawPanelLink(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The hall reverbs' cream panel: caption band, scale ladders, six type buttons.
void drawHallPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// One caption row per page of a hall algorithm, in the algorithm's colour.
void drawHallCapHall(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawHallCapChamber(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawHallCapRoom(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawHallCapPlate(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawHallCapAmbience(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The lit type buttons HALL, AMBIENCE, PLATE, ROOM, CHAMBER.
void drawHallBadge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Rack units of knobs: level or balance upper left, display, the bottom row.
void drawRevPlate(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawRevGated(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawRevReverse(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawChamberChorus(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawChamberFlanger(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawChamberDelay(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The rotary speaker: a dark panel between wooden cheeks.
void drawRotaryPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A red rotor lamp: dark then lit, or (SLOW) lit then dark.
void drawRotorLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawRotorLampSlow(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);

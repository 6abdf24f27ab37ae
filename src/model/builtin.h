// Texts the program carries: the factory state of each console model, the
// equaliser start values and the factory library presets. The
// console-init texts and the presets are data files under resources/ that the
// build compiles in.
#pragma once

class Cnode;

struct Tbuiltintext
{
    const char* text;
    int size; // bytes, without a terminating zero
};

// One console-init text per console model 0-7 (Kmdl); model 8 has none.
constexpr int consoleModels = 8;
extern const Tbuiltintext consoleinit_texts[consoleModels];

// The console model number: 0 at every start, set when a connected console
// reports its model.
extern int Kmdl;

// The console-init text of model, or null for a model without one.
const Tbuiltintext* consoleinit_text(int model);
// Applies the console-init text of model to target (the root) under the
// text-load lock; false when the model has no text.
bool consoleinit_apply(Cnode* target, int model);

// Equaliser start texts of four-band and six-band strips, lines relative to
// the strip. The six-band heading says four bands too; the lines are what
// counts.
constexpr int eq4init_size = 101;
extern const char eq4init_text[eq4init_size + 1];
constexpr int eq6init_size = 136;
extern const char eq6init_text[eq6init_size + 1];

// The factory library presets in the library slot format ("#2.0#" header).
constexpr int factoryChannelCount = 76;
constexpr int factoryEffectsCount = 54;
constexpr int factoryRoutingCount = 4;
extern const Tbuiltintext factory_channel[factoryChannelCount];
extern const Tbuiltintext factory_effects[factoryEffectsCount];
extern const Tbuiltintext factory_routing[factoryRoutingCount];

// Writes the first count factory presets of library (0 channel, 1 effects, 2
// routing) as slot files 1..count of that library in the settings folder,
// replacing what is there. Stops at the first failed write and prints
// "Preset warning: FILE I/O ERROR!"; the slots written before it stay.
void libinit_sub(int library, int count);

// Channel copy and paste: the settings of one strip as text in a channel
// copy buffer, and that text applied to another strip, wholly or by the
// seven sections of the channel scope. A paste never sets a value itself:
// it posts the lines it lets through as one text block for the target
// strip, which the queue thread applies.
#pragma once

#include "copybuffer.h"

// Lines relative to the strip ("/config ...", "/eq/1 ..."), but for the
// head amplifier's, which carries its full path ("/headamp/003 ...").
using Tchannelbuffer = CopyBuffer<2048>;

// Two buffers, so that the top bar's Paste applies what its Copy took:
// channel_copied is filled by the top bar's Copy alone; a stored channel
// preset (library slot or ".chn" file) is read into channel_loaded, and a
// library store composes there too.
extern Tchannelbuffer channel_copied;
extern Tchannelbuffer channel_loaded;

// The scope sections by bit of lib/chanscope, as the toggles label them.
constexpr int channel_scopes = 7;
extern const char* const channel_scopeLabels[channel_scopes];

// Serialises the strip /-stat/selidx into buffer: the header placeholder,
// then config (without the input source), delay, preamp, gate, dyn, eq and
// mix as far as the strip has them (a strip without a key source gets a
// "0" in its place, so every text carries one), then for an input the
// line of the head amplifier that feeds it.
void copy2Buffer(Tchannelbuffer& buffer);

// Applies buffer to strip (0-71) under lib/chanscope: head-amplifier values
// go at once to the target's own head amplifier; the lines of the sections
// in scope are posted as a text block for the strip, with the equaliser
// bands renumbered between four-band and six-band strips and the key
// source blanked for a strip that has none.
void pastePreset(int strip, const Tchannelbuffer& buffer);

// The bits of the scope sections that lines of buffer belong to.
int channel_sectionsIn(const Tchannelbuffer& buffer);

// Open dialog for a ".chn" file; the whole lines of its first 2048 bytes go into
// channel_loaded and, when there was at least one, /-action/pastepreset
// asks the main view for the paste pop-up.
void loadChannelPreset();

// The section flags of a channel preset text, as a library slot's header
// keeps them: for the head amplifier, delay, preamp low cut, gate, eq and
// dyn lines, bits 8-13 tell that the line is there and bits 0-5 that it is
// switched on (the head amplifier by its phantom power, the preamp by its
// low cut).
int channel_presetFlags(const Tchannelbuffer& buffer);

// Library slot row (0-99) of the channel library: a recall reads the slot
// into channel_loaded and pastes it onto the selected strip; a store
// copies the selected strip into channel_loaded and keeps it there with
// name and flags. Neither touches what the top bar's Copy took.
void channel_recallSlot(int row);
void channel_storeSlot(int row, const char* name);

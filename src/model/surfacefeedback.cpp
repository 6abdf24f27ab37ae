/*
 * Turns values for the control surface into MIDI messages. rmt_recrdy and rmt_fader hold what was
 * last sent per strip, and a repeated value sends nothing.
 */
#include "surfacefeedback.h"

#include "local.h"
#include "midiremote.h"
#include "root.h"

#include <cstring>

bool surface_remoteEnabled()
{
    return root != nullptr && root->prefs != nullptr && root->prefs->remoteEnable->value != 0;
}

bool surface_fadersShowEffects()
{
    return local != nullptr && local->midi->effect->value != 0 && local->midi->par2fdr->value != 0;
}

int surface_strip(int strip) { return midi_check_channel(strip); }

void surface_recLed(int k, int on)
{
    if (k < 0 || k >= 8 || rmt_recrdy[k] == on)
        return;
    rmt_recrdy[k] = on;
    midi_sendMessage(0x90, k, on == 1 ? 127 : 0);
}

// The position goes out as two 7-bit halves, low first: 8192 gives 0 and 64.
void surface_fader(int k, int position)
{
    if (k < 0 || k >= 8 || rmt_fader[k] == position)
        return;
    rmt_fader[k] = position;
    midi_sendMessage(0xE0 + k, position & 0x7F, (position >> 7) & 0x7F);
}

// Nothing is remembered here, so each call sends. The 15 bytes are 7 of header, 6 of text and 2
// closing bytes.
void surface_cell(int position, const char* text)
{
    uint8_t message[15] = { 0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, static_cast<uint8_t>(position) };
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < 6; ++i)
        message[7 + i] = static_cast<uint8_t>(i < length ? text[i] : ' ');
    message[13] = '|';
    message[14] = 0xF7;
    midi_sendSysExMessage(message);
}

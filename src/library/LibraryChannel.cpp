#include "LibraryChannel.h"

#include "libchannel.h"
#include "library.h"

#include "model/libpreset.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/artwork.h"

namespace
{
// Where each section's icon stands in the Flags column; its bit of the
// flags says that the section is there, the bit 8 below that it is on.
struct Tsection
{
    int bit; // the "present" bit
    int x;
    int frame; // off frame of "libsections"; -1 for the equaliser's own picture
};
const Tsection sectionIcons[] = {
    { 8, 10, 0 }, { 9, 44, 2 }, { 10, 78, 4 }, { 11, 112, 6 }, { 12, 146, -1 }, { 13, 210, 8 },
};
} // namespace

LibraryChannel::LibraryChannel()
    : LibraryPage({ libraryType, local->lib->channame, 500, 200, "Flags", 240, 258, "Load preset: " }),
      sections(artwork_image("libsections")), eq(artwork_image("libsectioneq"))
{
    addScopeToggles(channel_scopeLabels, local->lib->bchnscope, scopeToggles, 134);
    resized();
}

void LibraryChannel::loadPreset(int row) { lib_recallPreset(libraryType, row); }

int LibraryChannel::getPresetFlags() { return channel_presetFlags(channel_loaded); }

void LibraryChannel::paintThirdColumn(juce::Graphics& g, int row, int, int)
{
    const int flags = slot(row)->flags->value;
    for (const Tsection& s : sectionIcons)
    {
        if ((flags & (1 << s.bit)) == 0)
            continue;
        const bool on = (flags & (1 << (s.bit - 8))) != 0;
        if (s.frame < 0)
            g.drawImage(eq, s.x, 1, 42, 18, on ? 84 : 0, 0, 84, 36);
        else
            g.drawImage(sections, s.x, 1, 20, 18, (s.frame + (on ? 1 : 0)) * 40, 0, 40, 36);
    }
}

void LibraryChannel::paintOwn(juce::Graphics& g)
{
    g.drawText("Recall Scope", 540, 116, 260, 20, juce::Justification::centredLeft);
}

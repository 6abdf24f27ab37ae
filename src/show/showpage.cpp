/*
 * Provides helpers for the show window's list pages: file names for export, the copying of marked
 * entries, and the strip labels. An export asks for a folder and then copies entry by entry, and
 * it stops at the first one that has no data or fails; files copied until then remain.
 */
#include "showpage.h"

#include "model/application.h"
#include "model/fileio.h"
#include "model/logic.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"

#include <cstring>

namespace showpage
{
using juce::Colour;

juce::String safeFileName(const juce::String& name)
{
    juce::String out = name;
    // One character is swapped for one, so the length stays: "a/b:c" becomes "a_b_c".
    for (const char c : { '*', '/', ':', '<', '>', '?' })
        out = out.replaceCharacter(c, '_');
    return out;
}

void exportMarked(const juce::String& title, const juce::String& extension, const Cfileio& io,
                  const std::array<bool, listCount>& marks, const std::function<ExportEntry(int)>& entryOf)
{
    // An empty result means that no folder was chosen, and the export ends with nothing changed.
    const juce::File folder = alert_chooseFolder(title.toRawUTF8(), juce::File(curpath));
    if (folder == juce::File())
        return;
    // Kept before the first copy, so the next folder question starts here even if this export
    // fails.
    curpath = folder.getFullPathName();
    folder.setAsCurrentWorkingDirectory();
    for (int k = 0; k < listCount; ++k)
    {
        if (!marks[static_cast<size_t>(k)])
            continue;
        const ExportEntry entry = entryOf(k);
        if (!entry.hasData)
            return;
        // Entry 7 named "A/B" becomes "07-A_B" plus the extension. The number keeps entries of the
        // same name apart.
        const juce::String name = safeFileName(juce::String(k).paddedLeft('0', 2) + "-" + entry.name + extension);
        const juce::String target = folder.getChildFile(name).getFullPathName();
        if (!io.copyFile(entry.file, target.toRawUTF8(), false, true))
        {
            Preset::alert_write_failed({ target });
            return;
        }
    }
    root->stat->utils->setInt(0);
}

// A missing parameter counts as off, so callers need no null test.
bool isOn(const Cparam* p) { return p != nullptr && p->value != 0; }

// The length is counted in bytes up to the terminating zero, so text must not be null.
void setText(Cparam* p, const char* text) { p->setString(text, static_cast<int>(std::strlen(text))); }

std::array<juce::String, stripCount> stripLabels()
{
    std::array<juce::String, stripCount> t;
    // Shared by the lambda and the plain loops, so the groups follow one another: 32 + 8 + 8 + 16
    // + 6 + 2 + 8 = 80. A changed count must be matched in stripCount, or the array is overrun or
    // left with empty labels.
    size_t i = 0;
    const auto numbered = [&](const char* prefix, int count) {
        for (int n = 1; n <= count; ++n)
            t[i++] = prefix + juce::String(n).paddedLeft('0', 2);
    };
    numbered("Ch ", 32);
    numbered("Aux ", 8);
    for (int n = 1; n <= 4; ++n)
        for (const char* side : { "L", "R" })
            t[i++] = "FX " + juce::String(n) + side;
    numbered("Bus ", 16);
    for (int n = 1; n <= 6; ++n)
        t[i++] = "Matrix " + juce::String(n);
    t[i++] = "Left/Right";
    t[i++] = "Center/Mono";
    for (int n = 1; n <= 8; ++n)
        t[i++] = "DCA " + juce::String(n) + " Group";
    return t;
}
} // namespace showpage

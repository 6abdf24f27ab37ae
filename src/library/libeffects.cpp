/*
 * Turns one effect slot into preset text and back, and draws the library page for it. A store
 * fills the static buffer through copy2Buffer and takes the flags from effectCode; a recall reads
 * a library row into the same buffer and lets paste filter it and post it to the slot that
 * lib/actfx names. The page keeps its own copy of that slot number in activeSlot, which processOwn
 * updates when the parameter changes, and greying, name and picture follow from it.
 */
#include "libeffects.h"

#include "model/fxdsp.h"
#include "model/fxunit.h"
#include "model/libpreset.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

#include <algorithm>
#include <memory>

// Store, recall and rename share this one buffer, so each overwrites what the one before left in
// it.
LibraryEffects::Tbuffer LibraryEffects::buffer;

namespace
{
constexpr int fxSlots = 8;
// "type" and a blank: the effect's name follows.
constexpr int typeValue = 5;

// Null without a root or for a slot outside 0-7; callers rely on this check before they index by
// slot.
Cfxunit* fxSlot(int slot) { return root != nullptr && slot >= 0 && slot < fxSlots ? root->fxunits[slot] : nullptr; }

// The lengths are compared first because the word is not terminated inside its line: "types" has
// five characters and so is not "type".
bool isWord(const Tpresetline& line, const char* word)
{
    const auto n = std::strlen(word);
    return static_cast<size_t>(line.wordLength) == n && std::strncmp(line.word, word, n) == 0;
}

// Whether the value of a "type" line names an effect the slot offers. The
// whole name must match: an empty value or the mere start of a name would
// otherwise put the preset's parameter values on another effect.
bool namesOffered(const Cparam& type, const Tpresetline& line)
{
    const char* end = line.start + line.length;
    const char* value = line.word + typeValue;
    // On a line that ends right after "type", value lies one past end, and the unsigned length
    // below would wrap to a huge number.
    if (value > end)
        return false;
    auto length = static_cast<size_t>(end - value);
    while (length > 0 && (value[length - 1] == ' ' || value[length - 1] == '\t'))
        --length;
    const auto* names = static_cast<const char* const*>(type.data);
    for (int k = 0; length > 0 && k < type.count; ++k)
        if (std::strlen(names[k]) == length && std::strncmp(names[k], value, length) == 0)
            return true;
    return false;
}
} // namespace

void LibraryEffects::copy2Buffer(int slot)
{
    Cfxunit* fx = fxSlot(slot);
    // A slot that does not exist leaves the buffer's earlier text in place.
    if (fx == nullptr)
        return;
    buffer.startWithHeader();
    // Cut behind "/fx/N/": the slot's own parameter is written as "type"
    // and its value, its child nodes as "source" and "par" lines.
    buffer.setCount(fx->getAllParams(buffer.text, buffer.count, fx->pathlen + 1, Tbuffer::capacity));
}

int LibraryEffects::effectCode(int slot)
{
    const Cfxunit* fx = fxSlot(slot);
    return fx != nullptr ? fx->code() : -1;
}

bool LibraryEffects::offers(int slot, int code)
{
    const Cfxunit* fx = fxSlot(slot);
    // The position k in the slot's type list is turned into an effect code through the slot's row
    // of fxalg_sequence; a null fx ends the loop before that table is indexed.
    for (int k = 0; fx != nullptr && k < fx->type->count; ++k)
        if (fxalg_sequence[slot][k] == code)
            return true;
    return false;
}

void LibraryEffects::loadPreset(int row, int slot)
{
    // Checked before actfx is set, so a click on an empty row does not switch the active slot.
    if (!copybuffer_hasPreset(libraryType, row) || fxSlot(slot) == nullptr)
        return;
    // Must come before the load, since paste reads its target from actfx.
    local->lib->actfx->setInt(slot);
    loadPreset(row);
}

void LibraryEffects::loadPreset(int row)
{
    if (buffer.readSlot(libraryType, row) && buffer.count > 0)
        paste();
}

void LibraryEffects::paste()
{
    Cfxunit* target = local != nullptr ? fxSlot(local->lib->actfx->value) : nullptr;
    if (target == nullptr)
        return;
    auto out = std::make_unique<char[]>(static_cast<size_t>(buffer.count) + 1);
    int m = 0;
    // Returning from the lambda ends one line, not the walk, so this flag makes the remaining
    // lines pass unused.
    bool refused = false;
    copybuffer_forEachLine(buffer.text, buffer.count, [&](const Tpresetline& line) {
        // A recall never changes the slot's inputs.
        if (refused || std::strncmp(line.word, "source", 6) == 0)
            return;
        if (isWord(line, "type") && !namesOffered(*target->type, line))
        {
            refused = true;
            return;
        }
        copybuffer_append(out.get(), m, line.word, line);
    });
    if (refused)
    {
        alert_show_warning("Sorry, wrong effect type!", "");
        return;
    }
    // Posted only after the whole text has been walked, so a refused preset changes nothing;
    // release hands the text over to the call.
    target->enqueueUpdateBlock(out.release(), m, true);
}

// ---------------------------------------------------------------- the page

namespace
{
const char* fxselect_txt[fxSlots] = { "FX 1", "FX 2", "FX 3", "FX 4", "FX 5", "FX 6", "FX 7", "FX 8" };

// Codes outside the table, such as the -1 of effectCode for a missing slot, give an empty name.
const char* effectName(int code) { return code >= 0 && code < Cfxdsp::numTypes ? effect_name[code] : ""; }
} // namespace

LibraryEffects::LibraryEffects()
    : LibraryPage({ libraryType, local->lib->fxname, 460, 200, "Type", 200, 364, "Load preset: " }),
      activeSlot(local->lib->actfx->value),
      slotChooser(std::make_unique<rButton>(true, fxselect_txt, fxSlots, 20, juce::Colour(0xffededed)))
{
    slotChooser->setParam(local->lib->actfx);
    addAndMakeVisible(*slotChooser);
    // While the base constructor runs, a call to resized reaches only the base version, so the
    // chooser gets its bounds here.
    resized();
}

// Defined here because the header only forward-declares rButton, and unique_ptr needs the full
// type to delete it.
LibraryEffects::~LibraryEffects() = default;

void LibraryEffects::resized()
{
    LibraryPage::resized();
    slotChooser->setBounds(540, 134, 120, 208);
}

// For this library the flags hold the effect code given at the store.
juce::String LibraryEffects::thirdText(int row) const { return effectName(slot(row)->flags->value); }

// Empty rows are never greyed, as their flags name no stored effect.
bool LibraryEffects::greyed(int row) const { return holdsPreset(row) && !offers(activeSlot, slot(row)->flags->value); }

void LibraryEffects::paintOwn(juce::Graphics& g)
{
    g.drawText("Select FX Slot", 540, 116, 260, 20, juce::Justification::centredLeft);
    const int code = effectCode(activeSlot);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::italic));
    g.drawText(effectName(code), 540, 304, 120, 20, juce::Justification::centred);
    const juce::Image picture = artwork_frame("fxpictures", code);
    if (picture.isValid())
        g.drawImage(picture, 540, 326, 120, 34, 0, 0, picture.getWidth(), picture.getHeight());
}

// Refreshes on a change of the active slot or of the effect type loaded in it; types of other
// slots are ignored.
void LibraryEffects::processOwn(const Cparam* p, int nodeKind)
{
    if (p == local->lib->actfx)
    {
        // Clamped to a real slot: 9 becomes 7 and -1 becomes 0.
        activeSlot = std::clamp(p->value, 0, fxSlots - 1);
        refresh();
    }
    else if (nodeKind == NODE_FX && fxSlot(activeSlot) != nullptr && p == fxSlot(activeSlot)->type)
        refresh();
}

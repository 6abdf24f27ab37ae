// The effects rack of the channel editor and the host of the effect windows.
// The host side is static: every effect slot (0-7) has one window, one
// content component, one editor and two side panels, kept in the per-slot
// owners below whether or not a rack tab exists.
#pragma once

#include "effects/EffectComponent.h"
#include "effects/EffectContent.h"
#include "effects/EffectWindow.h"
#include "effects/FxInfoBox.h"

#include <array>
#include <memory>

class Cchanfx
{
public:
    static constexpr int slots = 8;

    // With show false and the slot's window open: closes it as its close
    // button does. Otherwise builds a new editor for the slot's effect and
    // shows it in the slot's window, opening the window when needed.
    static void showEffectWindow(int fx, bool show);
    // Makes the editor of code the slot's editor, deleting the previous
    // one; a code outside 0-60 changes nothing.
    static void setNewFxContent(int fx, int code);
    // Brings the slot's page within the effect's page count, binds the
    // slot's editor to it and shows the effect in the right side panel.
    static void setFx(int fx);

    // What the main view does with the effect windows.
    // Deletes every open window, each storing its place; the open flags stay.
    static void deleteEffectWindows();
    // Every open window back to its fixed size, in place.
    static void resizeEffectWindows();
    // Deletes what the per-slot owners still hold, while the framework runs:
    // right panels, left panels, editors, content components, windows, each
    // from the last slot down.
    static void deleteSlotObjects();
};

// The per-slot owners. Storing an object in an entry deletes the one it
// replaces.
extern std::array<std::unique_ptr<EffectWindow>, Cchanfx::slots> fxpage;
extern std::array<std::unique_ptr<CEffectComponent>, Cchanfx::slots> fxcomp;
extern std::array<std::unique_ptr<CEffectContent>, Cchanfx::slots> pFxContent;
extern std::array<std::unique_ptr<Cfxinfobox>, Cchanfx::slots> pFxInfoLeft;
extern std::array<std::unique_ptr<Cfxinfobox>, Cchanfx::slots> pFxInfoRight;

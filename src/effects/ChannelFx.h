// The effects rack of the channel editor and the host of the effect windows.
// A rack tab shows four slots side by side: page 0 slots 1-4, page 1 slots
// 5-8. The host side is static: every effect slot (0-7) has one window, one
// content component, one editor and two side panels, kept in the per-slot
// owners below whether or not a rack tab exists.
#pragma once

#include "effects/EffectComponent.h"
#include "effects/EffectContent.h"
#include "effects/EffectWindow.h"
#include "effects/FxInfoBox.h"
#include "model/os_msg.h"
#include "model/taptempo.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/gradmetercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MainView;

// The routing boxes' items: the sources of slots 1-4 and the insert points
// of slots 5-8, in value order.
extern const char* const fxsource_txt[18];
extern const char* const fxinsert_txt[57];

// The tap-tempo state of one slot.
struct FxTapRecord : TapTempo
{
    Cparam* tapped = nullptr; // the parameter taps write; none when the effect takes no taps
};
extern std::array<FxTapRecord, 8> fxtapbtn;

// One tap of a slot's Tap button, on the rack or in the effect window.
void tapButtonPressed(int slot);

// The window opened on the console's request: its effect screen page 1-8,
// 0 for none.
extern int oldfx;

class Cchanfx : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    static constexpr int slots = 8;
    static constexpr int columns = 4;
    static constexpr int columnWidth = 246;
    static constexpr int tileWidth = 240;
    static constexpr int tileHeight = 67;

    // One column's widgets, owned by the tab.
    struct Column
    {
        kButton typeButton{ "Type", juce::Colour(0xff63a9ff) };
        kButton pictureButton;
        kButton tapButton{ "Tap", juce::Colour(0x6663a9ff) };
        kCombobox typeBox;
        kCombobox routingA, routingB;
        iButton insertA, insertB, returnA, returnB;
        gMeter meterA{ 0 }, meterB{ 0 };
        // Page 1: the insert point last written from each routing box.
        int lastA = 0, lastB = 0;
    };

    Cchanfx(MainView* main, int page);
    ~Cchanfx() override;
    Cchanfx(const Cchanfx&) = delete;
    Cchanfx& operator=(const Cchanfx&) = delete;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    // Every insert-point box of the tab showing choice goes back to "Off";
    // their parameters are left to the insert-point node.
    void deselectFxSlots(int choice);
    // Keeps the tab, the slots' side panels and open editors in step with
    // the change, meter and tick records the main view hands the rack.
    void processMessage(sMSG* record);
    // The slot's tap record and tap buttons made to fit its current effect.
    void setFxTapButton(int slot);
    // The slot's tap record follows the tapped parameter's value.
    void fx_updatebtn(int slot);
    // One tick of the tap buttons' blinking, for the tab's four slots.
    void stepTapLamps();
    // Ticks are asked for while a tap lamp of either tab blinks; called
    // after every change of the tap records.
    static void followTapBlinking();

    // A user edit of param (a parameter of slot n) copied to the same
    // parameter of the other half of the slot's dual effect.
    static void copyFxParam(int n, Cnode* param);

    // When the analyser preference names a slot whose window is open and
    // which runs a graphic or true equaliser, rebinds that slot.
    static void checkRtaOnGeq();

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

    // The rack tile of code; an invalid image outside 0-60.
    static juce::Image rackTile(int code);

    MainView* const owner;
    const int firstSlot;
    std::array<Column, columns> column;

private:
    void buildColumn(int k);
    bool isPage1() const { return firstSlot != 0; }
    // Both Tap buttons of slot, on the rack and on its window's left panel.
    void showTapLamp(int slot, TapLamp lamp);

    void changeRecord(sMSG* record, Cparam* p);
    void meterRecord(sMSG* record);
    // The console's effect screen: true when p was its page.
    bool windowRequest(const Cparam* p);
    // The routing boxes, lamps and left panel lines of every column.
    void insertPoints(int k, const Cparam* p);
    void sources(int k, const Cparam* p);
    void rebuildSource(int k, int side);
    void refreshPanel(int k);
    void effectParameter(sMSG* record, Cparam* p);
    void typeChanged(const Cparam* p);
};

// The per-slot owners. Storing an object in an entry deletes the one it
// replaces.
extern std::array<std::unique_ptr<EffectWindow>, Cchanfx::slots> fxpage;
extern std::array<std::unique_ptr<CEffectComponent>, Cchanfx::slots> fxcomp;
extern std::array<std::unique_ptr<CEffectContent>, Cchanfx::slots> pFxContent;
extern std::array<std::unique_ptr<Cfxinfobox>, Cchanfx::slots> pFxInfoLeft;
extern std::array<std::unique_ptr<Cfxinfobox>, Cchanfx::slots> pFxInfoRight;

// What one effect editor class looks like, as data: its pictures by code and
// page, and its controls in order with their kind, picture, place and the
// parameter each one shows. SpecEditor reads a description and is the
// editor; what a description cannot say (readouts, meters, special clicks)
// lives in the class's hooks.
#pragma once

#include "model/os_msg.h"
#include "widgets/fadercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class Cparam;
class SpecEditor;

enum class FxKind
{
    Rotary,        // film-strip knob, frames from the picture's artwork entry
    SteppedRotary, // 51-frame strip, frame = first + 6 x value
    Fader,         // FxFader of a FadType
    Button,        // FxButton from a picture of two frames, off then on
    Area,          // invisible hit area (jButton) whose clicks go to the hooks
};

enum class FxSource
{
    None,
    SlotParam, // parameter base(page, code) + index of the slot's effect unit
    SlotFixed, // parameter index of the slot's effect unit on every page
    ViewState, // child index of the slot's view-state node (FxView)
};

// The slot's view-state parameters by their place in the node.
enum FxView : int
{
    FXV_LAYER = 0,
    FXV_BTN = 1, // eight buttons, FXV_BTN to FXV_BTN + 7
    FXV_COMBISEL = 9,
    FXV_FAIRCOMP_VU = 10,
    FXV_ULTICOMP_VU = 11,
    FXV_AB = 12,
};

enum class FxTest
{
    Choice, // bind only a parameter that offers a choice; otherwise keep the old binding
    Always, // bind whatever is there
    Hide,   // bind and show when it offers a choice, otherwise hide and keep the old binding
};

struct FxBinding
{
    FxSource source = FxSource::None;
    int index = 0;
    FxTest test = FxTest::Choice;
};

struct FxControl
{
    FxKind kind = FxKind::Rotary;
    const char* artwork = nullptr;
    int variant = 0; // SteppedRotary: first frame; Fader: FadType
    int steps = 0;   // Fader: steps shown until bound
    int x = 0;
    int y = 0;
    int width = 0;   // Area only; the other kinds take their picture's size
    int height = 0;
    uint64_t codes = 0; // bit per code the control is placed for; 0: every code
    FxBinding bind;
    bool ownerClicks = false; // Button: the hooks handle its clicks instead of the binding
};

// A picture drawn by the editor: a background at (0, 0) or an overlay.
struct FxPicture
{
    int code = -1; // -1: every code
    int page = -1; // -1: every page
    const char* artwork = nullptr;
    int frame = 0; // frame of a film strip; -1: the frame numbered by the page
    int x = 0;
    int y = 0;
};

// What a class does beyond its description. One object per editor, made by
// the description's factory, so it may keep state and extra children.
class EditorHooks
{
public:
    virtual ~EditorHooks() = default;
    // Extra children, built after the described controls.
    virtual void build(SpecEditor&) {}
    // After every binding of the described controls.
    virtual void afterBind(SpecEditor&) {}
    // A change record none of the described controls showed; true when it refreshed something.
    virtual bool record(SpecEditor&, const sMSG&) { return false; }
    // After a described control showed a change record of its parameter.
    virtual void refreshed(SpecEditor&, int /*control*/) {}
    // A meter record (read the values with fx_meterValue).
    virtual bool meters(SpecEditor&, const sMSG&) { return false; }
    // Painted over the pictures.
    virtual void paintOverlay(SpecEditor&, juce::Graphics&) {}
    // After the described controls are placed.
    virtual void layout(SpecEditor&) {}
    // A click on an Area, or on a Button marked ownerClicks.
    virtual void clicked(SpecEditor&, int /*control*/) {}
    // Added to a SlotParam control's index when it is bound, for a control
    // that follows the editor's own state (a selected band).
    virtual int indexShift(const SpecEditor&, int /*control*/) const { return 0; }
};

struct EditorSpec
{
    const char* name;                    // the class
    std::vector<FxPicture> backgrounds;  // the first for the code is drawn
    std::vector<FxPicture> overlays;     // every one for the code and page, in order
    std::vector<FxControl> controls;     // built, bound, refreshed and placed in this order
    int (*base)(int page, int code) = nullptr; // first slot parameter of a page; null: 0
    bool refreshEvery = false;           // a record refreshes every control showing it, not only the first
    std::unique_ptr<EditorHooks> (*makeHooks)() = nullptr;
};

// A slot parameter's value set by one of an editor's mirrors (a lamp, a
// switch, a mode or a click that steps it). After a type change the
// parameters wait, not valid, for the console's values: a mirror of such a
// placeholder writes nothing, since the write would reach the console over
// the value it holds.
void fx_setWhenValid(Cparam* p, int v);
// A slot parameter announced again unchanged, so that its record reaches
// the editor's hooks and the console; nothing while it waits for the
// console's value.
void fx_reannounce(Cparam* p);

// Bit of code in FxControl::codes.
constexpr uint64_t fx_codeBit(int code) { return uint64_t{ 1 } << code; }

// Slot parameter k, bound whether or not it offers a choice.
constexpr FxBinding fx_always(int k) { return { FxSource::SlotParam, k, FxTest::Always }; }
// View-state parameter k of the slot (FxView).
constexpr FxBinding fx_view(int k) { return { FxSource::ViewState, k, FxTest::Always }; }

// A button of two frames, off then on, at (x, y) on bind; with no binding
// it is a lamp that a click does not change.
inline FxControl fx_button(const char* pictures, int x, int y, FxBinding bind = {})
{
    FxControl c;
    c.kind = FxKind::Button;
    c.artwork = pictures;
    c.x = x;
    c.y = y;
    c.bind = bind;
    return c;
}

// A switch at (x, y) showing slot parameter k as it is, offering a choice or not.
inline FxControl fx_switch(const char* pictures, int k, int x, int y)
{
    return fx_button(pictures, x, y, fx_always(k));
}

// The factory of a class's hooks (EditorSpec::makeHooks).
template <class Hooks> std::unique_ptr<EditorHooks> fx_makeHooks() { return std::make_unique<Hooks>(); }

// The parameter a change record is about, or null for any other record.
inline const Cparam* fx_changedParam(const sMSG& m)
{
    return m.kind == MSG_NOTIFY ? static_cast<const Cparam*>(m.payload) : nullptr;
}

// A film-strip knob at (x, y) on slot parameter k, bound when it offers a choice.
inline FxControl fx_knob(const char* strip, int k, int x, int y)
{
    FxControl c;
    c.artwork = strip;
    c.x = x;
    c.y = y;
    c.bind = { FxSource::SlotParam, k, FxTest::Choice };
    return c;
}

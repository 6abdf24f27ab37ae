// How the effects rack follows the parameter tree: routing lamps and texts,
// effect type changes, the editors' records and meters, the console's effect
// screen and the A/B link of dual effects.
#include "effects/ChannelFx.h"

#include "effects/fxcodes.h"
#include "model/channel.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int effectScreen = 5;   // the console's "FX" screen among its pages
constexpr int slotMeterBatch = 9; // four values per slot: A left, A right, B left, B right
constexpr int valuesPerSlot = 4;
constexpr int editorMeterBatches[] = { 9, 10, 14, 15 };
constexpr int firstInsertBusCode = 33;
constexpr int firstReturnStrip = 40;

size_t at(int i) { return static_cast<size_t>(i); }

// Valid for notify records alone: the payload of a meter record is an array of floats, see
// meterRecord.
Cparam* recordParam(const sMSG* record) { return static_cast<Cparam*>(record->payload); }

bool windowOpen(int fx) { return fxpage[at(fx)] != nullptr; }

// The editor of a slot whose window is open; null otherwise.
CEffectContent* openEditor(int fx) { return windowOpen(fx) ? pFxContent[at(fx)].get() : nullptr; }

// The insert point of a slot's side (0 left, 1 right).
Cparam* insertPoint(int fx, int side) { return root->insert->ins[2 * fx + side]; }

// The insert switch of the strip an insert point value names; null for none.
Cparam* insertSwitch(int point)
{
    if (point < 1)
        return nullptr;
    // Codes 1-32 name strips 0-31; from 33 on they jump to strip 48 and up, so 32 gives 31 and 33
    // gives 48.
    const int strip = point < firstInsertBusCode ? point - 1 : point + 15;
    if (strip >= Croot::stripCount || root->strips[strip]->insert == nullptr)
        return nullptr;
    return root->strips[strip]->insert->on;
}

// The mix switch of the effects return of page-0 column k's side.
Cparam* returnSwitch(int k, int side) { return root->strips[firstReturnStrip + 2 * k + side]->mix->on; }

void bindLamp(iButton& lamp, Cparam* to)
{
    if (to == nullptr)
    {
        // Hiding leaves the lamp's old param in place, which is why lampOn tests visibility as
        // well as the value.
        lamp.setVisible(false);
        return;
    }
    lamp.setParam(to);
}

void relight(iButton& lamp)
{
    // Set without notification, so that following a parameter does not look like a click on the
    // lamp.
    if (lamp.param != nullptr)
        lamp.setToggleState(lamp.param->value == 1, juce::dontSendNotification);
}

bool lampOn(const iButton& lamp) { return lamp.isVisible() && lamp.param != nullptr && lamp.param->value > 0; }

// "Main LR" reads " LR" in the narrow panel.
juce::String panelText(const juce::String& boxText)
{
    if (!boxText.contains("Main"))
        return boxText;
    // The argument is a set of characters, not a prefix: leading M, a, i and n are dropped up to
    // the first other character, here the space before "LR".
    return boxText.trimCharactersAtStart("Main");
}

// The controls of one side of a column, held by reference so that the A and B sides share the same
// code. Writing lastChoice changes the column itself, even through a const Side.
struct Side
{
    kCombobox& box;
    iButton& insertLamp;
    iButton& returnLamp;
    int& lastChoice;
};

Side sideOf(Cchanfx::Column& c, int side)
{
    if (side == 0)
        return { c.routingA, c.insertA, c.returnA, c.lastA };
    return { c.routingB, c.insertB, c.returnB, c.lastB };
}

// Called for page 0 alone, where the column number serves as the slot number.
Cparam* sourceOf(int fx, int side)
{
    Cfxunitsrc* source = root->fxunits[fx]->source;
    return side == 0 ? source->l : source->r;
}
} // namespace

void Cchanfx::processMessage(sMSG* record)
{
    if (record == nullptr || root == nullptr)
        return;
    switch (record->kind)
    {
    case MSG_NOTIFY:
        if (record->payload != nullptr)
            changeRecord(record, recordParam(record));
        break;
    case MSG_METERS:
        if (record->type == 1 && record->payload != nullptr)
            meterRecord(record);
        break;
    case MSG_TICK:
        if (record->type == 3)
            stepTapLamps();
        break;
    default:
        break;
    }
}

void Cchanfx::changeRecord(sMSG* record, Cparam* p)
{
    // The request to open or close a window is used up here, before any routing or editor code
    // sees it.
    if (windowRequest(p))
        return;
    // Effect parameters and view state never route anything.
    if (record->type != NODE_PAR && record->type != NODE_LOCAL)
        for (int k = 0; k < columns; ++k)
        {
            if (isPage1())
                insertPoints(k, p);
            else
                sources(k, p);
        }

    switch (record->type)
    {
    case NODE_MIX:
        if (!isPage1())
            for (Column& c : column)
                for (iButton* lamp : { &c.returnA, &c.returnB })
                    if (lamp->param == p)
                        relight(*lamp);
        break;
    case NODE_FX:
        typeChanged(p);
        break;
    case NODE_PAR:
        effectParameter(record, p);
        break;
    case NODE_LOCAL:
        if (isPage1() || local == nullptr)
            break;
        for (int fx = 0; fx < slots; ++fx)
            if (local->effects[fx]->fxlayer == p)
                setFx(fx);
        // For these records index is a slot number, and the editor of a closed window gets
        // nothing.
        if (record->index < slots)
            if (CEffectContent* editor = openEditor(record->index))
                editor->processMessage(record);
        break;
    case NODE_GUIPREFS:
        if (isPage1())
            break;
        if (p == root->guiprefs->tapflash)
        {
            for (FxTapRecord& tap : fxtapbtn)
                tap.blinksLeft = p->value != 0 ? -1 : tap_flashes;
            followTapBlinking();
        }
        else if (p == root->guiprefs->mousewheeloff)
            resized();
        break;
    case NODE_PLAIN:
        // Unlike openEditor, this reaches each editor that exists in this page's slots, whether
        // its window is open or not.
        for (int k = 0; k < columns; ++k)
            if (auto& editor = pFxContent[at(firstSlot + k)])
                editor->processMessage(record);
        break;
    default:
        break;
    }
}

bool Cchanfx::windowRequest(const Cparam* p)
{
    if (p != root->stat->page[effectScreen])
        return false;
    // Page 1 swallows the record without acting, so that the request is carried out once, by page
    // 0, for all slots.
    if (isPage1())
        return true;
    const int v = p->value;
    if (v >= 1)
    {
        // The value counts slots from 1, with 0 for none: 3 opens slot index 2, and oldfx keeps
        // the 3 so that a later 0 closes that same window.
        showEffectWindow(v - 1, true);
        oldfx = v;
    }
    else if (oldfx != 0)
    {
        // Back on the console's home page: the window it asked for closes,
        // unless the user closed it already; it is never opened again.
        if (windowOpen(oldfx - 1))
            showEffectWindow(oldfx - 1, false);
        oldfx = 0;
    }
    return true;
}

// Page 1's routing. A record matters to a side in two ways: it is the on switch of the strip the
// side is inserted in, which relights the lamp, or it is the insert point itself, which moves the
// box and ties the lamp to the new strip's switch. The panel is refreshed in either case.
void Cchanfx::insertPoints(int k, const Cparam* p)
{
    Column& c = column[at(k)];
    const int n = firstSlot + k;
    for (int side : { 0, 1 })
    {
        const Side s = sideOf(c, side);
        Cparam* point = insertPoint(n, side);
        const int v = point->value;
        Cparam* onSwitch = insertSwitch(v);
        if (v >= 1 && onSwitch == p)
            relight(s.insertLamp);
        else if (p == point)
        {
            s.lastChoice = v;
            s.box.setSelectedItemIndex(v, juce::dontSendNotification);
            bindLamp(s.insertLamp, v != 0 ? onSwitch : nullptr);
        }
    }
    refreshPanel(k);
}

// Page 0's routing. A new source or insert point rebuilds the side; a changed switch relights just
// the lamp in use, which is the return lamp for a source above 0 and the insert lamp for source 0
// with an insert point set.
void Cchanfx::sources(int k, const Cparam* p)
{
    Column& c = column[at(k)];
    for (int side : { 0, 1 })
    {
        if (p == sourceOf(k, side) || p == insertPoint(k, side))
        {
            rebuildSource(k, side);
            // The record is handled; the panel shows the new routing at once.
            refreshPanel(k);
            return;
        }
        const Side s = sideOf(c, side);
        const int src = sourceOf(k, side)->value;
        const int v = insertPoint(k, side)->value;
        if (src > 0 && p == returnSwitch(k, side))
            relight(s.returnLamp);
        else if (src == 0 && v >= 1 && p == insertSwitch(v))
            relight(s.insertLamp);
    }
    refreshPanel(k);
}

void Cchanfx::rebuildSource(int k, int side)
{
    const Side s = sideOf(column[at(k)], side);
    const int src = sourceOf(k, side)->value;
    const int v = insertPoint(k, side)->value;
    // One lamp at most shows per side. The other is hidden first, as refreshPanel reads the
    // visibility to tell which switch counts.
    if (src > 0)
    {
        s.insertLamp.setVisible(false);
        bindLamp(s.returnLamp, returnSwitch(k, side));
    }
    else
    {
        s.returnLamp.setVisible(false);
        bindLamp(s.insertLamp, v > 0 ? insertSwitch(v) : nullptr);
    }
    // The bounds test keeps v inside the name table; with no insert point, or one beyond the
    // table, the entry reads plain "Insert".
    const bool named = v > 0 && v < static_cast<int>(std::size(fxinsert_txt));
    s.box.changeItemText(1, named ? juce::String("Insert-") + fxinsert_txt[v] : juce::String("Insert"));
    // Selecting after the renaming makes the box take over the new text, even when the index
    // itself has not changed.
    s.box.setSelectedItemIndex(src, juce::dontSendNotification);
}

void Cchanfx::refreshPanel(int k)
{
    const int n = firstSlot + k;
    Cfxinfobox* panel = pFxInfoLeft[at(n)].get();
    if (panel == nullptr)
        return;
    Column& c = column[at(k)];
    for (int side : { 0, 1 })
    {
        const Side s = sideOf(c, side);
        bool bright = lampOn(s.insertLamp);
        // On page 0 a hidden insert lamp hands the decision to the return lamp. With both hidden
        // the line is bright for source 0: source 0 with insert point 0 gives a bright line, while
        // a visible return lamp whose switch is 0 gives a dim one.
        if (!isPage1() && !s.insertLamp.isVisible())
            bright = s.returnLamp.isVisible() ? lampOn(s.returnLamp) : sourceOf(k, side)->value == 0;
        panel->setLineBright(side, bright);
        if (isPage1())
            panel->setLineText(side, panelText(s.box.getText()));
    }
    if (!isPage1())
        panel->rereadLines();
}

void Cchanfx::typeChanged(const Cparam* p)
{
    for (int k = 0; k < columns; ++k)
    {
        Column& c = column[at(k)];
        if (c.typeBox.param != p)
            continue;
        const int n = firstSlot + k;
        c.typeBox.setSelectedItemIndex(p->value, juce::dontSendNotification);
        repaint();
        // An open window is shown again for the new type; a closed one stays closed. The Tap
        // button is set up in both cases.
        if (windowOpen(n))
            showEffectWindow(n, true);
        setFxTapButton(n);
    }
}

// The side panels show in an open window whether its effect has an editor
// or not.
void Cchanfx::effectParameter(sMSG* record, Cparam* p)
{
    for (int k = 0; k < columns; ++k)
    {
        const int n = firstSlot + k;
        if (p == fxtapbtn[at(n)].tapped)
            fx_updatebtn(n);
        else if (windowOpen(n) && pFxInfoRight[at(n)] != nullptr)
            pFxInfoRight[at(n)]->processMessage(record);
    }
    const int i = record->index;
    // Page 0 serves the editors and the A/B link of all slots, so page 1 must stay out or the work
    // would be done twice.
    if (!isPage1() && i < slots)
    {
        if (CEffectContent* editor = openEditor(i))
            editor->processMessage(record);
        // The parameter must be the marked one. A record of its counterpart, written by the copy,
        // does not match the mark and so is not copied back.
        if (root->fxunits[i]->ablink != 0 && linkFlag && p == linkParam)
            copyFxParam(i, p);
    }
    // The mark is used up by the record of the parameter it names; records
    // of other parameters may come between an edit and its own.
    if (p == linkParam)
    {
        linkFlag = false;
        linkParam = nullptr;
    }
}

void Cchanfx::meterRecord(sMSG* record)
{
    const int batch = record->index;
    // Page 0 alone passes meters to the open editors, over all slots. Batch 9 then goes on below,
    // where each page feeds its own columns.
    if (!isPage1() && std::find(std::begin(editorMeterBatches), std::end(editorMeterBatches), batch) !=
                          std::end(editorMeterBatches))
        for (int fx = 0; fx < slots; ++fx)
            if (CEffectContent* editor = openEditor(fx))
                editor->processMessage(record);
    if (batch != slotMeterBatch)
        return;
    const auto* values = static_cast<const float*>(record->payload);
    for (int k = 0; k < columns; ++k)
    {
        const int n = firstSlot + k;
        if (windowOpen(n) && pFxInfoLeft[at(n)] != nullptr)
            pFxInfoLeft[at(n)]->processMessage(record);
        Column& c = column[at(k)];
        // Four values per slot, counted over the whole rack: slot index 5 reads values 20 to 23.
        const float* slotValues = values + valuesPerSlot * n;
        c.meterA.setMeter(0, slotValues[0]);
        c.meterA.setMeter(1, slotValues[1]);
        c.meterB.setMeter(0, slotValues[2]);
        c.meterB.setMeter(1, slotValues[3]);
    }
}

// Copies a parameter to its counterpart on the other side of a dual effect, whose first half of
// parameters is side A and second half side B.
void Cchanfx::copyFxParam(int n, Cnode* param)
{
    if (n < 0 || n >= slots || param == nullptr || !param->isParam())
        return;
    // The parameter's number sits above the low eight bits of index: 515 gives 2.
    const int q = param->index / 256;
    const int count = fx_paramCount(root->fxunits[n]->code());
    if (q < 0 || q >= count)
        return;
    const int half = count / 2;
    // With 12 parameters, 2 goes to 8 and 8 goes back to 2. Since q is below count, the result
    // stays inside the list.
    const int other = q < half ? q + half : q - half;
    root->fxunits[n]->pars[other]->copy(param);
}

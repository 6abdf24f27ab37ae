/*
 * Turns a horizontal drag into a reordering of one bank's slots. The press fixes the source slot,
 * each drag works out the target from the press position plus the drag offset, and the release
 * raises the sorting flag, rewrites the slots and clears both indexes. The flag drops back to 0 in
 * the destructor, so it stays raised between moves.
 */
#include "surface/MousePad.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

namespace
{
const juce::Colour veil(0x6f747678);
const juce::Colour source(0x8063a9ff);
const juce::Colour marker(0xffff0000);
constexpr int markerWidth = 2;

void setSorting(int on)
{
    if (local != nullptr)
        local->activechannelsort->setInt(on);
}
} // namespace

MousePad::MousePad(int b) : bank(b) {}

MousePad::~MousePad() { setSorting(0); }

Cuserbank* MousePad::userbank() const
{
    if (root == nullptr || bank < 0 || bank >= Clocalprefs::banks)
        return nullptr;
    return root->guiprefs->bank[bank];
}

void MousePad::mouseDown(const juce::MouseEvent& e)
{
    pressX = e.getMouseDownPosition().roundToInt().x;
    from = slotAt(pressX);
    repaint();
}

void MousePad::mouseDrag(const juce::MouseEvent& e)
{
    if (from < 0)
        return;
    to = slotAt(pressX + e.getOffsetFromDragStart().x);
    repaint();
}

void MousePad::mouseUp(const juce::MouseEvent&)
{
    setSorting(1);
    moveSlot();
    from = -1;
    to = -1;
    repaint();
}

void MousePad::moveSlot()
{
    Cuserbank* b = userbank();
    const int count = b != nullptr ? b->count->value : 0;
    if (from < 0 || to < 0 || from == to || to >= count || from >= count)
        return;
    Cparam* const* slot = b->channel;
    const int saved = slot[from]->value;
    const int step = from < to ? 1 : -1;
    // Each slot takes its neighbour's value, starting at the source, whose own value was saved
    // first. With from 1 and to 3, A B C D becomes A C D B.
    for (int i = from; i != to; i += step)
        slot[i]->setInt(slot[i + step]->value);
    slot[to]->setInt(saved);
    const int last = count - 1;
    // An empty slot that ends up last is dropped, which narrows the bank and the pad by one
    // column.
    if (last >= 0 && slot[last]->value == Cuserbank::emptySlot)
    {
        slot[last]->setInt(0);
        b->count->adjust(-1);
        setSize(b->count->value * columnWidth, getHeight());
    }
    b->count->notify(b->count);
}

void MousePad::paint(juce::Graphics& g)
{
    g.fillAll(veil);
    const int height = getHeight();
    if (from >= 0)
    {
        g.setColour(source);
        g.fillRect(from * columnWidth, 0, columnWidth, height);
    }
    if (to >= 0)
    {
        g.setColour(marker);
        const int x = to <= from ? to * columnWidth : to * columnWidth + columnWidth - markerWidth;
        g.fillRect(x, 0, markerWidth, height);
    }
}

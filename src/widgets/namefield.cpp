/*
 * Draws one strip's scribble field from values copied out of its config node, and turns presses
 * into a selection, a picture chooser or an editor. setParams stores the strip index and caches
 * name and colour, which paint then uses; the icon number is read from the node at each paint.
 * config and select share one index range, split into strips and DCAs at dcaFirst. In text mode a
 * one-shot timer runs between press and release, and its expiry opens the editor.
 */
#include "widgets/namefield.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"
#include "widgets/popup.h"
#include "widgets/scribbles.h"
#include "widgets/striptext.h"

#include <algorithm>

namespace
{
constexpr int strips = 80;
constexpr int dcaFirst = Croot::stripCount;
constexpr int dcaSpillBank = 8;

// Colour values 8-15 are the inverted looks: the scribble colour fills the
// field and the text is dark.
bool inverted(int c) { return c >= 8; }

juce::Colour background(int c)
{
    if (inverted(c))
        return namecolour(c);
    return juce::Colour(c == 0 ? 0xff606060 : 0xff000000);
}

juce::Colour textColour(int c)
{
    if (c == 8)
        return juce::Colour(0xff808080);
    return inverted(c) ? juce::Colour(0xff000000) : namecolour(c);
}
} // namespace

NameFieldHooks namefield_hooks;

NameField::NameField(int stripIndex, bool icons, bool selector, bool)
    : strip(stripIndex), iconMode(icons), clickable(!selector)
{
    // With a selector the button made below covers the whole field, and clickable is false, so the
    // mouse handlers here do nothing.
    if (!selector)
        return;
    hitArea = std::make_unique<jButton>("-");
    hitArea->setClickingTogglesState(true);
    addAndMakeVisible(hitArea.get());
}

Cchconfig* NameField::config() const
{
    if (strip < 0 || strip >= strips)
        return nullptr;
    // DCA indices are rebased: with dcaFirst at 72, strip 75 is dcas[3].
    return strip < dcaFirst ? root->strips[strip]->config : root->dcas[strip - dcaFirst]->config;
}

void NameField::setParams(int stripIndex)
{
    // Stored before config(), which reads it. Out of range, the old name and colour stay and no
    // repaint is asked for.
    strip = stripIndex;
    const Cchconfig* c = config();
    if (c == nullptr)
        return;
    const char* configured = c->nameText->getStringRef();
    name = latin1_toString(*configured != 0 ? configured : channelname_txt[strip]);
    colour = c->color->value;
    repaint();
}

void NameField::paint(juce::Graphics& g)
{
    if (!source)
    {
        g.fillAll(juce::Colours::black);
        return;
    }
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(background(colour));
    g.fillRect(1, 1, std::max(w - 2, 0), std::max(h - 2, 0));
    if (!inverted(colour))
    {
        g.setColour(namecolour(colour));
        g.drawRect(0, 0, w, h, 1);
    }
    const juce::Colour text = textColour(colour);
    if (iconMode)
        paintIcon(g, text);
    else
    {
        g.setColour(text);
        g.setFont(look::arial(14.0f, juce::Font::bold));
        g.drawFittedText(name, 3, 3, std::max(w - 6, 0), std::max(h - 6, 0), juce::Justification::centred, 2);
    }
    // Painted last, so that the dimming covers the name and picture too.
    if (hitArea != nullptr && !hitArea->getToggleState())
        g.fillAll(juce::Colour(0x8f000000));
}

// On a dark field the light picture is used; on the plain colours its shape
// takes the scribble colour, so the picture matches the name.
void NameField::paintIcon(juce::Graphics& g, juce::Colour text)
{
    const Cchconfig* c = config();
    // Icon values count from 1 and pictures from 0, so the fallback of 1 gives picture 0.
    const int v = c != nullptr ? c->icon->value : 1;
    // Colour 8 sits between the two cases: it takes the inverted picture, but fails the colour < 8
    // test below and so keeps the picture's own colours.
    const juce::Image image = colour <= 8 ? scribbles_getIconInverted(v - 1) : scribbles_getIcon(v - 1);
    if (image.isValid())
    {
        g.setColour(namecolour(colour));
        g.setOpacity(1.0f);
        g.drawImage(image, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(getWidth()), 36.0f),
                    juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, colour < 8);
    }
    g.setColour(text);
    g.setFont(look::arial(14.0f, juce::Font::bold));
    g.drawText(name, 0, getHeight() - 20, getWidth(), 20, juce::Justification::centred, true);
}

void NameField::resized()
{
    if (hitArea != nullptr)
        hitArea->setBounds(getLocalBounds());
}

// The strip is selected before the chooser is built, so the chooser opens
// on the picture of the strip that was pressed. The editor opened by a
// right-click or command-click edits the field's own strip and leaves the
// selection alone.
void NameField::mouseDown(const juce::MouseEvent& e)
{
    if (!clickable)
        return;
    if (iconMode)
    {
        select();
        popup_launch(std::make_unique<ScribblesSelect>(), *this);
        return;
    }
    if (e.mods.isCommandDown() || e.mods.isRightButtonDown())
    {
        openEditor();
        return;
    }
    // A drag beyond holdSlackPixels or the release stops this timer; otherwise timerCallback opens
    // the editor.
    startTimer(holdMilliseconds);
    select();
}

void NameField::mouseDrag(const juce::MouseEvent& e)
{
    if (clickable && e.getDistanceFromDragStart() > holdSlackPixels)
        stopTimer();
}

void NameField::mouseUp(const juce::MouseEvent&)
{
    if (clickable)
        stopTimer();
}

void NameField::timerCallback()
{
    // A juce::Timer repeats until stopped, so without this the editor would be asked for again
    // every 750 ms.
    stopTimer();
    openEditor();
}

void NameField::openEditor()
{
    Cchconfig* c = config();
    if (c != nullptr && namefield_hooks.openNameEditor)
        namefield_hooks.openNameEditor(*c, *this);
}

void NameField::select() const
{
    if (strip < 0 || strip >= strips)
        return;
    if (strip < dcaFirst)
    {
        root->stat->selidx->setInt(strip);
        return;
    }
    Clocalprefs* prefs = root->guiprefs;
    prefs->activedca->setInt(strip - dcaFirst);
    if (prefs->dcaspilljump->value == 0)
        return;
    // Saved before activebank is overwritten, and only from a bank below 8. From bank 3, the first
    // DCA press stores 3 and shows 8; a second press finds 8 and leaves the 3 in place.
    if (prefs->activebank->value < dcaSpillBank)
        prefs->lastbank->setInt(prefs->activebank->value);
    prefs->activebank->setInt(dcaSpillBank);
}

// The content of the user windows (user banks 6 and 7) and of the DCA spill
// window (bank 8): the strips of the bank's used slots side by side, each an
// upper mixer strip over a lower channel strip, and three buttons on the
// right: Edit (the bank editor), Move (the strip move pad; on the spill bank
// DCA, the DCA chooser) and the toggle that shows or hides the upper strips.
//
// Like the strip area it builds one strip pair per strip index once and only
// shows, hides, moves and rebinds them when the bank changes. It follows the
// bank's definition through the records the dispatch offers it while its
// window is open.
#pragma once

#include "surface/ChannelStrip.h"
#include "surface/MixerStrip.h"
#include "surface/MousePad.h"

#include "pageapi/MainView.h"
#include "pageapi/SectionTarget.h"
#include "pageapi/StripAreaTarget.h"
#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cuserbank;

class UserSection : public juce::Component,
                    public SectionTarget,
                    public StripSet,
                    private juce::Button::Listener
{
public:
    static constexpr int columnWidth = 47;
    static constexpr int dcaSpillBank = 8;
    static constexpr int minimumWidth = 128;
    static constexpr int heightWithUpper = 684;
    static constexpr int heightWithoutUpper = 378;
    static constexpr int buttonSize = 36;

    // bank 6, 7 or 8; the creator then calls initUserSection().
    UserSection(MainView* owner, int bank);
    ~UserSection() override;

    // Rebinds every strip, respills the DCA bank and shows the strips of
    // the used slots.
    void initUserSection();
    void processMessage(sMSG* record) override;

    // The size the section gives itself: from the spill width on the DCA
    // spill bank, from the count elsewhere.
    int sectionWidth() const;
    int sectionHeight() const { return showUpper ? heightWithUpper : heightWithoutUpper; }

    ChannelStrip* lower(int strip) const;
    MixerStrip* upper(int strip) const;
    ChannelStripTarget* channelStrip(int strip) override { return lower(strip); }
    MixerStripTarget* mixerStrip(int strip) override { return upper(strip); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    MainView* const owner;
    const int bank;
    int count = 0;
    int spillWidth = 0; // the spill bank only: the largest DCA's members + 1
    bool showUpper = true;

    iButton editButton;
    iButton moveButton;
    iButton upperToggle;
    std::unique_ptr<MousePad> pad;

private:
    Cuserbank* node() const;
    // Strip index -> whether a used slot holds it.
    std::array<bool, strips> usedStrips() const;
    void measureSpill();
    // Takes the size that fits the bank and, in its window, the window too.
    void fitToBank();

    void notice(sMSG* record);
    void configOrMix(sMSG* record, const Cparam* p);
    void send(sMSG* record, const Cparam* p);
    void bankPrefs(const Cparam* p);

    void buttonClicked(juce::Button* b) override;
    void moveClicked();

    std::array<std::unique_ptr<ChannelStrip>, strips> channelStrips;
    std::array<std::unique_ptr<MixerStrip>, strips> mixerStrips;
};

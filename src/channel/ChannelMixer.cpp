/*
 * Saves, loads and rearranges the active fader bank from a narrow column that also shows the
 * selected strip. buttonClicked reads the active bank once and hands it to move, save or load; the
 * latter two ask for a file and pass it to the free functions, which do the transfer through the
 * preset's file code. Move mode lives in two places that must agree, the button's toggle state and
 * the pad, and resetChannelMove clears both.
 */
#include "channel/ChannelMixer.h"

#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/striptext.h"

#include <iterator>

namespace
{
const juce::Colour text(0xffededed);
const juce::Colour column(0xff2f2f2f);
const juce::Colour line(0xff8a8a8a);
constexpr int buttonSize = 36;
constexpr const char* bankPattern = "*.bnk";

// Frames of the bank button pictures.
enum BankPicture
{
    pictureMove,
    pictureSave,
    pictureLoad
};

void setPictures(iButton& b, int frame)
{
    // The lit picture is the button's down image, which JUCE also shows while a button is toggled
    // on, so Move stays lit as long as its pad is open.
    const juce::Image normal = artwork_frame("bankbuttons", frame);
    const juce::Image lit = artwork_frame("bankbuttonslit", frame);
    b.setImages(true, true, true, normal, 1.0f, {}, normal, 0.8f, {}, lit, 1.0f, {});
}

int activeBank() { return root->guiprefs->activebank->value; }

// Sends the bank's notification without changing its value. The load paths use it when they end
// without applying a file.
void announceBank()
{
    Cparam* bank = root->guiprefs->activebank;
    bank->notify(bank);
}

// Replaces an extension already there: "live.txt" becomes "live.bnk".
juce::File withBankExtension(const juce::File& f) { return f.withFileExtension("bnk"); }
} // namespace

bool channelmixer_saveBank(const juce::File& file, int bank)
{
    if (preset == nullptr || bank < 0 || bank >= Clocalprefs::banks)
        return false;
    // The node's path and the separator after it are cut from each line by pathlen + 1, so the
    // file does not name the bank it came from and can be loaded into another.
    Cuserbank* node = root->guiprefs->bank[bank];
    return preset->fileio->saveNode2File(file.getFullPathName().toRawUTF8(), node, node->pathlen + 1);
}

void channelmixer_loadBank(const juce::File& file, int bank)
{
    // The spill bank is computed, so it is refused here although saveBank accepts it. The active
    // bank is still announced, as it would be after a completed load.
    if (preset == nullptr || bank < 0 || bank >= ChannelMixer::dcaSpillBank)
    {
        announceBank();
        return;
    }
    alert_linesLeftOut(preset->fileio->loadPresetFile(file.getFullPathName().toRawUTF8(), root->guiprefs->bank[bank],
                                                      root->guiprefs->activebank, true));
}

ChannelMixer::ChannelMixer(MainView* o) : nameField(0, false, false, false), meter(0), owner(o)
{
    setName("Mixer");
    addAndMakeVisible(nameField);
    nameField.setParams(root->stat->selidx->value);
    meter.barCount = 2;
    // The meter stands on the column's flat grey: its bars then keep what
    // they show and are opaque, so that a level change paints nothing of the
    // column or the tabs beneath them.
    meter.setBackdrop(column);
    addAndMakeVisible(meter);
    // The toggle state has already changed when buttonClicked runs, and move relies on that.
    moveButton.setClickingTogglesState(true);
    for (auto [button, picture] : { std::pair{ &moveButton, pictureMove }, std::pair{ &saveButton, pictureSave },
                                    std::pair{ &loadButton, pictureLoad } })
    {
        setPictures(*button, picture);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
}

// The pad is a child of the owner's strip area, not of this component; deleting it also removes it
// from there.
ChannelMixer::~ChannelMixer() { pad.reset(); }

void ChannelMixer::resized()
{
    nameField.setBounds(0, 1, columnWidth, 30);
    meter.setBounds(1, 44, columnWidth, 80);
    saveButton.setBounds(2, 150, buttonSize, buttonSize);
    loadButton.setBounds(2, 202, buttonSize, buttonSize);
    moveButton.setBounds(2, 254, buttonSize, buttonSize);
}

void ChannelMixer::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(column);
    g.fillRect(0, 0, columnWidth, getHeight());
    g.setColour(line);
    g.fillRect(columnWidth - 1, 0, 1, getHeight());
    g.fillRect(columnWidth, 0, 1, getHeight());

    g.setColour(text);
    // The selection is read at painting time, so a new selection needs a repaint for the name to
    // follow.
    const int strip = root->stat->selidx->value;
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    if (strip >= 0 && strip < static_cast<int>(std::size(channelname_txt)))
        g.drawText(channelname_txt[strip], 0, 30, columnWidth, 20, juce::Justification::centred, true);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText("Bank", 3, 132, buttonSize, 16, juce::Justification::centred);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.drawText("Save", 3, 184, buttonSize, 16, juce::Justification::centred);
    g.drawText("Load", 3, 236, buttonSize, 16, juce::Justification::centred);
    g.drawText("Move", 3, 288, buttonSize, 16, juce::Justification::centred);
}

void ChannelMixer::resetChannelMove()
{
    pad.reset();
    // No notification, so switching Move off here does not come back through buttonClicked.
    moveButton.setToggleState(false, juce::dontSendNotification);
}

void ChannelMixer::buttonClicked(juce::Button* b)
{
    const int bank = activeBank();
    // Load on the spill bank or an invalid bank falls through to the last branch and merely ends a
    // move in progress.
    if (b == &moveButton)
        move(bank);
    else if (b == &saveButton)
        save(bank);
    else if (b == &loadButton && bank >= 0 && bank < dcaSpillBank)
        load(bank);
    else
        resetChannelMove();
}

void ChannelMixer::move(int bank)
{
    // Strips of the spill bank follow the DCA assignments; they cannot move.
    if (bank == dcaSpillBank || bank < 0 || bank >= Clocalprefs::banks)
    {
        resetChannelMove();
        return;
    }
    // An earlier pad goes first in either case: switching off ends there, and switching on needs a
    // pad built for the current bank.
    pad.reset();
    if (!moveButton.getToggleState())
        return;
    juce::Component* strips = owner != nullptr ? owner->stripArea() : nullptr;
    pad = std::make_unique<MousePad>(bank);
    if (strips != nullptr)
        strips->addAndMakeVisible(*pad);
    // The pad spans just the strips the bank holds: its count times the pad's column width.
    pad->setBounds(0, 0, root->guiprefs->bank[bank]->count->value * MousePad::columnWidth, padHeight);
    pad->toFront(true);
    local->activechannelsort->setInt(1);
}

void ChannelMixer::save(int bank)
{
    // The bank's own name is the suggested file name, with characters a file name cannot hold
    // removed.
    const juce::String name = latin1_textOf(root->guiprefs->bank[bank]->nameText);
    const juce::File suggestion =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::File::createLegalFileName(name) + ".bnk");
    const juce::File chosen = alert_chooseFileToSave("Save as bank preset...", suggestion, bankPattern);
    // An empty File means the dialog was cancelled, and nothing is written.
    if (chosen == juce::File())
        return;
    const juce::File file = withBankExtension(chosen);
    if (file.existsAsFile())
        file.getParentDirectory().setAsCurrentWorkingDirectory();
    if (!channelmixer_saveBank(file, bank))
        Preset::alert_write_failed({ file.getFullPathName() });
}

void ChannelMixer::load(int bank)
{
    const juce::File chosen =
        alert_chooseFileToOpen("Please select bank preset...", juce::File::getCurrentWorkingDirectory(), bankPattern);
    if (chosen == juce::File())
    {
        announceBank();
        return;
    }
    const juce::File file = withBankExtension(chosen);
    // A missing path warns here and then leaves through the next check. A folder passes this one
    // but is turned away there without a warning.
    if (!file.exists())
        alert_show_warning("Failed to open bank preset...", "This wasn't a valid file...");
    if (!file.existsAsFile())
    {
        announceBank();
        return;
    }
    channelmixer_loadBank(file, bank);
    // The next file dialog then starts in this folder.
    file.getParentDirectory().setAsCurrentWorkingDirectory();
}

/*
 * Shows eight preamps at a time and edits the preamp option flags. A change of the block parameter
 * rebinds the strips to another eight entries of root->headamps and repaints the input numbers and
 * the device picture. Option toggles write local switch parameters, whose records processMessage
 * hands to switchChanged; that writes the flag word, at once or after a question, and has it
 * announced so that showHaflags sets the switches from it again. The flag word decides, and the
 * switches mirror it.
 */
#include "PreampSetup.h"

#include "link/OscCom.h"
#include "model/aesdevs.h"
#include "model/builtin.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"

namespace
{
using juce::Colour;

const Colour textColour(0xffededed);
const Colour accent(0xff63a9ff);
const Colour panel(0xff111111);

// Six names for port A, then six for port B. With the four local names in front, each table has
// the 16 entries that PreampSetup::blocks stands for, and an entry's position is its block number,
// so the order must agree with localBlocks and portBBlock (4 + 6 = 10).
#define R60_AES50_BLOCKS                                                                                     \
    "AES50 A1-8", "AES50 A9-16", "AES50 A17-24", "AES50 A25-32", "AES50 A33-40", "AES50 A41-48", "AES50 B1-8", \
        "AES50 B9-16", "AES50 B17-24", "AES50 B25-32", "AES50 B33-40", "AES50 B41-48"

const char* const prein_txt[] = { "Local 1-8", "Local 9-16", "Local 17-24", "Local 25-32", R60_AES50_BLOCKS };
const char* const prein16_txt[] = { "Local 1-8", "Local 9-16", "[Local 17-24]", "[Local 25-32]", R60_AES50_BLOCKS };
const char* const prein0_txt[] = { "[Local 1-8]", "[Local 9-16]", "[Local 17-24]", "[Local 25-32]",
                                   R60_AES50_BLOCKS };
#undef R60_AES50_BLOCKS

constexpr int localBlocks = 4;
constexpr int portBBlock = 10;

struct Option
{
    const char* label;
    int y;
    const char* title; // null: turns on without asking
    const char* text;
};

// Row i belongs to bit i of the flag word and to local->setup->haflags[i], so the last row is flag
// 8; moving a row would make its toggle change another option.
const Option optionRows[PreampSetup::options] = {
    { "Lock Stagebox", 32, nullptr, nullptr },
    { "HA Gain Split", 52, "Split preamp gains?", "Trims will be adjusted accordingly!" },
    { "AES50 Port A", 102, "Enable preamp control on AES50 port A?", "Local preamp settings will be overwritten!" },
    { "AES50 Port B", 122, "Enable preamp control on AES50 port B?", "Local preamp settings will be overwritten!" },
};

struct Heading
{
    const char* text;
    int x, y, width;
};

const Heading headings[] = {
    { "Selected Device", 15, 6, 140 }, { "Preamp Controls", 32, 126, 200 }, { "Preamp Blocks", 140, 6, 140 },
    { "Global Options", 470, 6, 140 }, { "HA Remote", 470, 76, 140 },
};

void sendHaflags() { osc::sendDirect(root->prefs->haflags); }

// Both paint and resized take the strip pitch from here, which keeps the input numbers in line
// with their faders.
int stripLeft(int i) { return 71 * i; }
} // namespace

// The flag is added by OR, so the other options keep their state: flag 4 on a value of 1 gives 5.
int setuppreampopt_alert_callback(int flag)
{
    root->prefs->haflags->setInt(root->prefs->haflags->value | flag);
    sendHaflags();
    return 0;
}

const char* const* PreampSetup::blockNames(int model)
{
    if (model == 0 || model == 1)
        return prein_txt;
    if (model == 5 || model == 7 || model == 8)
        return prein16_txt;
    return prein0_txt;
}

// Numbers restart at each AES50 port: block 5 gives 8 * (5 - 4) = 8 and block 12 gives 8 * (12 -
// 10) = 16, which paint shows as inputs 9 and 17 on the first strip.
int PreampSetup::firstInput(int block)
{
    if (block < localBlocks)
        return 8 * block;
    return 8 * (block - (block < portBBlock ? localBlocks : portBBlock));
}

char PreampSetup::deviceLetter(int block, int model)
{
    if (block >= localBlocks)
    {
        const Cparam* port = block < portBBlock ? root->stat->aes50A : root->stat->aes50B;
        // Just the first character of the port's string counts, so the six blocks of a port all
        // show the same device.
        return port->getStringRef()[0];
    }
    static constexpr char ownLetters[] = "CLMBIHJKa";
    if (model < 0 || model > 8)
        return 0;
    // The second pair of local blocks exists only on the two large models,
    // the first pair not at all on the rack models without local preamps.
    if ((block >= 2 && model > 1) || (block < 2 && (model == 5 || model == 7 || model == 8)))
        return 0;
    return ownLetters[model];
}

PreampSetup::PreampSetup() : blockButtons(true, const_cast<const char**>(blockNames(Kmdl)), blocks, 18, textColour)
{
    setName("PreampSetup");
    blockButtons.columnBreak1 = localBlocks;
    blockButtons.columnBreak2 = portBBlock;
    blockButtons.columnWidth = 106;
    blockButtons.setParam(local->setup->preampblock);
    addAndMakeVisible(blockButtons);

    for (int i = 0; i < strips; ++i)
    {
        auto& s = stripParts[static_cast<size_t>(i)];
        s = std::make_unique<Strip>();
        s->fader.setColour(juce::Slider::rotarySliderFillColourId, accent);
        s->fader.setColour(juce::Slider::trackColourId, Colour(0xff212121));
        s->value.setColour(juce::TextEditor::backgroundColourId, panel);
        s->value.setColour(juce::TextEditor::outlineColourId, panel);
        s->value.setColour(juce::TextEditor::textColourId, accent);
        const juce::Image off = artwork_frame("stripphantom", 0);
        const juce::Image on = artwork_frame("stripphantom", 1);
        // The leading false leaves the button's size to resized() instead of the image. The unlit
        // frame serves at rest and, at 0.8 opacity, under the mouse.
        s->phantom.setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
        for (juce::Component* c : std::initializer_list<juce::Component*>{ &s->scale, &s->fader, &s->value,
                                                                           &s->phantom })
            addAndMakeVisible(*c);
    }
    bindStrips();

    // The switches take their bits before the toggles are tied to them: a flag word of 5 gives 1,
    // 0, 1, 0.
    for (int i = 0; i < options; ++i)
        local->setup->haflags[i]->setInt((root->prefs->haflags->value >> i) & 1);
    for (int i = 0; i < options; ++i)
    {
        auto& b = optionToggles[static_cast<size_t>(i)];
        b = std::make_unique<tButton>(optionRows[i].label, 0);
        b->setParam(local->setup->haflags[i]);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
}

// The clamp keeps bindStrips within headamps 0 to 127, whatever the block parameter holds.
int PreampSetup::shownBlock() const { return juce::jlimit(0, blocks - 1, local->setup->preampblock->value); }

void PreampSetup::bindStrips()
{
    // Counts through all blocks without a restart, unlike firstInput: block 10 binds headamps 80
    // to 87 while paint numbers them 1 to 8.
    const int first = 8 * shownBlock();
    for (int i = 0; i < strips; ++i)
    {
        Cheadamp* h = root->headamps[first + i];
        strip(i).fader.setParam(h->gain);
        strip(i).value.setParam(h->gain);
        strip(i).phantom.setParam(h->phantom);
    }
}

void PreampSetup::paint(juce::Graphics& g)
{
    g.setColour(panel);
    g.fillRect(getLocalBounds().reduced(5));
    g.setColour(Colour(0xff808080));
    g.fillRoundedRectangle(12.0f, 32.0f, 116.0f, 86.0f, 6.0f);

    g.setColour(textColour);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    for (const Heading& h : headings)
        g.drawText(h.text, h.x, h.y, h.width, 30, juce::Justification::centredLeft, false);

    const int block = shownBlock();
    const int first = firstInput(block);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    for (int i = 0; i < strips; ++i)
        g.drawText(juce::String(first + i + 1), 30 + stripLeft(i), 312, 32, 20, juce::Justification::centred, false);

    const Taesdev* device = aesdev_of(deviceLetter(block, Kmdl));
    if (device == nullptr || device->picture == 0)
        return;
    // The sign picks the picture set and the amount less one the frame: -3 is frame 2 of the small
    // set, 3 is frame 2 of the large one.
    const juce::Image picture = device->picture < 0 ? artwork_frame("aesdevsmall", -device->picture - 1)
                                                    : artwork_frame("aesdevlarge", device->picture - 1);
    if (picture.isValid())
        g.drawImage(picture, juce::Rectangle<float>(20.0f, 42.0f, picture.getWidth() / 3.0f,
                                                    picture.getHeight() / 3.0f));
}

void PreampSetup::resized()
{
    blockButtons.setBounds(140, 32, 318, 300);
    for (int i = 0; i < options; ++i)
        option(i).setBounds(470, optionRows[i].y, 140, 20);
    for (int i = 0; i < strips; ++i)
    {
        const int x = stripLeft(i);
        strip(i).phantom.setBounds(33 + x, 156, 24, 24);
        strip(i).value.setBounds(20 + x, 188, 62, 17);
        strip(i).fader.setBounds(30 + x, 204, 32, 114);
        strip(i).scale.setBounds(18 + x, 208, 42, 106);
    }
}

void PreampSetup::processMessage(const sMSG* msg)
{
    if (msg == nullptr || msg->kind != MSG_NOTIFY)
        return;
    const Cparam* p = static_cast<const Cparam*>(msg->payload);
    if (p == local->setup->preampblock)
    {
        blockButtons.setValue();
        bindStrips();
        repaint();
    }
    else if (msg->type == NODE_AES50)
        repaint();
    else if (p == root->prefs->haflags)
        showHaflags();
    else if (msg->type == NODE_HEADAMP)
        showHeadamp(p);
    else if (msg->type == NODE_LOCAL)
        for (int i = 0; i < options; ++i)
            if (p == local->setup->haflags[i])
                switchChanged(i, p);
}

void PreampSetup::showHaflags()
{
    for (int i = 0; i < options; ++i)
    {
        Cparam* sw = local->setup->haflags[i];
        sw->setInt((root->prefs->haflags->value >> i) & 1);
        option(i).setToggleState(sw->value == 1, juce::dontSendNotification);
    }
}

// Parameters are matched by address, so a record for a preamp outside the shown block changes
// nothing here.
void PreampSetup::showHeadamp(const Cparam* p)
{
    for (int i = 0; i < strips; ++i)
    {
        Strip& s = strip(i);
        if (s.fader.param == p)
        {
            s.fader.setParam(s.fader.param);
            s.value.resetValue();
        }
        if (s.phantom.param == p)
            s.phantom.setToggleState(p->value == 1, juce::dontSendNotification);
    }
}

void PreampSetup::switchChanged(int i, const Cparam* sw)
{
    Cparam* flags = root->prefs->haflags;
    const int bit = 1 << i;
    const bool set = (flags->value & bit) != 0;
    // Switch and flag already agree, as after showHaflags; going on would send the flags and
    // announce them once more.
    if ((sw->value == 1) == set)
        return;
    const Option& row = optionRows[i];
    // Turning off never asks, nor does a row without a title. With flags at 5, switching bit 4 off
    // writes 5 & ~4 = 1 at once; with flags at 1, switching it on leads to the question, whose
    // callback gets 4.
    if (row.title == nullptr || set)
    {
        flags->setInt(sw->value == 1 ? flags->value | bit : flags->value & ~bit);
        sendHaflags();
    }
    else
        alert_show_question([](int flag) { setuppreampopt_alert_callback(flag); }, bit, row.title, row.text);
    // The toggles show the option as it now is: a question answered
    // "Cancel" turns the toggle off again.
    flags->parent->notify(flags);
}

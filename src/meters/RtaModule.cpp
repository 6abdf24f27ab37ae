#include "RtaModule.h"

#include "model/prefs.h"
#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/artwork.h"

namespace
{
using juce::Colour;

const char* scale1_txt[] = { "16s", "8s", "4s", "2s", "1s", "0.5s" };
const char* scale2_txt[] = { "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s" };
const char* scale3_txt[] = { "60", "50", "40", "30", "20", "10" };
const char* scale30_txt[] = { "30", "25", "20", "15", "10", "5" };
const char* scale4_txt[] = { "80%", "70%", "60%", "50%", "40%", "30%" };
const char* position_txt[] = { "Pre", "Post" };
const char* rmspeak_txt[] = { "Peak", "RMS" };
const char* range_txt[] = { "30 dB", "60 dB" };
// In the order of their bits in the analyser options.
const char* const option_txt[RtaModule::optionCount] = { "Pre EQ",   "Spectrograph", "Use RTA Source",
                                                          "Post GEQ", "Spectrograph", "Solo Priority" };

constexpr int radioPitch = 20;
constexpr int scaleLabelWidth = 20;
const Colour accent(0xff63a9ff);
const Colour lightText(0xffededed);

Crtaprefs& rta() { return *root->prefs->rta; }

// What each fader group shows: its parameter, its scale's divisions and
// labels.
struct GroupSpec
{
    Cparam* param;
    int divisions;
    const char** labels;
};

GroupSpec groupSpec(int k)
{
    const bool wide = rta().range->value == 1;
    switch (k)
    {
    case 0:
        return { rta().decay, 6, scale1_txt };
    case 1:
        return { rta().peakhold, 8, scale2_txt };
    case RtaModule::gainGroup:
        return { RtaModule::gainParam(), 6, wide ? scale30_txt : scale3_txt };
    default:
        return { rta().visibility, 6, scale4_txt };
    }
}

juce::String numbered(const char* prefix, int n) { return prefix + juce::String(n).paddedLeft('0', 2); }
} // namespace

RtaModule::RtaModule(MainView* view)
    : owner(view), compactOff(artwork_frame("rtacompact", 0)), compactOn(artwork_frame("rtacompact", 1)),
      position(true, position_txt, 2, radioPitch, lightText), detector(true, rmspeak_txt, 2, radioPitch, lightText),
      range(true, range_txt, 2, radioPitch, lightText), autoGain("Auto Gain", 0)
{
    buildFaderGroups();
    for (auto* radio : { &position, &detector, &range })
        addAndMakeVisible(*radio);
    position.setParam(rta().pos);
    detector.setParam(rta().det);
    range.setParam(rta().range);
    addAndMakeVisible(autoGain);
    autoGain.setParam(rta().autogain);
    for (int b = 0; b < optionCount; ++b)
    {
        auto& option = options[static_cast<size_t>(b)];
        option = std::make_unique<tButton>(option_txt[b], 0);
        option->setToggleState(((rta().options->value >> b) & 1) != 0, juce::dontSendNotification);
        option->addListener(this);
        addAndMakeVisible(*option);
    }
    source.addItemList(sourceTexts(), 1);
    addAndMakeVisible(source);
    source.setParam(rta().source);
    mode.setButtonText(TRANS("Spectrograph"));
    addAndMakeVisible(mode);
    mode.setParam(rta().mode);
    addAndMakeVisible(graph);
    compact.setImages(false, true, true, compactOff, 1.0f, {}, compactOff, 0.8f, {}, compactOn, 1.0f, {});
    compact.setClickingTogglesState(true);
    addAndMakeVisible(compact);
    compact.setParam(root->guiprefs->rtacompact);
}

void RtaModule::buildFaderGroups()
{
    for (int k = 0; k < faderGroups; ++k)
    {
        FaderGroup& g = groups[static_cast<size_t>(k)];
        const GroupSpec spec = groupSpec(k);
        g.scale.divisions = spec.divisions;
        g.scale.labels = spec.labels;
        g.scale.labelWidth = scaleLabelWidth;
        g.fader.setColour(juce::Slider::rotarySliderFillColourId, accent);
        g.box.setColour(juce::TextEditor::outlineColourId, Colour(0xff111111));
        g.box.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        for (juce::Component* c : { static_cast<juce::Component*>(&g.scale), static_cast<juce::Component*>(&g.fader),
                                    static_cast<juce::Component*>(&g.box) })
            addAndMakeVisible(c);
        g.fader.setParam(spec.param);
        g.box.setParam(spec.param);
    }
    groups[gainGroup].fader.addListener(this);
}

Cparam* RtaModule::gainParam() { return rta().range->value == 1 ? rta().gain30 : rta().gain; }

juce::StringArray RtaModule::sourceTexts()
{
    juce::StringArray texts{ "Selected Ch", "Monitor" };
    for (int n = 1; n <= 32; ++n)
        texts.add(numbered("Chan ", n));
    for (int n = 1; n <= 8; ++n)
        texts.add("Aux " + juce::String(n));
    for (int n = 1; n <= 4; ++n)
        for (const char* side : { "L", "R" })
            texts.add("Fx " + juce::String(n) + side);
    for (int n = 1; n <= 16; ++n)
        texts.add(numbered("Bus ", n));
    for (int n = 1; n <= 6; ++n)
        texts.add(numbered("Matrix ", n));
    texts.add("Main");
    texts.add("Mono");
    return texts;
}

void RtaModule::buttonClicked(juce::Button* b)
{
    for (int bit = 0; bit < optionCount; ++bit)
        if (options[static_cast<size_t>(bit)].get() == b)
        {
            const int others = rta().options->value & ~(1 << bit);
            rta().options->setInt(others | (b->getToggleState() ? 1 << bit : 0));
        }
}

void RtaModule::sliderValueChanged(juce::Slider* s)
{
    const int step = static_cast<int>(s->getValue());
    rta().gain->setInt(step);
    rta().gain30->setInt(step);
}

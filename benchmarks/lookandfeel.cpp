// Paint cost of the most frequent drawings: strip faders repaint on every
// change record, so the cap must come from the image cache, not be decoded
// again at each paint.
#include "gui_main.h"
#include "widgets/lookandfeel.h"

#include <benchmark/benchmark.h>

namespace
{
void paintSlider(benchmark::State& state, juce::Slider::SliderStyle style, const char* name, int w, int h)
{
    juce::Slider slider;
    slider.setSliderStyle(style);
    slider.setName(name);
    slider.setSize(w, h);
    juce::Image image(juce::Image::ARGB, w, h, true);
    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();
    float pos = 0.0f;
    for (auto _ : state)
    {
        juce::Graphics g(image);
        look.drawLinearSlider(g, 0, 0, w, h, pos, 0.0f, static_cast<float>(h), style, slider);
        pos = pos >= static_cast<float>(h) ? 0.0f : pos + 1.0f;
    }
}

void BM_mainFader(benchmark::State& state) { paintSlider(state, juce::Slider::LinearVertical, "main", 40, 218); }
BENCHMARK(BM_mainFader);

void BM_panBar(benchmark::State& state) { paintSlider(state, juce::Slider::LinearBar, "pan", 101, 16); }
BENCHMARK(BM_panBar);

void BM_textButton(benchmark::State& state)
{
    juce::TextButton button("Mute");
    button.setSize(70, 26);
    juce::Image image(juce::Image::ARGB, 70, 26, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        button.paintEntireComponent(g, false);
    }
}
BENCHMARK(BM_textButton);
} // namespace

R60_GUI_BENCHMARK_MAIN()

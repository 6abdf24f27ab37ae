// Stand-ins for the parts of the main view that are not built yet. Each is
// an empty component named after what it stands for, made, owned and
// deleted where the real part will be, so that the order of construction and
// teardown stays right as the real parts arrive and replace them here. This
// file is the only place they exist.
#pragma once

#include "ConnectPageBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PlaceholderComponent : public juce::Component
{
public:
    explicit PlaceholderComponent(const char* standsFor);
    void paint(juce::Graphics& g) override;
};

// The names the stand-ins carry, one per part.
namespace placeholder
{
constexpr const char* recorderModule = "RecorderModule";
} // namespace placeholder

#include "placeholders.h"

ConnectPageBase* pConnect = nullptr;

namespace
{
// The connection page: no console list and no discovery yet, so the link
// answers nobody and the keep-alive's "/kinfo" is the only request sent.
class PlaceholderConnectPage : public ConnectPageBase
{
public:
    PlaceholderConnectPage() { setName("ConnectPage"); }
    osc::ConnectionLogic* connectionLogic() override { return nullptr; }
    void findDevices() override {}
};
} // namespace

ConnectPageBase* connectpage_create() { return new PlaceholderConnectPage(); }

PlaceholderComponent::PlaceholderComponent(const char* standsFor) { setName(standsFor); }

void PlaceholderComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2f2f2f));
    g.setColour(juce::Colour(0xff4b4b4b));
    g.drawRect(getLocalBounds());
    g.setColour(juce::Colour(0xff8a8a8a));
    g.drawText(getName(), getLocalBounds().reduced(4), juce::Justification::topLeft);
}

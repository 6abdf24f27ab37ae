#include "pageapi/MainView.h"

MainView::~MainView() = default;

ChannelEditorTarget* MainView::channelEditor() const { return nullptr; }

juce::Component* MainView::stripArea() { return nullptr; }

void MainView::compactToggleToFront() {}

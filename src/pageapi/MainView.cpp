#include "pageapi/MainView.h"

MainView::~MainView() = default;

juce::Component* MainView::stripArea() { return nullptr; }

void MainView::compactToggleToFront() {}

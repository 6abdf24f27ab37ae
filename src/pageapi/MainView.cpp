/*
 * Gives each MainView call a default that has no effect: queries return null and actions do
 * nothing, so a view overrides just what it supports and callers must allow for a null result.
 */
#include "pageapi/MainView.h"

MainView::~MainView() = default;

ChannelEditorTarget* MainView::channelEditor() const { return nullptr; }

juce::Component* MainView::stripArea() { return nullptr; }

void MainView::compactToggleToFront(bool) {}

void MainView::showToolWindow(ToolWindowKind, bool) {}

PopupOwner* MainView::popupOwner() { return nullptr; }

juce::Component* MainView::viewComponent() { return nullptr; }

void MainView::standardViewSize() {}

void MainView::resetWindows() {}

void MainView::closeConnectionWindows() {}

void MainView::applyGuiScale(float) {}

void MainView::followAnalyserCompact() {}

void MainView::fitBankWindow(int, float) {}
void MainView::resizeToolWindows() {}

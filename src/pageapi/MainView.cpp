#include "pageapi/MainView.h"

MainView::~MainView() = default;

ChannelEditorTarget* MainView::channelEditor() const { return nullptr; }

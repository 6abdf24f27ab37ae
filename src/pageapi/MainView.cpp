#include "pageapi/MainView.h"

MainView::~MainView() = default;

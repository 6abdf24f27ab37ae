// What a page asks of the main view that owns it. The main view implements
// it and hands itself to the sections and pages it builds, so that the pages
// reach the view without knowing the application around it. Each page that
// needs more of the view adds it here.
#pragma once

class MainView
{
public:
    virtual ~MainView();
};

// The show worker: the single object behind the global preset, through which
// every user reaches the file layer. It prints the file subsystem's internal
// warnings on standard output; they open no dialog.
#pragma once

class Cfileio;

class Preset
{
public:
    explicit Preset(Cfileio* layer) : fileio(layer) {}

    // "Preset warning: " and the text on one line of standard output.
    static void alert_show_warning(const char* text);

    Cfileio* const fileio; // owned by the main view
};

// Set by the main view once the file layer exists; null before.
extern Preset* preset;

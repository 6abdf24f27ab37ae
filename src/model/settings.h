// Where the editor keeps its files: ".R60-Edit/" in the user's application
// data folder. Every file access goes through here, so tests can point HOME
// at a scratch folder and never touch the real one.
#pragma once

#include <juce_core/juce_core.h>

juce::File settings_folder();
// A file or folder inside the settings folder; the name must not leave it.
juce::File settings_file(const juce::String& relativeName);

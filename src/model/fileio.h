// The file layer: where the editor's files live and how a whole file is
// written. Every relative name is appended to the base folder, the user's
// application-data folder followed by "/", so ".R60-Edit/..." names a file in
// the settings folder.
#pragma once

#include <juce_core/juce_core.h>

class Cfileio
{
public:
    Cfileio();

    // Replaces the whole content of the file (relative to the base folder
    // unless absolute) with size bytes of data, creating the file and its
    // missing folders first. The new content is written beside the file and
    // then takes its place, so a failed write leaves the old content. False
    // when the name is empty, names a folder or the write fails.
    bool savePreset(const char* name, const void* data, int size, bool absolute) const;

    const juce::String basefolder;
};

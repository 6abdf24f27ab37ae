#include "fileio.h"

#include "settings.h"

Cfileio::Cfileio() : basefolder(settings_folder().getParentDirectory().getFullPathName() + "/") {}

bool Cfileio::savePreset(const char* name, const void* data, int size, bool absolute) const
{
    if (name == nullptr || name[0] == 0 || size < 0 || (data == nullptr && size > 0))
        return false;
    const juce::String path = absolute ? juce::String(name) : basefolder + name;
    if (!juce::File::isAbsolutePath(path))
        return false;
    const juce::File file(path);
    if (!file.existsAsFile())
        file.create();
    if (!file.existsAsFile())
        return false;
    return file.replaceWithData(data, static_cast<size_t>(size));
}

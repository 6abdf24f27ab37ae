/*
 * Places the editor's files in one per-user folder; a name that resolves outside it yields an
 * empty juce::File.
 */
#include "settings.h"

juce::File settings_folder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile(".R60-Edit");
}

juce::File settings_file(const juce::String& relativeName)
{
    const juce::File base = settings_folder();
    const juce::File file = base.getChildFile(relativeName);
    return file.isAChildOf(base) ? file : juce::File();
}

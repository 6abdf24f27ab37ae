// The main view as the target of the key commands: it lists them, describes
// them and runs them through its key-command component.
#include "KeymapComponent.h"
#include "MainContentComponent.h"
#include "keycommands.h"

void MainContentComponent::registersKeyCommands()
{
    if (keycommands_manager == nullptr)
        return;
    keycommands_manager->registerAllCommandsForTarget(this);
    keycommands_manager->registerAllCommandsForTarget(juce::JUCEApplication::getInstance());
    keycommands_manager->getKeyMappings()->resetToDefaultMappings();
    keycommands_manager->setFirstCommandTarget(this);
    keycommands_loadMappings();
}

juce::ApplicationCommandTarget* MainContentComponent::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void MainContentComponent::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    for (const KeyCommand& command : keycommands_table())
        commands.add(command.id);
}

void MainContentComponent::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& info)
{
    KeymapComponent::getCommandInfo(commandID, info);
}

bool MainContentComponent::perform(const InvocationInfo& info) { return keymap->perform(info.commandID); }

// The effect editors' test set-up: the shared console tree, an editor tree
// for the slots' view state, and a queue that takes the change records.
#pragma once

#include "common/records.h"
#include "fxrecords.h"
#include "widgets/console_tree.h"
#include "widgets/widget_env.h"

#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"
#include "model/local.h"
#include "model/root.h"

#include <gtest/gtest.h>

#include <vector>

// The children of parent that are of type T, in their order.
template <class T> inline std::vector<T*> childrenOf(juce::Component& parent)
{
    std::vector<T*> found;
    for (juce::Component* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*>(c))
            found.push_back(t);
    return found;
}

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        useConsoleTree();
        static Clocal* const editorTree = new Clocal();
        local = editorTree;
    }

    void TearDown() override
    {
        takeRecords(queue);
        ui::qmain = nullptr;
        local = nullptr;
        root = nullptr;
    }

    // Gives slot fx the effect code, as a type change from the console would.
    static void setCode(int fx, int code) { root->fxunits[fx]->type->setInt(fx_position(fx, code)); }

    static Cparam* par(int fx, int k) { return root->fxunits[fx]->pars[k]; }

    // The editor of code on slot fx, bound and laid out as its window shows
    // it; the records of the type change are taken, so what remains in the
    // queue afterwards was posted by the editor.
    std::unique_ptr<CEffectContent> openEditor(int fx, int code)
    {
        setCode(fx, code);
        takeRecords(queue);
        auto editor = fx_makeEditor(code);
        if (editor != nullptr)
        {
            editor->setParams(fx, 0, code);
            editor->setBounds(0, 0, 758, 238);
        }
        return editor;
    }

    // Hands the editor every waiting record, and those they cause in turn;
    // returns them all.
    std::vector<sMSG> deliverAll(CEffectContent& editor)
    {
        std::vector<sMSG> all;
        for (int round = 0; round < 20; ++round)
        {
            std::vector<sMSG> waiting = takeRecords(queue);
            if (waiting.empty())
                break;
            for (sMSG& r : waiting)
            {
                all.push_back(r);
                record_forPages(r);
                editor.processMessage(&r);
            }
        }
        return all;
    }

    CmessageQueue queue{ nullptr, nullptr };
};

// Records of payload p among records.
inline int postedFor(const std::vector<sMSG>& records, const Cparam* p)
{
    int n = 0;
    for (const sMSG& m : records)
        n += m.payload == p ? 1 : 0;
    return n;
}

// The effects rack tabs of both pages over the shared console tree, with
// the records the code under test posts handed back to them as the main
// view hands them on.
#pragma once

#include "editor_fixture.h"

#include "common/gui_environment.h"

#include "effects/ChannelFx.h"
#include "model/fxunit.h"
#include "model/prefs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

inline Cparam* page(int fx) { return local->effects[fx]->fxlayer; }

inline Cparam* insertPoint(int fx, int side) { return root->insert->ins[2 * fx + side]; }

// The records that wrote p among those taken.
inline long writes(const std::vector<sMSG>& records, const Cparam* p)
{
    return std::count_if(records.begin(), records.end(), [p](const sMSG& m) { return m.payload == p; });
}

class RackTest : public EditorTest
{
protected:
    void SetUp() override
    {
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        EditorTest::SetUp();
        for (int fx = 0; fx < Cchanfx::slots; ++fx)
        {
            setCode(fx, fx_code(fx, 0));
            page(fx)->setInt(0);
            insertPoint(fx, 0)->setInt(0);
            insertPoint(fx, 1)->setInt(0);
        }
        root->prefs->rta->rtaongeq->setInt(-1);
        takeRecords(queue);
    }

    void TearDown() override
    {
        if (!haveDisplay())
            return;
        racks[0].reset();
        racks[1].reset();
        Cchanfx::deleteSlotObjects();
        EditorTest::TearDown();
    }

    Cchanfx& rack(int p)
    {
        auto& r = racks[static_cast<size_t>(p)];
        if (r == nullptr)
        {
            r = std::make_unique<Cchanfx>(nullptr, p);
            r->setBounds(0, 0, 984, 306);
        }
        return *r;
    }

    Cchanfx::Column& column(int p, int k) { return rack(p).column[static_cast<size_t>(k)]; }

    // One record as the main view hands it on: to the page-0 tab, then,
    // but for the console's pages and the editor preferences, to the page-1
    // tab. A change the console made arrives as any other change.
    void deliver(sMSG record)
    {
        record_forPages(record);
        rack(0).processMessage(&record);
        if (record.kind == MSG_NOTIFY && (record.type == NODE_PAGE || record.type == NODE_GUIPREFS))
            return;
        rack(1).processMessage(&record);
    }

    // Hands every waiting record on, and those they post in turn, as the
    // queue would; the records handed on.
    std::vector<sMSG> deliverQueued()
    {
        std::vector<sMSG> all;
        for (int round = 0; round < 10; ++round)
        {
            const auto records = takeRecords(queue);
            if (records.empty())
                break;
            for (const sMSG& m : records)
            {
                deliver(m);
                all.push_back(m);
            }
        }
        return all;
    }

    std::array<std::unique_ptr<Cchanfx>, 2> racks;
};

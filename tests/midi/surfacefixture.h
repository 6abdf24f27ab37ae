// A surface installed as the model's remote, switched on, on the first
// linear bank in pan mode with no effect and no sends on the faders, and a
// communicator that records what it is sent.
#pragma once

#include "trees.h"

#include "midi/SurfaceRemote.h"
#include "model/guiprefs.h"
#include "model/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

class RecordingCom : public CMidiCom
{
public:
    using Bytes = std::vector<uint8_t>;

    void sendMessage(int status, int data1, int data2) override
    {
        sent.push_back({ static_cast<uint8_t>(status), static_cast<uint8_t>(data1), static_cast<uint8_t>(data2) });
    }
    void sendSysExMessage(const uint8_t* message) override { sent.emplace_back(message, message + 15); }

    std::vector<Bytes> sent;
};

class SurfaceFixture : public ::testing::Test
{
protected:
    explicit SurfaceFixture(midi::SurfaceRemote::RowSink rows) : remote(rows)
    {
        buildTrees();
        midi_install_surface(&remote);
        midicom = nullptr;
        remote.activate(false);
        rmt_on = true;
        root->prefs->remoteEnable->setInt(1);
        root->guiprefs->midibank->setInt(0);
        root->stat->sendsonfader->setInt(0);
        root->stat->selidx->setInt(0);
        local->midi->effect->setInt(0);
        local->midi->par2fdr->setInt(0);
        local->midi->encoder->setInt(2);
        local->midi->channel->setInt(0);
        midicom = &com;
    }

    ~SurfaceFixture() override
    {
        midicom = nullptr;
        surface_remote = nullptr;
        surface = nullptr;
        rmt_on = false;
    }

    bool sent(const RecordingCom::Bytes& m) const
    {
        return std::find(com.sent.begin(), com.sent.end(), m) != com.sent.end();
    }

    midi::SurfaceRemote remote;
    RecordingCom com;
};

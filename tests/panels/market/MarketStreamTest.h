#pragma once
// A real display and the simulated broker's stream server with a moving
// market on 127.0.0.1, for the market panels' tests: the engine logged in
// and connected, a frame to put panels in, the market ticked by hand.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "sim/SimMarket.h"
#include "sim/SimMarketFeed.h"
#include "sim/SimStreamServer.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/StreamRecordType.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimStreamChecks.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/WaitFor.h"

namespace market_stream_test
{
/// The stocks the market lists, in the engine's stock list too.
struct Listed
{
    const char* code;
    int previous;
    short syariah;
};
constexpr Listed kStocks[] = {
    {"BBCA", 10025, 0}, {"BBRI", 4640, 0}, {"TLKM", 3130, 1}, {"ANTM", 1505, 1}, {"ASII", 5025, 1},
};

class MarketStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            DataTable& list = m_Engine.GetReference().GetStockListTable();
            DataTable::ScopedLock lock(list);
            for (const Listed& stock : kStocks)
            {
                DataRow* row = list.BeginRow();
                row->SetString(StockListColumn::Code, stock.code);
                row->SetShort(StockListColumn::Syariah, stock.syariah);
                list.CommitRow();
            }
        }
        const int port = m_Server.Start(0);
        ASSERT_TRUE(StartEngineOnStream(m_Engine, port, "demo01"));
        ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::StockList, 0) == 1; }));
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Market panel", wxPoint(20, 20), wxSize(620, 420));
        m_Frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        m_Frame->Show();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
        m_Feed.Stop();
        m_Engine.StopThread();
    }

    int Received(std::uint8_t type, std::uint8_t action) const
    {
        return ReceivedRequests(m_Server, type, action);
    }

    /// Proves that every record the server pushed before now has been
    /// handled: a notice pushed now travels behind them on the one connection.
    void Settle() { SettleStream(m_Server, m_Engine, ++m_Barriers); }

    SimStreamServer m_Server;
    SimMarket m_Market{
        {{"BBCA", 10025}, {"BBRI", 4640}, {"TLKM", 3130}, {"ANTM", 1505}, {"ASII", 5025}},
        [](int price) {
            return price < 200 ? 1 : price < 500 ? 2 : price < 2000 ? 5 : price < 5000 ? 10 : 25;
        },
        {"CC", "YP", "PD"},
        {},
        17};
    SimMarketFeed m_Feed{m_Market, m_Server};
    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
    int m_Barriers = 0;
};
} // namespace market_stream_test

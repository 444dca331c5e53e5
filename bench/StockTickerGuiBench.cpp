// The ticker's GUI-thread costs: drawing its three images from one copy of
// the figures (about 40 indices, the nine world indices and six rates), as
// after a rebuild, and one scroll tick (the offsets and the copies of the
// images to a window-sized target), ten of which run every second. Run on a
// display: xvfb-run -a tickora_gui_bench --benchmark_filter=Ticker.
#include <locale>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "engine/market/MarketData.h"
#include "panels/market/StockTicker.h"

namespace
{
/// The market with every figure moved by `step` thousandths.
TickerSnapshot MarketSnapshot(int step = 0)
{
    const double moved = step * 0.001;
    TickerSnapshot snapshot;
    snapshot.HasIndices = true;
    snapshot.HasWorldAndRates = true;
    for (int i = 0; i < 40; ++i)
    {
        const double change = (i % 3 - 1) * (1.25 + i);
        snapshot.Indices.push_back(
            {"IDX" + std::to_string(i), 1000.0 + 37.5 * i + moved, 0x00FF00, change + moved});
    }
    snapshot.Composite = {true,           7000,
                          7100.5 + moved, 100.5 + moved,
                          1.43,           7150,
                          6990,           1234567890.0 + 1000 * step,
                          98765.0 + step, 12345678900.0 + step,
                          0x00FF00,       0x00FF00,
                          0x0000FF};
    snapshot.Issi = snapshot.Composite;
    for (const std::string& code : TickerSnapshot::WorldCodes())
        snapshot.WorldIndices.push_back({code, 38000, 38120.5 + moved, 120.5 + moved});
    for (const std::string& code : TickerSnapshot::RateCodes())
        snapshot.Rates.push_back({code, 16125.0 + step});
    return snapshot;
}

class TickerBenchProbe : public StockTicker
{
public:
    using StockTicker::StockTicker;
    void ScrollTick()
    {
        wxTimerEvent tick(m_ScrollTimer);
        OnScrollTimer(tick);
    }
};

void BM_TickerDrawImagesFromOneSnapshot(benchmark::State& state)
{
    MarketData market;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Ticker", wxDefaultPosition, wxSize(1600, 40));
    auto* ticker = new TickerBenchProbe(frame, market, std::locale::classic(), state.range(0) != 0);
    // Moved figures: every number is a text not measured before, as when
    // the whole market moved between two rebuilds.
    const bool moved = state.range(1) != 0;
    std::vector<TickerSnapshot> snapshots;
    for (int step = 0; step < (moved ? 2000 : 1); ++step)
        snapshots.push_back(MarketSnapshot(step));
    size_t next = 0;
    for (auto _ : state)
    {
        ticker->RebuildImages(snapshots[next]);
        next = (next + 1) % snapshots.size();
    }
    frame->Destroy();
}
BENCHMARK(BM_TickerDrawImagesFromOneSnapshot)
    ->ArgNames({"syariah", "moved"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_TickerScrollTick(benchmark::State& state)
{
    MarketData market;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Ticker", wxDefaultPosition, wxSize(1600, 40));
    auto* ticker = new TickerBenchProbe(frame, market, std::locale::classic(), false);
    ticker->SetSize(1600, 40);
    ticker->RebuildImages(MarketSnapshot());
    wxBitmap screen(1600, 40, 32);
    wxMemoryDC target(screen);
    for (auto _ : state)
    {
        ticker->ScrollTick();
        ticker->DrawTicker(target);
    }
    target.SelectObject(wxNullBitmap);
    frame->Destroy();
}
BENCHMARK(BM_TickerScrollTick)->Unit(benchmark::kMicrosecond);
} // namespace

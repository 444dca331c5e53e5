// What the engine thread pays per received frame: scan, un-escape and CRC
// (the codec), then inflate. Raw zlib inflate of the same payloads runs
// beside it so the codec's share can be read off one run:
//   codec share = BM_StreamScanAndCrc / BM_RawInflate
//   whole path  = BM_StreamDecode / BM_RawInflate
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RawInflate.h"
#include "stream/BinaryPackets.h"
#include "stream/FrameScanner.h"
#include "stream/WireFormat.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Both members come from the same generated records in the same order, so payload i is what frame
// i of the wire carries.
struct Mix
{
    Bytes wire;                  // every frame back to back, as received
    std::vector<Bytes> payloads; // the deflated records
};

const char* const Codes[] = {"BBCA", "BBRI", "BMRI", "TLKM", "ASII", "GOTO", "ANTM", "ADRO", "UNVR", "ICBP",
                             "INDF", "PGAS", "MDKA", "BRIS", "AMRT", "KLBF", "CPIN", "SMGR", "EXCL", "BUKA"};
const char* const Brokers[] = {"YP", "PD", "CC", "NI", "KK", "ZP", "AK", "BK", "DX", "RX"};

/// A record of the given size with the fields a real one carries at their
/// offsets: codes, a board, prices on the exchange's steps, volumes, counts.
Bytes MakeRecord(std::mt19937& rng, std::size_t size, std::uint8_t type)
{
    // Zero-filled, so bytes no field below writes stay 0 and the record is the same on each run.
    Bytes r(size, 0);
    const std::string code = Codes[rng() % std::size(Codes)];
    // Whole steps of 25 from 50 to 10025, which a float holds exactly.
    const float price = static_cast<float>(50 + 25 * (rng() % 400));
    const auto volume = static_cast<double>(100 * (1 + rng() % 5000));
    // Copies the eight bytes in the host's own order, with no bounds check: the caller keeps at +
    // 8 within the record.
    auto putDouble = [&](std::size_t at, double v)
    {
        std::memcpy(r.data() + at, &v, 8);
    };
    switch (type)
    {
    case 52: // running trade, 104 bytes
        putDouble(0, static_cast<double>(rng()));
        WireFormat::PutText(r.data() + 8, 16, "14:32:" + std::to_string(10 + rng() % 50));
        WireFormat::PutText(r.data() + 24, 4, "RG");
        WireFormat::PutText(r.data() + 28, 16, code);
        // The lowest price is 50, so this one stays positive, at 25 or more.
        WireFormat::PutFloat(r.data() + 44, price - 25);
        WireFormat::PutFloat(r.data() + 48, price);
        putDouble(56, volume);
        WireFormat::PutText(r.data() + 64, 4, Brokers[rng() % std::size(Brokers)]);
        r[68] = rng() % 2 ? 'D' : 'F';
        WireFormat::PutText(r.data() + 69, 4, Brokers[rng() % std::size(Brokers)]);
        r[73] = rng() % 2 ? 'D' : 'F';
        r[96] = 'N';
        break;
    case 36: // stock quote, 220 bytes
        WireFormat::PutText(r.data(), 16, code);
        WireFormat::PutText(r.data() + 16, 4, "RG");
        for (std::size_t at = 20; at <= 36; at += 4)
            WireFormat::PutFloat(r.data() + at, price + static_cast<float>(25 * (rng() % 4)));
        // Seven groups, starting at 48, 72 and so on to 192: a double at the start and a count 16
        // bytes in. The last count ends at byte 212, inside the 220; a start at 216 would fail the
        // bound.
        for (std::size_t at = 48; at + 8 <= 216; at += 24)
        {
            putDouble(at, volume * static_cast<double>(1 + rng() % 90));
            WireFormat::PutU32(r.data() + at + 16, rng() % 100000);
        }
        break;
    default: // order-book (39) and trade-book (40) levels, 48 bytes; index (37), 64 bytes
        // Only type 40 gets T; every other type landing here, the index included, gets B or O at
        // random.
        r[0] = type == 40 ? 'T' : rng() % 2 ? 'B' : 'O';
        WireFormat::PutText(r.data() + 1, 4, "RG");
        // The 19 bytes from offset 5 end at 24, just where the price begins. The last field ends
        // at byte 44, so this case needs a record of at least that size.
        WireFormat::PutText(r.data() + 5, 19, code);
        WireFormat::PutFloat(r.data() + 24, price);
        putDouble(32, volume);
        WireFormat::PutU32(r.data() + 40, rng() % 3000);
        break;
    }
    return r;
}

/// A trading-hours mix: running trades and quotes dominate, then book levels and indices.
const Mix& RealisticMix()
{
    // Built once, on the first call, and shared by the benchmarks. Each fetches it before its
    // timed loop, so building is never timed and all of them work on identical bytes.
    static const Mix mix = []
    {
        Mix m;
        // A fixed seed makes the mix repeat from run to run, so figures can be compared.
        std::mt19937 rng(20240517);
        for (int i = 0; i < 2000; ++i)
        {
            const unsigned pick = rng() % 100;
            // Out of 100 picks, 40 are running trades, 25 quotes, 20 order-book levels, 10
            // trade-book levels and 5 indices. A pick of 70, for example, gives type 39 and so 48
            // bytes.
            const std::uint8_t type = pick < 40 ? 52 : pick < 65 ? 36 : pick < 85 ? 39 : pick < 95 ? 40 : 37;
            const std::size_t size = type == 52 ? 104 : type == 36 ? 220 : type == 37 ? 64 : 48;
            const Bytes record = MakeRecord(rng, size, type);
            // Deflating a short record can make it longer, hence the 64 spare bytes; the resize
            // then cuts the buffer to the length written.
            Bytes payload(size + 64);
            payload.resize(static_cast<std::size_t>(BinaryPackets::Deflate(
                payload.data(), record.data(), static_cast<int>(size), static_cast<int>(payload.size()))));
            // Allocated for the longest frame this payload could need, then trimmed so that no
            // filler lands between frames on the wire.
            Bytes frame(
                static_cast<std::size_t>(BinaryPackets::MaxFrameSize(static_cast<int>(payload.size()))));
            frame.resize(static_cast<std::size_t>(BinaryPackets::BuildFrame(
                frame.data(), type, payload.data(), static_cast<int>(payload.size()))));
            m.wire.insert(m.wire.end(), frame.begin(), frame.end());
            // Moved only now, since BuildFrame reads the payload above.
            m.payloads.push_back(std::move(payload));
        }
        return m;
    }();
    return mix;
}

void BM_StreamScanAndCrc(benchmark::State& state)
{
    const Mix& mix = RealisticMix();
    // One scanner serves all iterations. The wire ends on a whole frame, so each pass starts at a
    // frame boundary.
    auto scanner = std::make_unique<FrameScanner>();
    std::size_t good = 0;
    for (auto _ : state)
        scanner->Feed(mix.wire.data(), mix.wire.size(),
                      [&](const StreamFrame& f)
                      { good += BinaryPackets::Crc32(f.Payload, f.Length) == f.Crc; });
    // Each pass must yield every frame with a matching CRC: 3 iterations over 2000 records need
    // 6000. A lost or damaged frame would make the loop look faster than it is, so the result is
    // rejected.
    if (good != mix.payloads.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a frame was lost");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.payloads.size()));
    // Counts bytes as received, framing and escapes included, not inflated bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mix.wire.size()));
}
BENCHMARK(BM_StreamScanAndCrc);

void BM_StreamDecode(benchmark::State& state)
{
    const Mix& mix = RealisticMix();
    auto scanner = std::make_unique<FrameScanner>();
    // Reused for each frame and overwritten; the largest record in the mix is 220 bytes, so 1024
    // is ample.
    std::array<std::uint8_t, 1024> record{};
    std::size_t inflated = 0;
    for (auto _ : state)
        scanner->Feed(mix.wire.data(), mix.wire.size(),
                      [&](const StreamFrame& f)
                      {
                          // The same order as on receipt: a payload is inflated only once its CRC
                          // matches.
                          if (BinaryPackets::Crc32(f.Payload, f.Length) == f.Crc)
                              inflated += static_cast<std::size_t>(BinaryPackets::Inflate(
                                  record.data(), static_cast<int>(record.size()), f.Payload, f.Length));
                      });
    // Keeps the otherwise unused total alive, so the compiler can't drop the work behind it.
    benchmark::DoNotOptimize(inflated);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.payloads.size()));
}
BENCHMARK(BM_StreamDecode);

// One iteration covers the same records as one pass of the two benchmarks above, so their
// iteration times can be divided directly.
void BM_RawInflate(benchmark::State& state)
{
    const Mix& mix = RealisticMix();
    std::size_t inflated = 0;
    for (auto _ : state)
        inflated += InflateEach(mix.payloads);
    benchmark::DoNotOptimize(inflated);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.payloads.size()));
}
BENCHMARK(BM_RawInflate);
} // namespace

// A busy trading session's quotes and trades over the exchange's stocks and
// brokers, deterministic for its seed.
#include "bench/MarketMix.h"

#include <random>
#include <string>
#include <utility>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "stream/BinaryPackets.h"
#include "stream/QuoteRecord.h"
#include "stream/RemarkRecord.h"
#include "stream/StockListRecord.h"
#include "stream/TradeRecord.h"

namespace MarketMix
{
// Works as a two-digit base-26 number, high letter first: 27 gives "BB" and 99 gives "DV". Codes
// are distinct for 0 to 675 and start again at "AA" after that.
std::string BrokerCode(int i)
{
    // With two chars in braces the string is built from a list of characters, not from a count and
    // a fill character.
    return {static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26)};
}

namespace
{
/// Sharia-compliant, as about two thirds of the exchange's stocks are.
bool Syariah(int i)
{
    // LoadReferenceLists writes this same answer into the Syariah column, so the column and the
    // remark letter at position 6 agree.
    return i % 3 != 0;
}

/// A remark string: main board, index memberships at 5 (the first hundred
/// stocks in some of LQ45, IDX30, IDX80 and KOMPAS100) and 6 (JII for some
/// sharia stocks, ISSI for all), sector and sub-sector, no notations.
std::string RemarkString(int i)
{
    std::string remarks(32, '-');
    remarks[4] = 'M';
    // The letter is 'A' plus a mask whose bits SendDefinitions names. Stock 4 gets mask 5, letter
    // 'F': LQ45 (1) and IDX80 (4). From stock 100 on the mask is 0, letter 'A'.
    remarks[5] = static_cast<char>('A' + (i < 100 ? 1 + i % 15 : 0));
    // Stock 1 gets 'D' (JII and ISSI), stock 100 gets 'C' (ISSI alone) and stock 3, not compliant,
    // gets 'A'.
    remarks[6] = static_cast<char>('A' + (Syariah(i) ? (i < 100 ? 3 : 2) : 0));
    remarks[14] = static_cast<char>('1' + i % 9);
    // The sub-sector definitions are keyed by both digits: stock 10 has '2' and '4' here, which is
    // definition "24". As 9 and 7 share no factor, 63 stocks in a row cover every pair.
    remarks[15] = static_cast<char>('1' + i % 7);
    return remarks;
}

} // namespace

std::string StockCode(int i)
{
    // Filled from the right, the lowest base-26 digit last: 27 gives "AABB" and 899 gives "ABIP".
    std::string code(4, 'A');
    for (int at = 3; at >= 0; --at, i /= 26)
        code[static_cast<std::size_t>(at)] = static_cast<char>('A' + i % 26);
    return code;
}

Bytes StockListEntry(int i, int generation)
{
    // Appended, not concatenated: g++ 12 at -O3 sees an overflow in the
    // temporaries of a chain of + that cannot happen.
    std::string name = "PT ";
    name.append(StockCode(i)).append(" Tbk.");
    if (generation != 0)
        name.append(" ").append(std::to_string(generation));
    // The code, board and remarks depend on `i` alone, so an entry of another generation names the
    // same stock.
    return StockListRecord{StockCode(i), "RG", name, "Saham", "", RemarkString(i)}.ToBytes(
        StockListRecord::DeflatedType);
}

namespace
{
/// A quote of `code` on `board` after a trade of `lots` at `price`, its
/// `frequency`-th; the book's volumes drawn from `rng`.
QuoteRecord QuoteAfterTrade(std::string code, std::string_view board, float previous, float price,
                            double lots, int frequency, std::mt19937& rng)
{
    QuoteRecord quote;
    quote.Code = std::move(code);
    quote.Board = std::string(board);
    quote.Previous = previous;
    quote.Open = previous;
    quote.High = price + 25;
    quote.Low = price - 25;
    quote.Last = price;
    quote.Frequency = frequency;
    // Counts every trade so far as the size of this one: 10 lots at the 3rd trade make a volume of
    // 30.
    quote.Volume = lots * frequency;
    quote.Value = quote.Volume * 100 * price;
    quote.BestBidPrice = price - 25;
    // The bid's volume is drawn before the offer's. Another order, or one draw more or less,
    // changes every later value drawn from the same generator.
    quote.BestBidVolume = static_cast<double>(rng() % 10000);
    quote.BestOfferPrice = price;
    quote.BestOfferVolume = static_cast<double>(rng() % 10000);
    quote.LastVolume = lots;
    // Each side splits the whole volume and value, buyers 60/40 and sellers 70/30, so both sides
    // add up to the quote's totals.
    quote.DomesticBuy = {quote.Volume * 0.6, quote.Value * 0.6, frequency};
    quote.ForeignBuy = {quote.Volume * 0.4, quote.Value * 0.4, frequency};
    quote.DomesticSell = {quote.Volume * 0.7, quote.Value * 0.7, frequency};
    quote.ForeignSell = {quote.Volume * 0.3, quote.Value * 0.3, frequency};
    return quote;
}
} // namespace

QuoteRecord MovedQuote(int i, std::string_view board, std::mt19937& rng, int frequency)
{
    const float previous = static_cast<float>(50 + 25 * (i % 400));
    // The draw is cast to int before 4 is taken off, as unsigned arithmetic would wrap for draws
    // under 4. The move is -4 to +4 steps of 25, so at most 100 either way.
    const float price = previous + static_cast<float>(25 * (static_cast<int>(rng() % 9) - 4));
    const double lots = static_cast<double>(1 + rng() % 500);
    return QuoteAfterTrade(StockCode(i), board, previous, price, lots, frequency, rng);
}

void SendFirstQuotes(const Dispatch& dispatch, int stocks)
{
    // A generator of its own with a fixed seed: each call sends the same quotes for the same
    // number of stocks.
    std::mt19937 rng(7);
    for (int i = 0; i < stocks; ++i)
        for (const char* board : Boards)
            dispatch(QuoteRecord::DeflatedType, MovedQuote(i, board, rng, 1).ToBytes());
}

void SendDefinitions(const Dispatch& dispatch)
{
    const auto define =
        [&](std::uint8_t type, int position, const std::string& value, const std::string& text)
    {
        // The record lives only for this call, and `dispatch` gets a view of it, so a receiver
        // that keeps the bytes must copy them.
        const Bytes record = RemarkRecord{position, value, text, 0, 0}.ToBytes();
        dispatch(type, record);
    };
    define(RemarkRecord::RemarkDeflatedType, 4, "M", "Main Board");
    // One definition for each combination of the four index bits, 'A' to 'P', its text the mask in
    // decimal: 'F' stands for "5".
    for (int mask = 0; mask < 16; ++mask)
        define(RemarkRecord::RemarkDeflatedType, 5, std::string(1, static_cast<char>('A' + mask)),
               std::to_string(mask));
    for (int mask = 0; mask < 4; ++mask)
        define(RemarkRecord::RemarkDeflatedType, 6, std::string(1, static_cast<char>('A' + mask)),
               std::to_string(mask));
    for (int sector = 1; sector <= 9; ++sector)
    {
        define(RemarkRecord::RemarkDeflatedType, 14, std::to_string(sector),
               "SECTOR " + std::to_string(sector));
        define(RemarkRecord::NotationDeflatedType, 14, std::to_string(sector), "A3AEFC");
        for (int sub = 1; sub <= 7; ++sub)
            define(RemarkRecord::RemarkDeflatedType, 15, std::to_string(sector * 10 + sub),
                   "SUB-SECTOR " + std::to_string(sector * 10 + sub));
    }
    // The order sets each name's bit: LQ45 is 1, IDX30 2, IDX80 4 and KOMPAS100 8, the bits
    // RemarkString puts into its letter.
    const char* const indices[] = {"LQ45", "IDX30", "IDX80", "KOMPAS100"};
    for (int bit = 0; bit < 4; ++bit)
        define(RemarkRecord::NotationDeflatedType, 5, std::to_string(1 << bit), indices[bit]);
    define(RemarkRecord::NotationDeflatedType, 6, "1", "JII");
    define(RemarkRecord::NotationDeflatedType, 6, "2", "ISSI");
}

void LoadReferenceLists(const Dispatch& dispatch, ReferenceData& reference, int count)
{
    SendDefinitions(dispatch);
    for (int i = 0; i < count; ++i)
        dispatch(StockListRecord::DeflatedType, StockListEntry(i));
    // What the start-up loader adds: the sharia flag and the shares.
    DataTable& stocks = reference.GetStockListTable();
    {
        // The entries above must already be rows of this table: `dispatch` has to store them in
        // this same `reference` before it returns, since the rows found below are used directly.
        // The inner block releases this lock before the broker table's is taken.
        DataTable::ScopedLock lock(stocks);
        for (int i = 0; i < count; ++i)
        {
            DataRow* row = stocks.FindRow(StockCode(i));
            row->SetShort(StockListColumn::Syariah, static_cast<short>(Syariah(i)));
            row->SetDouble(StockListColumn::TotalShares, 1e9 + i * 1e7);
        }
    }
    DataTable& brokers = reference.GetBrokerListTable();
    DataTable::ScopedLock lock(brokers);
    for (int i = 0; i < Brokers; ++i)
    {
        DataRow* row = brokers.BeginRow();
        row->SetString(BrokerListColumn::Code, BrokerCode(i));
        row->SetString(BrokerListColumn::Name, "Sekuritas " + BrokerCode(i));
        row->SetInt(BrokerListColumn::Colour, i % 3 == 0 ? 0 : 0x00FFFF);
        brokers.CommitRow();
    }
}

const Mix& QuotesAndTrades()
{
    static const Mix mix = []
    {
        Mix m;
        // The fixed seed gives the same mix in each run with one standard library; the real-number
        // distribution used below may draw differently in another.
        std::mt19937 rng(20240517);
        std::vector<int> frequency(Stocks, 0);
        const auto add = [&](std::uint8_t type, const Bytes& record)
        {
            // Each record is kept framed and as a bare deflated payload, added together, so
            // Frames[k] and Payloads[k] hold the same record.
            const Bytes frame =
                BinaryPackets::DeflatedFrame(type, record.data(), static_cast<int>(record.size()));
            m.Wire.insert(m.Wire.end(), frame.begin(), frame.end());
            m.Frames.push_back(frame);
            // Deflating a short record can make it longer, hence the 64 spare bytes; the resize
            // then cuts the buffer to the length written.
            Bytes payload(record.size() + 64);
            payload.resize(static_cast<std::size_t>(
                BinaryPackets::Deflate(payload.data(), record.data(), static_cast<int>(record.size()),
                                       static_cast<int>(payload.size()))));
            m.Payloads.push_back(std::move(payload));
        };
        // Counts records, not trades. A pass adds one or two, so the mix can end at 20,001: take
        // the count from Frames, not from Records.
        for (std::int64_t n = 1; static_cast<int>(m.Payloads.size()) < Records; ++n)
        {
            // Squaring a uniform draw favours the low numbers: the busy stocks.
            const double u = std::uniform_real_distribution<double>(0, 1)(rng);
            // A draw of 0.5 gives stock 225, so half of the trades fall on the first quarter of
            // the stocks.
            const int i = static_cast<int>(u * u * Stocks);
            const float previous = static_cast<float>(50 + 25 * (i % 400));
            const float price = previous + static_cast<float>(25 * (static_cast<int>(rng() % 9) - 4));
            const double lots = static_cast<double>(1 + rng() % 500);
            ++frequency[static_cast<std::size_t>(i)];

            // Braces evaluate their items left to right, which fixes the order of the five draws.
            // Seconds run from 10 to 59, so they need no padding, but they do not rise from trade
            // to trade.
            TradeRecord trade{n,
                              "14:32:" + std::to_string(10 + rng() % 50),
                              "RG",
                              StockCode(i),
                              previous,
                              price,
                              lots,
                              BrokerCode(static_cast<int>(rng() % Brokers)),
                              rng() % 2 ? 'D' : 'F',
                              BrokerCode(static_cast<int>(rng() % Brokers)),
                              rng() % 2 ? 'D' : 'F',
                              'R'};
            add(TradeRecord::RunningTradeDeflatedType, trade.ToBytes());

            // Built even when it is not sent, so its draws are made either way. After a quote left
            // out, the stock's next one shows a frequency at least two higher than the last one
            // sent.
            const QuoteRecord quote = QuoteAfterTrade(trade.Code, "RG", previous, price, lots,
                                                      frequency[static_cast<std::size_t>(i)], rng);
            // Some trades share a quote update with the next one.
            if (rng() % 5 != 0)
                add(QuoteRecord::DeflatedType, quote.ToBytes());
        }
        return m;
    }();
    return mix;
}

} // namespace MarketMix

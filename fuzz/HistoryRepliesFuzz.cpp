// Arbitrary reply bytes through the readers of the price history, of the
// date-range broker summary and of one broker's activities, as a broken or
// hostile server would send them, plus the readers' own promises: a day that
// made a row has a date, a broker or a stock makes one row however often the
// reply names it. The same bytes as the broker panels' saved states, which
// a layout file may carry damaged: what a state is read as is written back
// and read again the same. And the same bytes as a chart page's script
// message: the type it leaves is "1" or a decimal number.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/TableSchemas.h"
#include "engine/market/PriceHistoryRequest.h"
#include "panels/market/core/ChartPages.h"
#include "panels/market/core/DateRangeSummary.h"
#include "panels/research/core/BrokerDetailsState.h"
#include "panels/research/core/BrokerQuoteRows.h"
#include "panels/research/core/BrokerSummaryRows.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void DeclareSummary(DataTable& table)
{
    table.AddColumn(ColumnType::Text, "STOCK", "Code", false, 60);
    for (int column = 1; column <= 30; ++column)
    {
        const int figure = (column - 1) % 10;
        // Appended, not prefixed: g++ 12 at -O3 sees an overflow in a prefix that cannot happen.
        std::string name = "C";
        name += std::to_string(column);
        table.AddColumn(figure == 0 || figure == 4 ? ColumnType::Int : ColumnType::Double, name, "", true,
                        60);
    }
    table.SetKeyColumn(0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);

    DataTable days;
    TableSchemas::DeclarePriceHistory(days);
    const int result = PriceHistoryRequest::ReadReply(reply, days);
    Check(result == 1 || result == -1);
    for (int i = 0; i < days.GetRowCount(); ++i)
    {
        std::string date;
        days.GetRow(i)->GetString(PriceHistoryRequest::Date, date);
        Check(date.size() == 10);
    }

    DataTable summary;
    DeclareSummary(summary);
    DateRangeSummary::Read(200, reply, summary,
                           [](const std::string&) { return std::optional<int>(0x123456); });
    std::set<std::string> brokers;
    for (int i = 0; i < summary.GetRowCount(); ++i)
    {
        std::string broker;
        summary.GetRow(i)->GetString(0, broker);
        Check(brokers.insert(broker).second);
    }

    DataTable activity;
    BrokerSummaryRows::DeclareTable(activity);
    BrokerSummaryRows::Fill(BrokerSummaryRows::Read(200, reply).stocks, activity, {});
    std::set<std::string> stocks;
    for (int i = 0; i < activity.GetRowCount(); ++i)
    {
        std::string stock;
        activity.GetRow(i)->GetString(0, stock);
        Check(!stock.empty() && stocks.insert(stock).second);
    }

    const BrokerSummaryRows::State activities = BrokerSummaryRows::ParseState(reply);
    const std::string activitiesText = BrokerSummaryRows::ComposeState(activities);
    Check(BrokerSummaryRows::ComposeState(BrokerSummaryRows::ParseState(activitiesText)) == activitiesText);
    const std::string detailsText = BrokerDetailsState::Parse(reply).Compose();
    Check(BrokerDetailsState::Parse(detailsText).Compose() == detailsText);
    const std::string rankingText = BrokerQuoteRows::ComposeState(BrokerQuoteRows::ParseState(reply));
    Check(BrokerQuoteRows::ComposeState(BrokerQuoteRows::ParseState(rankingText)) == rankingText);

    ChartPages::PageState page{"", "1"};
    ChartPages::ApplyScriptMessage(reply, page);
    Check(!page.type.empty() && page.type.find_first_not_of("-0123456789") == std::string::npos);
    return 0;
}

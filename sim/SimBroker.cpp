/*
 * Builds the simulated broker's whole state from a folder of fixture files and answers lookups on
 * it. Load fills a fresh State step by step, and later steps check against earlier ones: sectors
 * come before stocks, stocks before indices and portfolios, accounts before orders and rights. A
 * Fixture carries its file's name, so a wrong member ends in a std::runtime_error that says where
 * it is. The constructor and Reset both go through Load, so neither installs a half-filled State.
 * The functions at the end work out price steps and the time of day.
 */
#include "sim/SimBroker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "sim/SimClock.h"

namespace
{
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    // An empty file inserts nothing, which sets the failbit of `text`, but str() still returns the
    // empty string, so an empty file is not an error here.
    text << in.rdbuf();
    return text.str();
}

rapidjson::Document ReadJson(const std::filesystem::path& file)
{
    rapidjson::Document document;
    // Parse copies the strings into the document's own memory, so the temporary text may go at the
    // end of this statement.
    document.Parse(ReadBytes(file).c_str());
    if (document.HasParseError())
        throw std::runtime_error(file.string() + ": " +
                                 rapidjson::GetParseError_En(document.GetParseError()));
    return document;
}

/// Reads a member of a fixture object, failing loudly with the file's name.
class Fixture
{
public:
    explicit Fixture(std::string file) : m_File(std::move(file)) {}

    // The other readers go through here, so each of them also refuses a value that is not an
    // object. The reference points into the caller's document and is good only while that document
    // lives.
    const rapidjson::Value& Member(const rapidjson::Value& object, const char* key) const
    {
        // RapidJSON's operator[] asserts on a missing key, so the key is looked for first and its
        // absence becomes an exception with the file's name.
        if (!object.IsObject() || !object.HasMember(key))
            Fail(std::string("missing \"") + key + "\"");
        return object[key];
    }
    std::string Text(const rapidjson::Value& object, const char* key) const
    {
        const rapidjson::Value& value = Member(object, key);
        if (!value.IsString())
            Fail(std::string("\"") + key + "\" is not a text");
        return value.GetString();
    }
    // Whole numbers are accepted too and come back as double, exact up to 2^53. Callers that cast
    // the result to an integer drop any fraction: 2.9 becomes 2.
    double Number(const rapidjson::Value& object, const char* key) const
    {
        const rapidjson::Value& value = Member(object, key);
        if (!value.IsNumber())
            Fail(std::string("\"") + key + "\" is not a number");
        return value.GetDouble();
    }
    bool Flag(const rapidjson::Value& object, const char* key) const
    {
        const rapidjson::Value& value = Member(object, key);
        if (!value.IsBool())
            Fail(std::string("\"") + key + "\" is not true or false");
        return value.GetBool();
    }
    /// An optional flag: false when the object lacks it.
    bool OptionalFlag(const rapidjson::Value& object, const char* key) const
    {
        // HasMember needs an object. Load reads the stock's other members through Member first,
        // which throws for anything else. A flag that is present but not a boolean still fails in
        // Flag.
        return object.HasMember(key) && Flag(object, key);
    }
    const rapidjson::Value& Array(const rapidjson::Value& object, const char* key) const
    {
        const rapidjson::Value& value = Member(object, key);
        if (!value.IsArray())
            Fail(std::string("\"") + key + "\" is not an array");
        return value;
    }
    // Since this never returns, the readers above can use the value right after their check
    // without an else branch.
    [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(m_File + ": " + what); }

private:
    std::string m_File;
};

/// The research lists: every line of each must be JSON.
void LoadResearchLists(const std::filesystem::path& folder, SimBroker::State& state)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".txt")
            continue;
        const std::string body = ReadBytes(entry.path());
        std::istringstream lines(body);
        // The documents are parsed only as a check and then dropped. A blank line between two
        // others fails, as empty text is not JSON, while a line end after the last line adds no
        // further line.
        for (std::string line; std::getline(lines, line);)
        {
            rapidjson::Document doc;
            if (doc.Parse(line.c_str()).HasParseError())
                throw std::runtime_error(entry.path().string() + ": not JSON: " + line);
        }
        // The untouched text is kept under the file name without its extension: "daily.txt" is
        // found as "daily".
        state.researchLists[entry.path().stem().string()] = body;
    }
}

/// One corporate fixture: an object of stock codes, each member kept as its
/// JSON text when it has the type `wanted`.
void LoadByStock(const std::filesystem::path& file, rapidjson::Type wanted,
                 std::map<std::string, std::string>& out)
{
    const Fixture fixture(file.string());
    rapidjson::Document doc;
    if (doc.Parse(ReadBytes(file).c_str()).HasParseError() || !doc.IsObject())
        fixture.Fail("not a JSON object");
    for (const auto& member : doc.GetObject())
    {
        // The comparison is with the exact RapidJSON type, so one stock with an array among
        // objects, or a null, fails the whole file.
        if (member.value.GetType() != wanted)
            fixture.Fail(std::string("a stock of another type: ") + member.name.GetString());
        // Buffer and writer are new for each stock, because a writer holds one finished document.
        // The text comes out compact, without the spacing of the fixture. If a code appears twice,
        // the later text replaces the earlier one.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        member.value.Accept(writer);
        out[member.name.GetString()] = text.GetString();
    }
}

/// The banner list and its pictures. Every picture the list names on the
/// simulator must be there, so a slip in the fixture fails at start.
void LoadBanners(const std::filesystem::path& folder, SimBroker::State& state)
{
    const std::filesystem::path listFile = folder / "tikopro3desktop.json";
    // The pictures are read before the list, because the check below looks each name up among
    // them.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // The iterator gives paths made of `folder` and the file name, just as listFile is built,
        // so comparing the paths is enough to leave the list out of the pictures.
        if (entry.path() != listFile)
            state.bannerPictures[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    state.bannerList = ReadBytes(listFile);
    const Fixture list(listFile.string());
    const std::string origin = "{origin}/banners/";
    std::istringstream lines(state.bannerList);
    for (std::string line; std::getline(lines, line);)
    {
        rapidjson::Document doc;
        if (doc.Parse(line.c_str()).HasParseError() || !doc.IsObject())
            list.Fail("a line is not a JSON object: " + line);
        for (const auto& kind : doc.GetObject())
        {
            // Each member of a line must be an array of banners, whatever its name. Array looks
            // the member up again by name so that a wrong type is reported with the file.
            for (const rapidjson::Value& banner : list.Array(doc, kind.name.GetString()).GetArray())
            {
                const std::string img = list.Text(banner, "img");
                // rfind from position 0 tests for a prefix. "{origin}/banners/a.png" needs a
                // picture "a.png", while an address that starts otherwise is left unchecked. The
                // placeholder itself stays in bannerList as written.
                if (img.rfind(origin, 0) == 0 && state.bannerPictures.count(img.substr(origin.size())) == 0)
                    list.Fail("no picture for " + img);
            }
        }
    }
}

/// The statements of the report service, one file per stock. Each must be
/// an array of period objects of that stock, so a slip fails at start.
void LoadFinanceReports(const std::filesystem::path& folder, SimBroker::State& state)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // The file name without extension is the stock code, which every period in the file must
        // repeat.
        const std::string code = entry.path().stem().string();
        const Fixture file(entry.path().string());
        const std::string body = ReadBytes(entry.path());
        rapidjson::Document doc;
        if (doc.Parse(body.c_str()).HasParseError() || !doc.IsArray())
            file.Fail("not a JSON array");
        for (const rapidjson::Value& period : doc.GetArray())
        {
            const std::string yearMonth = file.Text(period, "period");
            // The length and the digits are tested, so "2024-1" fails although it has six
            // characters. The lambda takes unsigned char because isdigit is undefined for negative
            // values.
            const bool digits =
                yearMonth.size() == 6 && std::all_of(yearMonth.begin(), yearMonth.end(),
                                                     [](unsigned char c) { return std::isdigit(c); });
            if (file.Text(period, "stockCode") != code || !digits)
                file.Fail("a period of another stock or without YYYYMM");
            // Called for its check alone: it throws when "data" is missing or not an array, and
            // the result is not used.
            file.Array(period, "data");
        }
        state.financeReports[code] = body;
    }
}

/// The stocks of an index: those its rule picks ("all", "lq45", "syariah"
/// or "sector" with its number), the largest `top` of them by market value
/// when it has a top.
std::vector<std::string> IndexMembers(const Fixture& fixture, const rapidjson::Value& item,
                                      const std::map<std::string, SimStock>& stocks)
{
    const std::string rule = fixture.Text(item, "members");
    if (rule != "all" && rule != "lq45" && rule != "syariah" && rule != "sector")
        fixture.Fail("unknown members rule \"" + rule + "\"");
    // The sector number is read only for the "sector" rule, so the other rules need no such
    // member.
    const int sector = rule == "sector" ? static_cast<int>(fixture.Number(item, "sector")) : 0;
    // The pointers lead into the `stocks` map, which is not changed here, so sorting moves
    // pointers instead of whole stocks. They start in code order, as the map is sorted by code.
    std::vector<const SimStock*> picked;
    for (const auto& [code, stock] : stocks)
        if (rule == "all" || (rule == "lq45" && stock.lq45) || (rule == "syariah" && stock.syariah) ||
            (rule == "sector" && stock.subsector / 10 == sector))
            picked.push_back(&stock);
    if (item.HasMember("top"))
    {
        const auto value = [](const SimStock* s)
        {
            // Both factors are widened to double before they are multiplied, so a large share
            // count times a price cannot overflow an integer.
            return static_cast<double>(s->previous) * static_cast<double>(s->totalShares);
        };
        // Stocks of equal value keep their code order, so the cut below picks the same ones on
        // each run. With values A 30, B 30 and C 50 and a top of 2, the order is C, A, B and B is
        // dropped.
        std::stable_sort(picked.begin(), picked.end(),
                         [&](const SimStock* a, const SimStock* b) { return value(a) > value(b); });
        // The smaller count is taken because resize would otherwise fill up with null pointers,
        // which the loop below would follow: 30 stocks with a top of 45 stay 30.
        picked.resize(std::min(picked.size(), static_cast<std::size_t>(fixture.Number(item, "top"))));
    }
    std::vector<std::string> members;
    for (const SimStock* stock : picked)
        members.push_back(stock->code);
    // After a cut the stocks stand by value, so the codes are sorted again. In the example above
    // C, A becomes A, C.
    std::sort(members.begin(), members.end());
    return members;
}

// Fills the indices, world indices, currency rates and headlines. Index members are worked out
// here from state.stocks, so the stocks must be complete before this runs; an index loaded earlier
// would lack members without any error.
void LoadMarket(const std::filesystem::path& file, SimBroker::State& state)
{
    const Fixture market(file.string());
    const rapidjson::Document doc = ReadJson(file);
    for (const rapidjson::Value& item : market.Array(doc, "indices").GetArray())
    {
        SimIndex index{market.Text(item, "code"), market.Number(item, "previous"),
                       IndexMembers(market, item, state.stocks), 0, 0};
        if (item.HasMember("remark"))
        {
            const rapidjson::Value& remark = market.Array(item, "remark");
            // The size is tested first, so the two elements exist when they are read. [7, 2]
            // passes; [4, 2] fails on the position and [7, 0] on the bit. Numbers with a fraction
            // fail IsInt.
            if (remark.Size() != 2 || !remark[0].IsInt() || !remark[1].IsInt() || remark[0].GetInt() < 5 ||
                remark[0].GetInt() > 13 || remark[1].GetInt() <= 0)
                market.Fail(index.code + ": \"remark\" is [position 5 to 13, bit]");
            index.remarkPosition = remark[0].GetInt();
            index.remarkBit = remark[1].GetInt();
        }
        state.indices.push_back(std::move(index));
    }
    for (const rapidjson::Value& item : market.Array(doc, "worldIndices").GetArray())
        state.worldIndices.push_back(
            {market.Text(item, "code"), market.Text(item, "region"), market.Number(item, "previous")});
    for (const rapidjson::Value& item : market.Array(doc, "currencies").GetArray())
        state.rates.push_back(
            {market.Text(item, "code"), market.Text(item, "base"), market.Number(item, "rate")});
    for (const rapidjson::Value& item : market.Array(doc, "headlines").GetArray())
        state.headlines.push_back({market.Text(item, "source"), market.Text(item, "title")});
}

/// The instruments of rights issues, the accounts' holdings of them and
/// their exercises.
void LoadRights(const std::filesystem::path& file, SimBroker::State& state)
{
    // Runs after the stocks and the accounts are in `state`, since both are looked up below and an
    // unknown one stops the load.
    const Fixture rights(file.string());
    const rapidjson::Document doc = ReadJson(file);
    for (const rapidjson::Value& item : rights.Array(doc, "instruments").GetArray())
    {
        SimRightsInstrument instrument;
        instrument.rightId = rights.Text(item, "rightId");
        instrument.stockId = rights.Text(item, "stockId");
        instrument.startDate = rights.Text(item, "startdate");
        instrument.endDate = rights.Text(item, "enddate");
        instrument.action = rights.Text(item, "action");
        instrument.desc = rights.Text(item, "desc");
        instrument.exPrice = rights.Number(item, "exPrice");
        instrument.status = static_cast<int>(rights.Number(item, "status"));
        instrument.sstatus = rights.Text(item, "sstatus");
        instrument.fee = rights.Number(item, "fee");
        // The issue must belong to a listed stock. The dates, the two status members and the
        // amounts are taken as the file gives them.
        if (state.Stock(instrument.stockId) == nullptr)
            rights.Fail(instrument.rightId + ": unknown stock " + instrument.stockId);
        state.rights.push_back(instrument);
    }
    for (const rapidjson::Value& item : rights.Array(doc, "accounts").GetArray())
    {
        const auto account = state.accounts.find(rights.Text(item, "id"));
        if (account == state.accounts.end())
            rights.Fail("unknown account " + rights.Text(item, "id"));
        // Holdings are keyed by code, so a code given twice keeps the later number of shares.
        // Requests, in contrast, are appended in file order.
        for (const rapidjson::Value& holding : rights.Array(item, "holdings").GetArray())
            account->second.rightsHoldings[rights.Text(holding, "code")] =
                static_cast<std::int64_t>(rights.Number(holding, "shares"));
        for (const rapidjson::Value& entry : rights.Array(item, "requests").GetArray())
        {
            SimRightsRequest request;
            request.id = static_cast<int>(rights.Number(entry, "id"));
            request.rightId = rights.Text(entry, "rightid");
            request.share = static_cast<std::int64_t>(rights.Number(entry, "share"));
            request.status = static_cast<int>(rights.Number(entry, "status"));
            request.value = rights.Number(entry, "value");
            request.sstatus = rights.Text(entry, "sstatus");
            request.transferId = static_cast<int>(rights.Number(entry, "transferid"));
            account->second.rightsRequests.push_back(request);
        }
    }
}

/// An account's orders of the day, the trades of those that matched, and
/// its conditional, GTC and trailing orders. The holdings and the trading limit of users.json
/// are taken as they stand after these orders.
void LoadAccountOrders(const std::filesystem::path& file, SimBroker::State& state, SimAccount& account)
{
    // Needs the listed stocks and the price steps in `state`, and the account's id and user
    // already set, because the orders below take their user from the account instead of the file.
    const Fixture orders(file.string());
    const rapidjson::Document doc = ReadJson(file);
    const auto number = [&](const rapidjson::Value& item, const char* key)
    {
        return static_cast<std::int64_t>(orders.Number(item, key));
    };
    const auto optionalText = [&](const rapidjson::Value& item, const char* key)
    {
        return item.HasMember(key) ? orders.Text(item, key) : std::string();
    };
    for (const rapidjson::Value& item : orders.Array(doc, "orders").GetArray())
    {
        SimOrder order;
        order.id = orders.Text(item, "id");
        order.idxNumber = orders.Text(item, "idxNumber");
        order.time = orders.Text(item, "time");
        order.user = account.user;
        order.stock = orders.Text(item, "stock");
        order.board = orders.Text(item, "board");
        order.side = static_cast<int>(number(item, "side"));
        order.price = static_cast<int>(number(item, "price"));
        order.expiry = static_cast<int>(number(item, "expiry"));
        order.status = static_cast<int>(number(item, "status"));
        order.lots = number(item, "lots");
        order.balance = number(item, "balance");
        order.traded = number(item, "traded");
        // Without this member the order keeps the type that SimOrder starts with.
        if (item.HasMember("orderType"))
            order.orderType = orders.Text(item, "orderType");
        order.note = optionalText(item, "note");
        // -1 marks an order whose fixture says nothing about fractions, which keeps it apart from
        // an explicit 0.
        order.autoFractions =
            item.HasMember("autoFractions") ? static_cast<int>(number(item, "autoFractions")) : -1;
        // An order without a group forms one of its own under its own id, so groupId is filled
        // either way.
        order.groupId = item.HasMember("groupId") ? orders.Text(item, "groupId") : order.id;
        const SimStock* stock = state.Stock(order.stock);
        // This check comes before the trade below, which reads the stock's previous price through
        // the pointer.
        if (stock == nullptr)
            orders.Fail(order.id + ": unknown stock " + order.stock);
        // Open and traded lots together may not exceed the order: of 10 lots, 6 open and 4 traded
        // pass, 7 and 4 fail. They may be fewer. The price must be a multiple of its step, so 4515
        // fails where the step is 10, while a price of 0 passes with any step.
        if (order.side < 0 || order.side > 1 || order.expiry < 0 || order.expiry > 3 ||
            (order.status != 0 && order.status != 1 && order.status != 2 && order.status != 5) ||
            order.balance + order.traded > order.lots || order.price % state.PriceStep(order.price) != 0)
            orders.Fail(order.id + ": side, validity, status, volumes or price out of place");
        // Only an order with traded lots needs a "trade" member. All its traded lots become one
        // trade, with the id and time given there.
        if (order.traded > 0)
        {
            const rapidjson::Value& trade = orders.Member(item, "trade");
            // The braces fill SimTrade by position, so the values must follow the order of its
            // fields. An order with price 0 has no price of its own; its trade is booked at the
            // stock's previous price, such as 4500.
            account.trades.push_back(SimTrade{orders.Text(trade, "id"), orders.Text(trade, "time"),
                                              order.stock, order.price == 0 ? stock->previous : order.price,
                                              order.traded, order.side});
        }
        account.orders.push_back(order);
    }
    for (const rapidjson::Value& item : orders.Array(doc, "conditional").GetArray())
    {
        SimConditionalOrder order;
        order.id = static_cast<int>(number(item, "id"));
        order.created = orders.Text(item, "created");
        order.executed = orders.Text(item, "executed");
        order.stock = orders.Text(item, "stock");
        order.board = orders.Text(item, "board");
        order.volume = number(item, "volume");
        order.price = number(item, "price");
        order.bs = orders.Text(item, "bs");
        order.condition = orders.Text(item, "condition");
        order.priceCondition = static_cast<int>(number(item, "priceCondition"));
        order.volumeCondition = static_cast<int>(number(item, "volumeCondition"));
        order.status = orders.Text(item, "status");
        order.refId = orders.Text(item, "refId");
        order.active = orders.Text(item, "active");
        order.timeCondition = orders.Text(item, "timeCondition");
        order.expDate = orders.Text(item, "expDate");
        // Only the stock is checked for a conditional order. The id is a number here, unlike in
        // the other order lists, hence the to_string in the message.
        if (state.Stock(order.stock) == nullptr)
            orders.Fail(std::to_string(order.id) + ": unknown stock " + order.stock);
        account.conditionalOrders.push_back(order);
    }
    for (const rapidjson::Value& item : orders.Array(doc, "gtc").GetArray())
    {
        SimGtcOrder order;
        order.id = orders.Text(item, "id");
        order.side = static_cast<int>(number(item, "side"));
        order.stock = orders.Text(item, "stock");
        order.market = orders.Text(item, "market");
        order.sessionId = static_cast<int>(number(item, "sessionId"));
        order.price = static_cast<int>(number(item, "price"));
        order.lots = number(item, "lots");
        order.traded = number(item, "traded");
        order.subscribeTime = orders.Text(item, "subscribeTime");
        order.inputUser = account.user;
        order.effectiveDate = orders.Text(item, "effectiveDate");
        order.dueDate = orders.Text(item, "dueDate");
        order.autoPriceStep = static_cast<int>(number(item, "autoPriceStep"));
        order.status = static_cast<int>(number(item, "status"));
        order.cancelUser = orders.Text(item, "cancelUser");
        order.execNote = orders.Text(item, "execNote");
        // The null test stands first, before the price and volumes are looked at. The dates are
        // compared as text, which gives calendar order only when they are written year first with
        // a fixed width.
        if (state.Stock(order.stock) == nullptr || order.price % state.PriceStep(order.price) != 0 ||
            order.traded > order.lots || order.dueDate < order.effectiveDate)
            orders.Fail(order.id + ": stock, price, volumes or dates out of place");
        account.gtcOrders.push_back(order);
    }
    for (const rapidjson::Value& item : orders.Array(doc, "trailing").GetArray())
    {
        SimTrailingOrder order;
        order.id = orders.Text(item, "id");
        order.side = static_cast<int>(number(item, "side"));
        order.stock = orders.Text(item, "stock");
        order.board = orders.Text(item, "board");
        order.triggerPrice = static_cast<int>(number(item, "triggerPrice"));
        order.stopPrice = static_cast<int>(number(item, "stopPrice"));
        order.executedPrice = static_cast<int>(number(item, "executedPrice"));
        order.lots = number(item, "lots");
        order.inputUser = account.user;
        order.startDate = orders.Text(item, "startDate");
        order.dueDate = orders.Text(item, "dueDate");
        order.autoPriceStep = static_cast<int>(number(item, "autoPriceStep"));
        order.status = static_cast<int>(number(item, "status"));
        order.description = orders.Text(item, "description");
        order.resultNote = orders.Text(item, "resultNote");
        // The stock must be listed and the status lie from 0 to 3. The trigger, stop and executed
        // prices are not held to the price steps, as order prices are above.
        if (state.Stock(order.stock) == nullptr || order.status < 0 || order.status > 3)
            orders.Fail(order.id + ": unknown stock or status");
        account.trailingOrders.push_back(order);
    }
}
} // namespace

// Takes the portfolio's shares and subtracts what orders with side 1 and status 1 still have open,
// counting 100 shares to a lot. With 1000 shares and one such order of 3 open lots the result is
// 700. A code that is not held starts from 0.
std::int64_t SimAccount::AvailableShares(const std::string& code) const
{
    const auto holding = portfolio.find(code);
    std::int64_t shares = holding == portfolio.end() ? 0 : holding->second.shares;
    for (const SimOrder& order : orders)
    {
        // The balance counts, not the order's full lots, because the portfolio already stands as
        // it is after the day's trades.
        if (order.side == 1 && order.status == 1 && order.stock == code)
            shares -= order.balance * 100;
    }
    return shares;
}

// Goes from the session cookie to the session and from there to the user. An unknown session, one
// no longer live and a user that is gone all give null. The pointer leads into this State's users,
// so it must not be kept across a Reset.
const SimUser* SimBroker::State::SessionUser(const SimRequest& request) const
{
    const auto session = sessions.find(request.Cookie("JSESSIONID"));
    if (session == sessions.end() || !session->second.live)
        return nullptr;
    const auto user = users.find(session->second.user);
    return user == users.end() ? nullptr : &user->second;
}

namespace
{
/// An account's books, when it has a file: an account without one has no
/// cash movements and no earlier trades.
void LoadBooks(const std::filesystem::path& file, const SimBroker::State& state, SimAccount& account)
{
    // Without a file the opening cash and the fees keep the values SimAccount starts with, and
    // both lists stay empty.
    if (!std::filesystem::exists(file))
        return;
    const Fixture books(file.string());
    const rapidjson::Document doc = ReadJson(file);
    account.openingCash = static_cast<std::int64_t>(books.Number(doc, "openingCash"));
    const rapidjson::Value& fees = books.Member(doc, "fees");
    account.buyFee = books.Number(fees, "buy");
    account.sellFee = books.Number(fees, "sell");
    // Movements are placed by days before today, not by a date, so the same fixture fits whatever
    // day the simulator runs.
    for (const rapidjson::Value& item : books.Array(doc, "movements").GetArray())
        account.movements.push_back({static_cast<int>(books.Number(item, "daysAgo")),
                                     books.Text(item, "description"),
                                     static_cast<std::int64_t>(books.Number(item, "amount"))});
    for (const rapidjson::Value& item : books.Array(doc, "history").GetArray())
    {
        // Filled by position, so the values must stay in the order of SimPastTrade's fields.
        SimPastTrade trade{static_cast<int>(books.Number(item, "daysAgo")),
                           books.Text(item, "time"),
                           books.Text(item, "stock"),
                           static_cast<int>(books.Number(item, "side")),
                           static_cast<int>(books.Number(item, "price")),
                           static_cast<std::int64_t>(books.Number(item, "shares"))};
        // daysAgo starts at 1 because today's trades come from the account's order file. Sides run
        // from 0 to 3 here, while an order of the day allows just 0 and 1.
        if (state.stocks.count(trade.stock) == 0 || trade.daysAgo < 1 || trade.side < 0 || trade.side > 3 ||
            trade.shares <= 0 || trade.price <= 0)
            books.Fail("a trade of " + trade.stock + " is not an earlier day's trade of a listed stock");
        account.history.push_back(std::move(trade));
    }
}
} // namespace

// An account of another user gives null just like one that does not exist, so a caller cannot
// reach or tell apart somebody else's account. The pointer allows changes and leads into this
// State.
SimAccount* SimBroker::State::AccountOf(const SimUser& user, const std::string& accountId)
{
    const auto it = accounts.find(accountId);
    return it == accounts.end() || it->second.user != user.id ? nullptr : &it->second;
}

const SimStock* SimBroker::State::Stock(const std::string& code) const
{
    const auto it = stocks.find(code);
    return it == stocks.end() ? nullptr : &it->second;
}

// Usable during Load as soon as priceSteps is filled; the checks of stock and order prices rely on
// that.
int SimBroker::State::PriceStep(int price) const
{
    return SimPriceStepAt(priceSteps, price);
}

// Load reads m_DataFolder, so that member must be declared before m_State: members are initialized
// in the order of their declaration, not in the order written here.
SimBroker::SimBroker(std::filesystem::path dataFolder) : m_DataFolder(std::move(dataFolder)), m_State(Load())
{
}

void SimBroker::Reset()
{
    // The files are read before the lock is taken, so the mutex is held only for the move. When a
    // fixture fails, Load throws here and the running state stays as it was.
    State fresh = Load();
    const std::lock_guard lock(m_Mutex);
    m_State = std::move(fresh);
}

// Works on a local State and touches no member but m_DataFolder, so it needs no lock. The folders
// it iterates must exist, as directory_iterator throws for a missing one; the account books, the
// order files and rights.json may be absent.
SimBroker::State SimBroker::Load() const
{
    State state;

    const std::filesystem::path sectorsFile = m_DataFolder / "sectors.json";
    const Fixture sectors(sectorsFile.string());
    const rapidjson::Document sectorDoc = ReadJson(sectorsFile);
    for (const rapidjson::Value& sector : sectors.Array(sectorDoc, "sectors").GetArray())
    {
        const int number = static_cast<int>(sectors.Number(sector, "id"));
        // The colour is hexadecimal text: "FF8000" becomes 16744448. Text that does not start with
        // a hexadecimal digit becomes 0 without an error.
        state.sectors[number] = {
            sectors.Text(sector, "name"),
            static_cast<int>(std::strtol(sectors.Text(sector, "colour").c_str(), nullptr, 16))};
        for (const rapidjson::Value& sub : sectors.Array(sector, "subsectors").GetArray())
        {
            const int id = static_cast<int>(sectors.Number(sub, "id"));
            // The sector is the sub-sector's number without its last digit, so 52 fits sector 5
            // only. IndexMembers depends on this when it picks by sector.
            if (id / 10 != number)
                sectors.Fail("sub-sector " + std::to_string(id) + " is not in sector " +
                             std::to_string(number));
            state.subsectorNames[id] = sectors.Text(sub, "name");
        }
    }

    const std::filesystem::path stocksFile = m_DataFolder / "stocks.json";
    const Fixture stocks(stocksFile.string());
    const rapidjson::Document stockDoc = ReadJson(stocksFile);
    state.sharesPerLot = static_cast<int>(stocks.Number(stockDoc, "sharesPerLot"));
    for (const rapidjson::Value& band : stocks.Array(stockDoc, "priceSteps").GetArray())
    {
        const SimPriceStep step{static_cast<int>(stocks.Number(band, "from")),
                                static_cast<int>(stocks.Number(band, "step"))};
        // Each band must start above the one before, because SimPriceStepAt takes the last band
        // that fits. Steps must be positive since prices are divided by them in the checks.
        if (step.step <= 0 || (!state.priceSteps.empty() && step.from <= state.priceSteps.back().from))
            stocks.Fail("price steps must rise with positive steps");
        state.priceSteps.push_back(step);
    }
    // A first band at 0 gives each price from 0 upwards a band from the file, so the lookup's
    // fallback step is not needed for them.
    if (state.priceSteps.empty() || state.priceSteps.front().from != 0)
        stocks.Fail("the price steps must start at 0");
    for (const rapidjson::Value& item : stocks.Array(stockDoc, "stocks").GetArray())
    {
        SimStock stock;
        stock.code = stocks.Text(item, "code");
        stock.name = stocks.Text(item, "name");
        stock.previous = static_cast<int>(stocks.Number(item, "previous"));
        stock.syariah = stocks.Flag(item, "syariah");
        stock.subsector = static_cast<int>(stocks.Number(item, "subsector"));
        stock.lq45 = stocks.Flag(item, "lq45");
        stock.totalShares = static_cast<std::int64_t>(stocks.Number(item, "totalShares"));
        stock.oneDay = stocks.OptionalFlag(item, "oneDay");
        // Without a "boards" member the stock gets the single board "RG". A list that is present
        // replaces this default and must pass the check further down.
        if (item.HasMember("boards"))
        {
            for (const rapidjson::Value& board : stocks.Array(item, "boards").GetArray())
            {
                if (!board.IsString())
                    stocks.Fail(stock.code + ": a board is not a text");
                stock.boards.emplace_back(board.GetString());
            }
        }
        else
            stock.boards = {"RG"};
        if (item.HasMember("stockType"))
            stock.stockType = stocks.Text(item, "stockType");
        if (item.HasMember("remarks"))
        {
            const rapidjson::Value& remarks = stocks.Member(item, "remarks");
            if (!remarks.IsObject())
                stocks.Fail(stock.code + ": \"remarks\" is not an object");
            for (const auto& entry : remarks.GetObject())
            {
                const std::string position = entry.name.GetString();
                const int at = std::atoi(position.c_str());
                // atoi stops at the first character that is not a digit, so the number is turned
                // back into text and compared: "18" passes, "02" and "18x" do not.
                const bool known =
                    (at == 2 || at == 3 || (at >= 18 && at <= 29)) && std::to_string(at) == position;
                // The length is checked before the first character is read. A '-' is refused as
                // the character, and so is a text of two or more bytes.
                if (!known || !entry.value.IsString() || entry.value.GetStringLength() != 1 ||
                    entry.value.GetString()[0] == '-')
                    stocks.Fail(stock.code + ": a remark is a position (2, 3, 18 to 29) and one character");
                stock.remarks[at] = entry.value.GetString()[0];
            }
        }
        // Every stock needs a sub-sector from sectors.json, which is why that file is loaded
        // first.
        if (state.subsectorNames.count(stock.subsector) == 0)
            stocks.Fail(stock.code + ": unknown sub-sector " + std::to_string(stock.subsector));
        // A previous price must be above 0 and a multiple of the step of its band. Where the step
        // is 25, 9025 passes and 9030 fails.
        if (stock.previous <= 0 || stock.previous % state.PriceStep(stock.previous) != 0)
            stocks.Fail(stock.code + ": the price " + std::to_string(stock.previous) +
                        " is off its price step");
        // The empty test comes first because front() needs an element; a "boards" array without
        // entries ends here.
        if (stock.boards.empty() || stock.boards.front() != "RG")
            stocks.Fail(stock.code + ": the boards must start with \"RG\"");
        // emplace keeps the first stock when a code is given twice.
        state.stocks.emplace(stock.code, stock);
    }

    // Replies served as they are: each must be what its request's format
    // says, so a slip in a fixture fails here, not in a client test.
    for (const auto& entry : std::filesystem::directory_iterator(m_DataFolder / "replies"))
    {
        const std::filesystem::path& file = entry.path();
        const std::string body = ReadBytes(file);
        // A ".txt" reply is lines of JSON, a ".json" reply one document.
        std::vector<std::string> documents;
        std::istringstream lines(body);
        // The extension is part of the loop's condition, so for a ".json" file the loop ends
        // before it reads a line, and the whole body is added below instead.
        for (std::string line; file.extension() == ".txt" && std::getline(lines, line);)
            documents.push_back(line);
        if (file.extension() != ".txt")
            documents.push_back(body);
        for (const std::string& document : documents)
        {
            rapidjson::Document doc;
            if (doc.Parse(document.c_str()).HasParseError())
                throw std::runtime_error(file.string() + ": not JSON: " + document);
        }
        // The reply is stored unchanged under its name without extension, so "brokerInit.txt" is
        // found as "brokerInit". Two files that differ only in extension would share one entry,
        // and the one read last would stay.
        state.replies[file.stem().string()] = body;
    }

    // The broker list's codes: the market's brokers trade with each other.
    std::istringstream brokerLines(state.replies.at("brokerInit"));
    // An object whose "data" array starts with a text gives that text as a broker code:
    // {"data":["AB","x"]} gives "AB". Lines of another shape are passed over. The brokerInit reply
    // itself must exist, or at() above throws std::out_of_range.
    for (std::string line; std::getline(brokerLines, line);)
    {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        if (doc.IsObject() && doc.HasMember("data") && doc["data"].IsArray() && !doc["data"].Empty() &&
            doc["data"][0].IsString())
            state.brokers.emplace_back(doc["data"][0].GetString());
    }
    // Comes after the stocks because the members of each index are picked from them.
    LoadMarket(m_DataFolder / "market.json", state);

    LoadBanners(m_DataFolder / "banners", state);
    LoadResearchLists(m_DataFolder / "research", state);
    const std::filesystem::path charts = m_DataFolder / "charts";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(charts))
    {
        // Folders also turn up in the recursive walk and are skipped. The key is the path below
        // "charts" with forward slashes and a leading one: charts/js/app.js becomes "/js/app.js".
        if (entry.is_regular_file())
            state.chartPages["/" + entry.path().lexically_relative(charts).generic_string()] =
                ReadBytes(entry.path());
    }
    // These three are kept as raw bytes and are not parsed here, unlike the replies above; a
    // missing file still stops the load.
    state.eipo = ReadBytes(m_DataFolder / "eipo.json");
    state.bonds = ReadBytes(m_DataFolder / "bonds.json");
    state.funds = ReadBytes(m_DataFolder / "funds.json");
    for (const auto& entry : std::filesystem::directory_iterator(m_DataFolder / "funds"))
        state.fundLogos[entry.path().filename().string()] = ReadBytes(entry.path());
    for (const auto& entry : std::filesystem::directory_iterator(m_DataFolder / "eipo"))
        state.eipoLogos[entry.path().filename().string()] = ReadBytes(entry.path());
    LoadFinanceReports(m_DataFolder / "financereport", state);
    // Profiles must be one object per stock, while stockholders and corporate actions must be
    // arrays.
    LoadByStock(m_DataFolder / "corporate" / "profiles.json", rapidjson::kObjectType, state.companyProfiles);
    LoadByStock(m_DataFolder / "corporate" / "stockholders.json", rapidjson::kArrayType, state.stockHolders);
    LoadByStock(m_DataFolder / "corpactions.json", rapidjson::kArrayType, state.corpActions);

    const std::filesystem::path usersFile = m_DataFolder / "users.json";
    const Fixture users(usersFile.string());
    const rapidjson::Document userDoc = ReadJson(usersFile);
    for (const rapidjson::Value& item : users.Array(userDoc, "users").GetArray())
    {
        SimUser user;
        user.id = users.Text(item, "user");
        user.password = users.Text(item, "password");
        user.pin = users.Text(item, "pin");
        user.name = users.Text(item, "name");
        if (item.HasMember("passwordState"))
        {
            // The table is static, so it is built once and shared by all users and later loads. A
            // user without the member keeps the state SimUser starts with.
            static const std::map<std::string, SimUser::PasswordState> kStates = {
                {"valid", SimUser::PasswordState::Valid},
                {"changeDue", SimUser::PasswordState::ChangeDue},
                {"expired", SimUser::PasswordState::Expired},
                {"firstUse", SimUser::PasswordState::FirstUse},
            };
            const auto found = kStates.find(users.Text(item, "passwordState"));
            if (found == kStates.end())
                users.Fail("unknown \"passwordState\" of " + user.id);
            user.passwordState = found->second;
        }
        if (item.HasMember("dataUpdateToken"))
            user.dataUpdateToken = users.Text(item, "dataUpdateToken");
        if (item.HasMember("watchLists"))
        {
            for (const rapidjson::Value& list : users.Array(item, "watchLists").GetArray())
                user.watchLists.emplace_back(users.Text(list, "name"), users.Text(list, "stocks"));
        }
        if (item.HasMember("devices"))
        {
            // The mere presence of "devices" turns the second factor on, even with an empty array:
            // such a user has no known device yet.
            user.secondFactor = true;
            for (const rapidjson::Value& device : users.Array(item, "devices").GetArray())
            {
                // operator[] creates the device on first use, and the reference lets the lines
                // below fill it in place. An id listed twice fills the same device again.
                SimDevice& known = user.devices[users.Text(device, "id")];
                known.standing = users.Text(device, "standing");
                // "brand" stands for the whole description: once it is there, the six members read
                // after it are required too. Without it only the id and the standing are known.
                if (device.HasMember("brand"))
                {
                    known.brand = users.Text(device, "brand");
                    known.givenName = users.Text(device, "givenName");
                    known.model = users.Text(device, "model");
                    known.userAgent = users.Text(device, "userAgent");
                    known.osVersion = users.Text(device, "osVersion");
                    known.createdAt = static_cast<std::uint64_t>(users.Number(device, "createdAt"));
                    known.lastUsedAt = static_cast<std::uint64_t>(users.Number(device, "lastUsedAt"));
                }
            }
        }
        // Users with a second factor, or with channels for a forgotten
        // password, have a phone that receives one-time codes.
        if (item.HasMember("otpMethods"))
        {
            for (const rapidjson::Value& method : users.Array(item, "otpMethods").GetArray())
            {
                if (!method.IsString())
                    users.Fail("an \"otpMethods\" entry of " + user.id + " is not a text");
                user.otpMethods.emplace_back(method.GetString());
            }
        }
        // Either condition makes the "otp" object a must, so a fixture that asks for codes but
        // gives none fails at start.
        if (user.secondFactor || !user.otpMethods.empty())
        {
            const rapidjson::Value& otp = users.Member(item, "otp");
            user.otpCode = users.Text(otp, "code");
            user.otpPhone = users.Text(otp, "phone");
            user.otpWaitSeconds = static_cast<int>(users.Number(otp, "waitSeconds"));
        }
        for (const rapidjson::Value& accountItem : users.Array(item, "accounts").GetArray())
        {
            SimAccount account;
            account.id = users.Text(accountItem, "id");
            account.type = users.Text(accountItem, "type");
            account.display = users.Text(accountItem, "display");
            account.email = users.Text(accountItem, "email");
            account.user = user.id;
            account.tradingLimit = users.Number(accountItem, "tradingLimit");
            for (const rapidjson::Value& holding : users.Array(accountItem, "portfolio").GetArray())
            {
                const std::string code = users.Text(holding, "code");
                // Only listed stocks can be held, so the stocks must have been loaded by now.
                if (state.stocks.count(code) == 0)
                    users.Fail("unknown stock " + code + " in " + account.id);
                account.portfolio[code] =
                    SimHolding{users.Number(holding, "averagePrice"),
                               static_cast<std::int64_t>(users.Number(holding, "shares"))};
            }
            // The account's id names its file, so it must be set before this call.
            LoadBooks(m_DataFolder / "accounts" / (account.id + ".json"), state, account);
            // The id is copied before the next statement moves the account away.
            user.accounts.push_back(account.id);
            // std::move is only a cast here: the map entry copies its key from the id first and
            // then takes over the account. An id that is already present keeps its first account.
            state.accounts.emplace(account.id, std::move(account));
        }
        state.users.emplace(user.id, std::move(user));
    }
    // Goes over the accounts and not over the folder, so an order file is read only when its name
    // matches an account. The reference changes the stored account in place.
    for (auto& [id, account] : state.accounts)
    {
        const std::filesystem::path ordersFile = m_DataFolder / "orders" / (id + ".json");
        if (std::filesystem::exists(ordersFile))
            LoadAccountOrders(ordersFile, state, account);
    }
    // Last, because rights need the listed stocks as well as the accounts of all users.
    const std::filesystem::path rightsFile = m_DataFolder / "rights.json";
    if (std::filesystem::exists(rightsFile))
        LoadRights(rightsFile, state);
    return state;
}

// Walks all bands and lets each one that starts at or below the price replace the step, so the
// bands must be in rising order. With bands 0/1, 200/2 and 500/5, a price of 300 takes 1, then 2,
// and stays there. Without any band that fits, the step is 1.
int SimPriceStepAt(const std::vector<SimPriceStep>& bands, int price)
{
    int step = 1;
    for (const SimPriceStep& band : bands)
    {
        if (price >= band.from)
            step = band.step;
    }
    return step;
}

// A fixed ladder that does not read the fixture's bands. Each limit belongs to the upper step: 199
// gives 1, 200 gives 2, and 5000 gives 25. The tests must stay in rising order, since the first
// that holds decides.
int SimTickSize(int price)
{
    if (price < 200)
        return 1;
    if (price < 500)
        return 2;
    if (price < 2000)
        return 5;
    if (price < 5000)
        return 10;
    return 25;
}

std::string SimTimeOfDay()
{
    const std::tm local = SimExchangeNow();
    // "HH:MM:SS" takes eight characters and the terminating zero. The time comes from the
    // simulator's exchange clock, not straight from the machine's local time.
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

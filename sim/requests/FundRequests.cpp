// The mutual-fund service under "/tk2/retiko/": the funds on offer and the
// risk-profile questions (the same for every session), and each customer's
// investor account, bank accounts, holdings, orders and history. The service
// knows its customer from the session: an account number in a body counts
// only when it is one of the session's user's accounts read as a number
// ("0011D0001" is 11), else the request is refused with 403. Amounts are
// written in floating form (1500000.0), as the service writes them. The
// funds' logos are served under "/static/retiko/logo/".
#include <cstdlib>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
constexpr const char* kFundPath = "/tk2/retiko/";

/// The fixture with its dates made current and each "{origin}" as the
/// address the client reached the simulator by.
rapidjson::Document FundFixture(const SimBroker::State& state, const std::string& origin)
{
    rapidjson::Document fixture;
    fixture.Parse(SimWithOrigin(SimWithDates(state.funds), origin).c_str());
    return fixture;
}

/// A fund's minimum as the product list gives it: a number, or a text of
/// digits the service writes in quotes ("\"100000\"").
double FundMinimum(const rapidjson::Value& product, const char* key)
{
    const auto member = product.FindMember(key);
    if (member == product.MemberEnd())
        return 0;
    if (member->value.IsNumber())
        return member->value.GetDouble();
    std::string text = member->value.IsString() ? SimText(member->value) : std::string();
    std::erase(text, '"');
    return std::atof(text.c_str());
}

const rapidjson::Value* FundProduct(const rapidjson::Document& fixture, const std::string& code)
{
    for (const rapidjson::Value& product : fixture["products"].GetArray())
        if (SimMemberText(product, "sInvestCode") == code)
            return &product;
    return nullptr;
}

/// The user's entry of the fixture's customers; an empty object for a user it does not list.
const rapidjson::Value& FundCustomerEntry(const rapidjson::Document& fixture, const std::string& user)
{
    static const rapidjson::Value kNone(rapidjson::kObjectType);
    const auto entry = fixture["customers"].FindMember(user.c_str());
    return entry != fixture["customers"].MemberEnd() ? entry->value : kNone;
}

/// {"status":status,"message":message}, the service's answer to an order and its refusals.
SimReply FundAnswer(int status, const std::string& message)
{
    SimJson json;
    json->StartObject();
    json->Key("status");
    json->Int(status);
    json->Key("message");
    json.Text(message);
    json->EndObject();
    return JsonReply(status, json.Take());
}

const SimReply kFundNotYours = FundAnswer(403, "Akun tidak terdaftar untuk nasabah ini");

/// Whether the body's (an object's) `key` is a JSON integer naming one of the user's accounts.
bool FundBodyNamesUser(const SimUser& user, const rapidjson::Document& body, const char* key)
{
    const auto member = body.FindMember(key);
    return member != body.MemberEnd() && member->value.IsInt() &&
           SimHoldsCustomer(user, member->value.GetInt());
}

/// Writes `value` of the fixture as it stands: its floating numbers stay floating.
void FundCopy(SimJson& json, const rapidjson::Value& value)
{
    value.Accept(*json);
}

void WriteFundOrder(SimJson& json, const SimFundOrder& order)
{
    json->StartObject();
    json->Key("trxId");
    json.Text(order.id);
    json->Key("trxTime");
    json.Text(order.time);
    json->Key("fundName");
    json.Text(order.fundName);
    json->Key("imName");
    json.Text(order.imName);
    json->Key("trxType");
    json->Int(order.type);
    json->Key("fundType");
    json->Int(order.fundType);
    json->Key("trxEstNav");
    json->Double(order.nav);
    json->Key("trxUnit");
    json->Double(order.units);
    json->Key("grossAmount");
    json->Double(order.amount);
    json->Key("currNAV");
    json->Double(order.nav);
    json->Key("status");
    json.Text(order.status);
    json->EndObject();
}

/// The request as one handler sees it: the fixture, the user's books and the body.
struct FundCall
{
    const rapidjson::Document& fixture;
    const rapidjson::Value& entry;
    SimFundCustomer& customer;
    const rapidjson::Document& body;
};

using FundHandler = SimReply (*)(SimBroker::State&, const SimUser&, const FundCall&);

struct FundOperation
{
    const char* name;
    /// The body member naming the account, or nullptr for none.
    const char* accountKey;
    FundHandler handler;
};

SimReply FundProducts(SimBroker::State&, const SimUser&, const FundCall& call)
{
    SimJson json;
    FundCopy(json, call.fixture["products"]);
    return JsonReply(200, json.Take());
}

SimReply FundRiskQuestions(SimBroker::State&, const SimUser&, const FundCall& call)
{
    SimJson json;
    FundCopy(json, call.fixture["riskProfile"]);
    return JsonReply(200, json.Take());
}

SimReply FundIfuaCheck(SimBroker::State&, const SimUser&, const FundCall& call)
{
    SimJson json;
    json->StartObject();
    json->Key("status");
    json.Text(call.customer.ifua);
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// The answers as the questionnaire sends them: one per question, each one
/// of its options; the profile follows from how far down the options they are.
SimReply FundCreateIfua(SimBroker::State&, const SimUser&, const FundCall& call)
{
    if (call.customer.ifua != "NOT_EXIST")
    {
        SimJson json;
        json->StartObject();
        json->Key("message");
        json.Text("IFUA already exist");
        json->EndObject();
        return JsonReply(200, json.Take());
    }
    const auto answers = call.body.FindMember("risk_profile");
    if (SimMemberText(call.body, "agreed_to_terms").empty() || answers == call.body.MemberEnd() ||
        !answers->value.IsArray())
        return FundAnswer(400, "Data profil risiko tidak lengkap");
    int score = 0;
    int answered = 0;
    for (const rapidjson::Value& question : call.fixture["riskProfile"].GetArray())
    {
        const std::string id = SimMemberText(question, "id");
        for (const rapidjson::Value& answer : answers->value.GetArray())
        {
            if (SimMemberText(answer, "question_id") != id)
                continue;
            int index = 0;
            for (const rapidjson::Value& option : question["options"].GetArray())
            {
                if (SimMemberText(option, "label") == SimMemberText(answer, "value"))
                {
                    score += index;
                    ++answered;
                    break;
                }
                ++index;
            }
        }
    }
    if (answered != static_cast<int>(call.fixture["riskProfile"].Size()))
        return FundAnswer(400, "Data profil risiko tidak lengkap");
    const char* profile = score <= answered / 2 ? "Konservatif" : score <= answered ? "Moderat" : "Agresif";
    call.customer.ifua = "EXISTS";
    call.customer.riskProfile = profile;
    SimJson json;
    json->StartObject();
    json->Key("message");
    json.Text("IFUA created");
    json->Key("risk_profile");
    json.Text(profile);
    json->EndObject();
    return JsonReply(200, json.Take());
}

SimReply FundPortfolio(SimBroker::State&, const SimUser&, const FundCall& call)
{
    rapidjson::Document holdings(rapidjson::kArrayType);
    if (call.entry.HasMember("portfolio"))
        holdings.CopyFrom(call.entry["portfolio"], holdings.GetAllocator());
    for (rapidjson::Value& holding : holdings.GetArray())
    {
        const auto sold = call.customer.redeemed.find(SimMemberText(holding, "fundSInvestCode"));
        if (sold == call.customer.redeemed.end())
            continue;
        // The units of an accepted redemption leave the holding at once;
        // the units of the orders out before it ("sell", "offer") stay.
        for (const char* units : {"free", "custody", "runningUnit"})
            if (holding.HasMember(units))
                holding[units].SetDouble(SimMemberNumber(holding, units) - sold->second);
    }
    SimJson json;
    FundCopy(json, holdings);
    return JsonReply(200, json.Take());
}

SimReply FundBankSaldo(SimBroker::State&, const SimUser&, const FundCall& call)
{
    SimJson json;
    json->StartObject();
    json->Key("cashT0");
    json->Double(call.customer.cash);
    json->Key("custId");
    json.Text(SimMemberText(call.entry, "custId"));
    json->Key("banks");
    json->StartArray();
    if (call.entry.HasMember("banks"))
        for (const rapidjson::Value& bank : call.entry["banks"].GetArray())
            FundCopy(json, bank);
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// {"data": the entry's `key` array}, or an empty one.
SimReply FundData(const rapidjson::Value& entry, const char* key)
{
    SimJson json;
    json->StartObject();
    json->Key("data");
    json->StartArray();
    if (entry.HasMember(key))
        for (const rapidjson::Value& row : entry[key].GetArray())
            FundCopy(json, row);
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take());
}

SimReply FundRedeemAccounts(SimBroker::State&, const SimUser&, const FundCall& call)
{
    return FundData(call.entry, "redeemAccounts");
}

SimReply FundHistory(SimBroker::State&, const SimUser&, const FundCall& call)
{
    return FundData(call.entry, "history");
}

SimReply FundOrders(SimBroker::State&, const SimUser&, const FundCall& call)
{
    SimJson json;
    json->StartObject();
    json->Key("data");
    json->StartArray();
    for (const SimFundOrder& order : call.customer.orders)
        WriteFundOrder(json, order);
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take());
}

SimReply FundPlaced(SimBroker::State& state, SimFundCustomer& customer, const rapidjson::Value& product,
                    int type, double nav, double units, double amount)
{
    SimFundOrder order;
    order.id = fmt::format("RD-{}", state.nextFundOrder++);
    order.time = SimLocalTimeText();
    order.fundName = SimMemberText(product, "name");
    order.imName = SimMemberText(product, "imName");
    order.type = type;
    order.fundType = product["type"].GetInt();
    order.nav = nav;
    order.units = units;
    order.amount = amount;
    order.status = "Waiting";
    customer.orders.push_back(std::move(order));
    return FundAnswer(200, "Success");
}

bool FundAccountListed(const rapidjson::Value& entry, const char* list, const char* key,
                       const std::string& account, bool paysSubscriptions)
{
    if (!entry.HasMember(list) || account.empty())
        return false;
    for (const rapidjson::Value& bank : entry[list].GetArray())
        if (SimMemberText(bank, key) == account &&
            (!paysSubscriptions ||
             (SimMemberText(bank, "AccountType") == "I" && SimMemberText(bank, "AccountStatus") == "A")))
            return true;
    return false;
}

SimReply FundSubscribe(SimBroker::State& state, const SimUser& user, const FundCall& call)
{
    if (call.customer.ifua != "EXISTS")
        return FundAnswer(400, "Rekening reksadana belum aktif");
    if (SimMemberText(call.body, "customerId") != user.id)
        return kFundNotYours;
    const rapidjson::Value* product = FundProduct(call.fixture, SimMemberText(call.body, "fundsInvestCode"));
    const auto fundId = call.body.FindMember("fundId");
    if (product == nullptr ||
        (fundId != call.body.MemberEnd() &&
         (!fundId->value.IsInt64() || fundId->value.GetInt64() != (*product)["id"].GetInt64())))
        return FundAnswer(400, "Produk tidak ditemukan");
    if (!(*product)["isAvailableBuy"].GetBool())
        return FundAnswer(400, "Produk tidak tersedia untuk pembelian");
    const double value = SimMemberNumber(call.body, "valueBuy");
    if (value <= 0 || value < FundMinimum(*product, "minSub"))
        return FundAnswer(400, fmt::format("Minimal pembelian Rp. {:.0f}", FundMinimum(*product, "minSub")));
    if (value > call.customer.cash)
        return FundAnswer(400, "Saldo tidak cukup");
    if (!FundAccountListed(call.entry, "banks", "AccountNo", SimMemberText(call.body, "SourceBankAccNo"),
                           true))
        return FundAnswer(400, "Rekening sumber dana tidak valid");
    call.customer.cash -= value;
    const double nav = SimMemberNumber(*product, "nav");
    return FundPlaced(state, call.customer, *product, 0, nav, nav > 0 ? value / nav : 0, value);
}

SimReply FundRedeem(SimBroker::State& state, const SimUser& user, const FundCall& call)
{
    if (call.customer.ifua != "EXISTS")
        return FundAnswer(400, "Rekening reksadana belum aktif");
    if (SimMemberText(call.body, "customerId") != user.id)
        return kFundNotYours;
    const std::string code = SimMemberText(call.body, "fundCode");
    const rapidjson::Value* product = FundProduct(call.fixture, code);
    const rapidjson::Value* holding = nullptr;
    if (call.entry.HasMember("portfolio"))
        for (const rapidjson::Value& row : call.entry["portfolio"].GetArray())
            if (SimMemberText(row, "fundSInvestCode") == code)
                holding = &row;
    if (product == nullptr || holding == nullptr)
        return FundAnswer(400, "Produk tidak ada di portofolio");
    const double units = SimMemberNumber(call.body, "unitToRedeem");
    // What may be sold: the free units less those on sale or offered already.
    const double free = SimMemberNumber(*holding, "free") - SimMemberNumber(*holding, "sell") -
                        SimMemberNumber(*holding, "offer") - call.customer.redeemed[code];
    if (units <= 0 || units > free)
        return FundAnswer(400, "Unit tidak mencukupi");
    const double nav = SimMemberNumber(*product, "nav");
    // Selling everything that is left is allowed below the minimum.
    if (units < free && units * nav < FundMinimum(*product, "minRed"))
        return FundAnswer(400, fmt::format("Minimal penjualan Rp. {:.0f}", FundMinimum(*product, "minRed")));
    if (!FundAccountListed(call.entry, "redeemAccounts", "accountNo",
                           SimMemberText(call.body, "DestBankAccNo"), false))
        return FundAnswer(400, "Rekening tujuan tidak valid");
    call.customer.redeemed[code] += units;
    return FundPlaced(state, call.customer, *product, 1, nav, units, units * nav);
}

/// The body of a request as a document; one that does not parse is an empty object.
rapidjson::Document FundBody(const SimRequest& request)
{
    rapidjson::Document body;
    body.Parse(request.body.c_str());
    if (body.HasParseError() || !body.IsObject())
        body.SetObject();
    return body;
}

SimReply WithFundSession(SimBroker& broker, const SimRequest& request, const FundOperation& operation)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return kNoSession;
            const rapidjson::Document body = FundBody(request);
            if (operation.accountKey != nullptr && !FundBodyNamesUser(*user, body, operation.accountKey))
                return kFundNotYours;
            const rapidjson::Document fixture = FundFixture(state, "https://" + request.Header("Host"));
            SimFundCustomer& customer = SimFundCustomerOf(state, user->id);
            return operation.handler(state, *user,
                                     {fixture, FundCustomerEntry(fixture, user->id), customer, body});
        });
}
} // namespace

SimFundCustomer& SimFundCustomerOf(SimBroker::State& state, const std::string& user)
{
    if (!state.fundsSeeded)
    {
        state.fundsSeeded = true;
        const rapidjson::Document fixture = FundFixture(state, "");
        for (const auto& member : fixture["customers"].GetObject())
        {
            const rapidjson::Value& entry = member.value;
            SimFundCustomer& customer = state.fundCustomers[SimText(member.name)];
            customer.ifua = SimMemberText(entry, "ifua");
            customer.cash = SimMemberNumber(entry, "cashT0");
            for (const rapidjson::Value& row : entry["orders"].GetArray())
            {
                SimFundOrder order;
                order.id = SimMemberText(row, "trxId");
                order.time = SimMemberText(row, "trxTime");
                order.fundName = SimMemberText(row, "fundName");
                order.imName = SimMemberText(row, "imName");
                order.type = row["trxType"].GetInt();
                order.fundType = row["fundType"].GetInt();
                order.nav = SimMemberNumber(row, "trxEstNav");
                order.units = SimMemberNumber(row, "trxUnit");
                order.amount = SimMemberNumber(row, "grossAmount");
                order.status = SimMemberText(row, "status");
                customer.orders.push_back(std::move(order));
            }
        }
    }
    return state.fundCustomers[user];
}

void AddFundRequests(SimRoutes& routes, SimBroker& broker)
{
    static constexpr const char* kCustomerNo = "customer_no";
    static constexpr const char* kTradingAcc = "tradingAcc";
    static const FundOperation kOperations[] = {
        {"listProduct", nullptr, FundProducts},
        {"riskProfile", nullptr, FundRiskQuestions},
        {"checkIFUA", kCustomerNo, FundIfuaCheck},
        {"createIFUA", kCustomerNo, FundCreateIfua},
        {"portfolio", kTradingAcc, FundPortfolio},
        {"bankAccountSaldo", "custId", FundBankSaldo},
        {"redeemBankAccount", kTradingAcc, FundRedeemAccounts},
        {"orderList", kTradingAcc, FundOrders},
        {"orderHistory", kTradingAcc, FundHistory},
        {"subscribeV2", kTradingAcc, FundSubscribe},
        {"redeemV2", kTradingAcc, FundRedeem},
    };
    for (const FundOperation& operation : kOperations)
        routes.AddPath(std::string(kFundPath) + operation.name,
                       [&broker, &operation](const SimRequest& request)
                       { return WithFundSession(broker, request, operation); });
    // The logos are plain pictures anyone may fetch; a fund whose picture
    // the folder lacks gets the 404 of an unknown path.
    AddPictureRoutes(routes, broker, "/static/retiko/logo/", &SimBroker::State::fundLogos);
}

// Arbitrary bytes as every reply of the bond service and of the fund
// service's product list, account lists, orders, investor account and risk
// questions, plus the readers' promises: a parse code exactly when the body
// is no JSON document, a status-200 body never reported as a failure,
// products keyed by ids above 0 and orders by non-empty ids, one row per
// key, a cancel or a refused submit always saying something, every fund
// logo a plain file in the logo folder, fund holdings only with units, fund
// orders and bank accounts only with their ids, subscription accounts only
// active fund accounts, every gain and status in one of its three colours,
// a fund order sent only when it says so, a failure or another status
// never taken for one, and only risk questions a page can ask.
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <set>
#include <string>

#include "products/bonds/core/BondTables.h"
#include "products/funds/core/FundAccountData.h"
#include "products/funds/core/FundOrderReplies.h"
#include "products/funds/core/FundProductList.h"
#include "products/funds/core/FundRiskQuestions.h"
#include "tables/DataTable.h"
#include "transport/CacheFileName.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRead(const ProductReply& reply)
{
    Check((reply.parseError != 0) == (reply.outcome == ProductReply::Outcome::ParseError));
    Check(reply.outcome != ProductReply::Outcome::Failed && reply.outcome != ProductReply::Outcome::NotSent);
}

bool IsFundColour(int colour)
{
    return colour == FundAccountData::kGreen || colour == FundAccountData::kRed ||
           colour == FundAccountData::kYellow;
}

std::string FundText(const DataRow& row, const char* key)
{
    std::string text;
    row.GetStringByKey(key, text);
    return text;
}

double FundNumber(const DataRow& row, const char* key)
{
    double value = 0;
    row.GetDoubleByKey(key, value);
    return value;
}

template <typename Key>
void CheckKeys(const DataTable& table, Key&& key)
{
    DataTable::ScopedLock lock(table);
    std::set<std::string> keys;
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        Check(row != nullptr);
        Check(keys.insert(key(*row)).second);
    }
}

/// The fund account readers, each twice over the same tables.
void CheckFundReplies(const std::string& body)
{
    DataTable holdings;
    DataTable orders;
    DataTable history;
    DataTable banks;
    DataTable accounts;
    FundAccountData::DeclarePortfolioTable(holdings);
    FundAccountData::DeclareOrderTable(orders);
    FundAccountData::DeclareOrderTable(history);
    FundAccountData::DeclareBankSaldoTable(banks);
    FundAccountData::DeclareRedeemAccountTable(accounts);
    for (int round = 0; round < 2; ++round)
    {
        CheckRead(FundAccountData::ReadPortfolio(200, body, holdings));
        CheckRead(FundAccountData::ReadOrderList(200, body, orders));
        CheckRead(FundAccountData::ReadHistory(200, body, history));
        CheckRead(FundAccountData::ReadBankSaldo(200, body, banks));
        CheckRead(FundAccountData::ReadRedeemAccounts(200, body, accounts));
    }
    CheckKeys(holdings,
              [&holdings](const DataRow& row)
              {
                  Check(FundNumber(row, "custody") > 0);
                  Check(FundNumber(row, "gain") == FundNumber(row, "unrealized"));
                  const ColumnSchema& schema = holdings.GetSchema();
                  Check(IsFundColour(row.GetTextColour(schema.GetIndex("gain"))));
                  Check(row.GetTextColour(schema.GetIndex("gain")) ==
                        row.GetTextColour(schema.GetIndex("gainpct")));
                  int id = 0;
                  row.GetIntByKey("fundId", id);
                  return std::to_string(id);
              });
    for (DataTable* table : {&orders, &history})
        CheckKeys(*table,
                  [table](const DataRow& row)
                  {
                      const std::string type = FundText(row, "trxType");
                      Check(type.empty() || type == "Subscription" || type == "Redemption");
                      Check(IsFundColour(row.GetTextColour(table->GetSchema().GetIndex("status"))));
                      const std::string id = FundText(row, "trxId");
                      Check(!id.empty());
                      return id;
                  });
    CheckKeys(banks,
              [](const DataRow& row)
              {
                  Check(FundText(row, "AccountType") == "I" && FundText(row, "AccountStatus") == "A");
                  const std::string number = FundText(row, "AccountNo");
                  Check(!number.empty());
                  return number;
              });
    CheckKeys(accounts,
              [](const DataRow& row)
              {
                  const std::string number = FundText(row, "accountNo");
                  Check(!number.empty());
                  return number;
              });
}

/// The fund order, investor-account and risk-question readers.
void CheckFundOrderReplies(const std::string& body)
{
    for (const FundOrderReplies::Order order :
         {FundOrderReplies::Order::Subscribe, FundOrderReplies::Order::Redeem})
    {
        const FundOrderReplies::OrderResult read = FundOrderReplies::ReadOrder(order, 200, body);
        CheckRead(read.reply);
        const bool sent = read.reply.outcome == ProductReply::Outcome::Parsed && !read.reply.error;
        Check(read.reloadOrders == sent && (!sent || read.reply.message.ends_with("Terkirim")));
        Check(read.reply.outcome != ProductReply::Outcome::WrongShape || read.reply.message.empty());
        const FundOrderReplies::OrderResult failed = FundOrderReplies::ReadOrder(order, 503, body);
        Check(failed.reply.error && failed.reloadOrders && !failed.reply.message.starts_with("Order "));
    }
    for (const ProductReply& shown : FundOrderReplies::ReadCreateIfua(200, body))
    {
        CheckRead(shown);
        Check(!shown.message.empty());
    }
    const FundRiskQuestions::Reply risk = FundRiskQuestions::Read(200, body);
    // An empty reply asks nothing and says nothing.
    if (body.empty())
        Check(risk.reply.message.empty() && risk.questions.empty());
    else
        CheckRead(risk.reply);
    for (const FundRiskQuestions::Question& question : risk.questions)
    {
        Check(!question.id.empty() && !question.text.empty() && !question.options.empty());
        for (const std::string& option : question.options)
            Check(FundRiskQuestions::IsAnswer(option));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    DataTable products;
    DataTable orders;
    BondTables::DeclareProductTable(products);
    BondTables::DeclareOrderTable(orders);
    // Twice, so repeated ids and rows rewritten in place are explored too.
    for (int round = 0; round < 2; ++round)
    {
        CheckRead(BondTables::ReadProductList(200, body, products));
        CheckRead(BondTables::ReadOrderList(200, body, products, orders, std::locale::classic()));
    }
    CheckKeys(products,
              [](const DataRow& row)
              {
                  int id = 0;
                  row.GetIntByKey("product_id", id);
                  Check(id > 0);
                  return std::to_string(id);
              });
    CheckKeys(orders,
              [](const DataRow& row)
              {
                  std::string id;
                  row.GetStringByKey("order_id", id);
                  Check(!id.empty());
                  return id;
              });

    std::int64_t balance = 0;
    CheckRead(BondTables::ReadWdInfo(200, body, balance));
    BondTables::CustomerInfo customer;
    CheckRead(BondTables::ReadCustInfo(200, body, customer));
    std::string orderId;
    const ProductReply submit = BondTables::ReadSubmitOrder(200, body, orderId);
    CheckRead(submit);
    Check(!body.empty() || submit.error);
    Check(orderId.empty() || submit.message == "OrderID Anda " + orderId);
    const ProductReply cancel = BondTables::ReadCancelOrder(200, body);
    Check(!cancel.message.empty() && cancel.error == !body.empty());

    DataTable funds;
    FundProductList::DeclareTable(funds);
    for (int round = 0; round < 2; ++round)
    {
        const FundProductListResult list = FundProductList::Read(200, body, funds);
        CheckRead(list.reply);
        for (const FundLogoDownload& logo : list.logos)
        {
            const std::string folder = std::string(FundProductList::LogoFolder) + "/";
            Check(logo.file.starts_with(folder) && IsCacheFileName(logo.file.substr(folder.size())));
        }
    }
    CheckKeys(funds,
              [](const DataRow& row)
              {
                  int id = 0;
                  row.GetIntByKey("id", id);
                  Check(id > 0);
                  return std::to_string(id);
              });
    CheckFundReplies(body);
    CheckFundOrderReplies(body);
    return 0;
}

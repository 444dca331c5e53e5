#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/datetime.h>

class DataTable;

/// The portfolio panel's "Fund Activity" lists, headless: the three kinds,
/// their request bodies, their replies, their table and the years the
/// pickers offer.

/// The three lists, in the order the panel sends them.
enum class FundKind
{
    Deposit = 0,
    Withdrawal,
    Dividend,
};

inline constexpr std::array<FundKind, 3> kFundKinds{FundKind::Deposit, FundKind::Withdrawal,
                                                    FundKind::Dividend};

/// The "transactionType" the broker knows the kind by ("Dividen" is its spelling).
const char* FundTransactionType(FundKind kind);
/// The sub-page's title: "Deposit", "Withdrawal", "Dividend".
const char* FundPageTitle(FundKind kind);

/// Columns of a fund table, keyed on the running number.
namespace FundColumn
{
enum : int
{
    Id = 0,
    Date,
    Description,
    Amount,
};
} // namespace FundColumn

/// One movement of a reply.
struct FundActivity
{
    /// Invalid when the date text does not read as "%Y-%m-%d".
    wxDateTime date;
    std::string description;
    double amount = 0;
};

/// {"customerNo":N,"transactionDateFrom":"YYYY-01-01","transactionDateTo":
/// "YYYY-12-31","transactionType":...}, compact; N is the number the account
/// begins with ("0011D0001" gives 11), 0 when it begins with none.
std::string FundHistoryBody(const std::string& account, const std::string& year, FundKind kind);

/// The movements of a reply: one object whose "message" is exactly "OK" and
/// whose "result" is an array. "TransDate" is read up to its first "T"; an
/// element without a date text or a description is left out; an "Amount"
/// that is missing or no number is 0. Any other reply gives none; `read`,
/// when given, tells whether the reply was a JSON object at all (a gateway's
/// page is not, and is no list of movements).
std::vector<FundActivity> ReadFundHistory(const std::string& reply, bool* read = nullptr);

/// Declares the four columns "id", "TransDate" (a day), "TransDesc", "Amount", keyed on "id".
void DeclareFundHistoryTable(DataTable& table);
/// Replaces the table's rows with the movements, numbered 1, 2, ... in order.
void FillFundHistoryTable(DataTable& table, const std::vector<FundActivity>& activity);

/// The years a picker offers on `today` (local time), as "%d": 2025 up to
/// and including this year; none before 2025.
std::vector<std::string> FundYears(const wxDateTime& today);

/*
 * Keeps the user's trading accounts in one table and answers questions about their type, contact
 * details and PIN state from its rows. ReadAccountList merges a server reply into the table, and
 * the store-PIN replies then mark single rows as verified or not. The current account, its display
 * name and listener, the PIN checks under way and the failure texts live outside the table. The
 * table's own lock guards the rows and m_Lock guards the rest; no method here holds both at once,
 * so the two cannot deadlock against each other.
 */
#include "engine/accounts/Accounts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include <rapidjson/document.h>

#include "engine/reference/ReferenceColumns.h"
#include "transport/ReplyLines.h"

namespace
{
/// The account's row: the first account for an empty id. Under the table's lock.
template <typename Table>
auto AccountRow(Table& accounts, const std::string& account)
{
    // Being a template, it gives a const row for a const table and a writable one otherwise.
    // Callers must test the result for null before using it.
    return account.empty() ? accounts.GetRow(0) : accounts.FindRow(account);
}

/// The account's ACCOUNT_TYPE; empty when the table does not list it.
std::string AccountTypeOf(const DataTable& accounts, const std::string& account)
{
    // The text is copied out while the lock is held, because the row pointer may not be used once
    // it is released.
    DataTable::ScopedLock lock(accounts);
    std::string type;
    if (const DataRow* row = accounts.FindRow(account))
        row->GetString(AccountColumn::Type, type);
    return type;
}

/// The `wanted` cell of the first row whose `key` cell is `value`
/// (case-sensitive), as the account table is read in order; nothing when no
/// row has it.
std::optional<std::string> FirstCellWhere(const DataTable& accounts, int key, const std::string& value,
                                          int wanted)
{
    DataTable::ScopedLock lock(accounts);
    // Walks the rows in table order, so when several match, the lowest index wins. EtfAccountFor
    // relies on this to pick the first ETF account.
    for (int i = 0; i < accounts.GetRowCount(); ++i)
    {
        const DataRow* row = accounts.GetRow(i);
        std::string cell;
        row->GetString(key, cell);
        if (cell != value)
            continue;
        row->GetString(wanted, cell);
        return cell;
    }
    // Kept apart from an empty cell, so that callers can tell an unlisted account from one without
    // a type.
    return std::nullopt;
}

/// The type of the first row whose id is `account`; nothing when no row has it.
std::optional<std::string> FirstAccountType(const DataTable& accounts, const std::string& account)
{
    return FirstCellWhere(accounts, AccountColumn::Id, account, AccountColumn::Type);
}

/// The ACCOUNT_TYPE of an ETF account.
constexpr const char* EtfAccountType = "E";
} // namespace

// The columns must be added in the order of the AccountColumn positions, by which the other
// methods read and write. Column 0, the id, is the key that FindRow searches.
Accounts::Accounts()
{
    m_AccountTable.AddColumn(ColumnType::Text, "ID", "Id", false, 60);
    m_AccountTable.AddColumn(ColumnType::Text, "ACCOUNT_TYPE", "Type", false, 30);
    m_AccountTable.AddColumn(ColumnType::Text, "DISPLAY", "Display", false, 60);
    m_AccountTable.AddColumn(ColumnType::Int, "PINVALID", "Pin Valid", false, 35);
    m_AccountTable.AddColumn(ColumnType::Text, "EMAIL", "E-mail", false, 60);
    m_AccountTable.SetKeyColumn(0);
}

// Merges rather than replaces: an account missing from the reply keeps its row. Each line takes
// the lock for itself, so accounts read before a line that is not JSON stay although the result is
// -1.
int Accounts::ReadAccountList(const std::string& reply)
{
    // The four texts of an account line. An element that is not a string
    // keeps what the previous account line had at its position.
    std::array<std::string, 4> fields;
    ReplyLines lines(reply);
    std::string_view line;
    while (lines.Next(line))
    {
        rapidjson::Document json;
        // The iterative parser does not recurse, so a deeply nested line cannot exhaust the stack.
        // The length is passed because a view need not end in a zero.
        json.Parse<rapidjson::kParseIterativeFlag>(line.data(), line.size());
        if (json.HasParseError())
            return -1;
        // JSON of another shape is skipped without ending the reading; elements past the fourth
        // are ignored.
        if (!json.IsArray() || json.Size() < 4)
            continue;
        for (rapidjson::SizeType i = 0; i < 4; ++i)
            if (json[i].IsString())
                fields[i].assign(json[i].GetString(), json[i].GetStringLength());

        // The names refer to the elements of fields in the reply's order. This is not the column
        // order: the e-mail is element 3 but goes to column 4, behind PINVALID.
        const auto& [id, type, display, email] = fields;
        DataTable::ScopedLock lock(m_AccountTable);
        DataRow* row = m_AccountTable.FindRow(id);
        if (!row)
        {
            row = m_AccountTable.BeginRow();
            row->SetString(AccountColumn::Id, id);
        }
        row->SetString(AccountColumn::Type, type);
        row->SetString(AccountColumn::Display, display);
        // Applies to known accounts too, so every reload of the list takes back their PIN
        // verification.
        row->SetInt(AccountColumn::PinValid, 0);
        row->SetString(AccountColumn::Email, email);
        // Inserts a new row (none for an empty id); an existing one was changed in place.
        m_AccountTable.CommitRow();
    }
    return 1;
}

// Gives 0, not verified, when no row is found; an empty id asks about the first account.
int Accounts::GetPinValid(const std::string& account) const
{
    DataTable::ScopedLock lock(m_AccountTable);
    int value = 0;
    if (const DataRow* row = AccountRow(m_AccountTable, account))
        row->GetInt(AccountColumn::PinValid, value);
    return value;
}

// Does nothing for an account without a row. An empty id marks the first account, matching
// GetPinValid.
void Accounts::SetPinValid(const std::string& account, int value)
{
    DataTable::ScopedLock lock(m_AccountTable);
    if (DataRow* row = AccountRow(m_AccountTable, account))
        row->SetInt(AccountColumn::PinValid, value);
}

// All rows change in one hold of the lock, so no reader finds some accounts cleared and others
// still verified.
void Accounts::ClearPinValid()
{
    DataTable::ScopedLock lock(m_AccountTable);
    for (int i = 0; i < m_AccountTable.GetRowCount(); ++i)
        m_AccountTable.GetRow(i)->SetInt(AccountColumn::PinValid, 0);
}

// Searches the raw text, without parsing JSON and minding case: {"ok":true} gives 1, {"ok":false}
// gives 0 and "TRUE" gives -1.
int Accounts::StorePinVerdict(const std::string& reply)
{
    // "true" is looked for first: a reply that holds both verifies.
    if (reply.find("true") != std::string::npos)
        return 1;
    if (reply.find("false") != std::string::npos)
        return 0;
    return -1;
}

// The result tells whether a verdict was found, not whether the PIN was right: a "false" reply
// stores 0 and still returns 1. Without a verdict the account's mark stays as it was, and the
// whole reply becomes the status text.
int Accounts::ReadStorePinReply(const std::string& account, const std::string& reply)
{
    const int verdict = StorePinVerdict(reply);
    if (verdict < 0)
    {
        SetPinStatusText(reply);
        return -1;
    }
    SetPinValid(account, verdict);
    return 1;
}

std::string Accounts::GetPinStatusText() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_PinStatusText;
}

void Accounts::SetPinStatusText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_PinStatusText = text;
}

// An unlisted account has an empty type here and so gets false.
bool Accounts::IsSyariahAccount(const std::string& account) const
{
    const std::string type = AccountTypeOf(m_AccountTable, account);
    return type == "S" || type == "K";
}

bool Accounts::IsOneDayAccount(const std::string& account) const
{
    const std::optional<std::string> type = FirstAccountType(m_AccountTable, account);
    return type && *type == "O";
}

bool Accounts::IsIpoAccount(const std::string& account) const
{
    // Margin and syariah accounts may not order offerings; an account the
    // table does not list is left for the server to judge.
    const std::optional<std::string> type = FirstAccountType(m_AccountTable, account);
    return !type || (*type != "M" && *type != "S");
}

bool Accounts::IsEtfAccount(const std::string& account) const
{
    const std::optional<std::string> type = FirstAccountType(m_AccountTable, account);
    return type && *type == EtfAccountType;
}

// The account itself when it is an ETF account, otherwise the first ETF account in the table, or
// an empty text when there is none. The two lookups lock separately, so the table may change
// between them.
std::string Accounts::EtfAccountFor(const std::string& account) const
{
    if (!account.empty() && IsEtfAccount(account))
        return account;
    return FirstCellWhere(m_AccountTable, AccountColumn::Type, EtfAccountType, AccountColumn::Id)
        .value_or("");
}

// Looks the display name up first, under the table's lock alone, then changes the current account
// under m_Lock. An unlisted account still becomes the current one, but the display name stays that
// of the account before it.
void Accounts::SetCurrentAccount(const std::string& account)
{
    std::string display;
    bool listed = false;
    {
        DataTable::ScopedLock lock(m_AccountTable);
        if (const DataRow* row = m_AccountTable.FindRow(account))
        {
            row->GetString(AccountColumn::Display, display);
            listed = true;
        }
    }
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_CurrentAccount = account;
        if (listed)
            m_CurrentAccountDisplay = display;
        listener = m_CurrentAccountListener;
    }
    // Called from a copy after both locks are released: a listener that asks for GetCurrentAccount
    // would otherwise lock m_Lock a second time on the same thread, which std::mutex does not
    // allow.
    if (listener)
        listener();
}

// Counts checks per account, as several may overlap: two starts give 2, one end leaves 1 and the
// account still counts as out, the second end gives 0. An end without a start stays at 0.
void Accounts::NotePinCheck(const std::string& account, bool out)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    int& count = m_PinChecksOut[account];
    count = out ? count + 1 : std::max(0, count - 1);
    // IsPinCheckOut only asks whether an entry exists, so an entry at 0 must go. The reference
    // count is invalid after the erase.
    if (count == 0)
        m_PinChecksOut.erase(account);
}

bool Accounts::IsPinCheckOut(const std::string& account) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_PinChecksOut.contains(account);
}

// LoadAccountList passes an empty text after a good load, which removes the earlier reason.
void Accounts::SetListFailure(std::string failure)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ListFailure = std::move(failure);
}

std::string Accounts::GetListFailure() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ListFailure;
}

// Replaces the earlier listener and does not call the new one; it first runs at the next
// SetCurrentAccount, on that caller's thread.
void Accounts::SetCurrentAccountListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_CurrentAccountListener = std::move(listener);
}

std::string Accounts::GetCurrentAccount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_CurrentAccount;
}

// The saved account counts only while the table lists it. The inner block releases the table's
// lock before GetCurrentAccount takes m_Lock.
std::string Accounts::RestoredAccount(const std::string& saved) const
{
    if (!saved.empty())
    {
        DataTable::ScopedLock lock(m_AccountTable);
        if (m_AccountTable.FindRow(saved) != nullptr)
            return saved;
    }
    return GetCurrentAccount();
}

// No value means that the account is not listed; a listed one without a name or e-mail gives a
// Contact with empty texts.
std::optional<Accounts::Contact> Accounts::FindContact(const std::string& account) const
{
    DataTable::ScopedLock lock(m_AccountTable);
    const DataRow* row = m_AccountTable.FindRow(account);
    if (row == nullptr)
        return std::nullopt;
    Contact contact;
    row->GetString(AccountColumn::Display, contact.display);
    row->GetString(AccountColumn::Email, contact.email);
    return contact;
}

// The current account, or the first in the table while none is set. In the second case account is
// empty, which makes AccountRow take row 0; without any row the result stays empty.
std::string Accounts::ActingAccount() const
{
    std::string account = GetCurrentAccount();
    if (!account.empty())
        return account;
    DataTable::ScopedLock lock(m_AccountTable);
    if (const DataRow* row = AccountRow(m_AccountTable, account))
        row->GetString(AccountColumn::Id, account);
    return account;
}

std::string Accounts::GetCurrentAccountDisplay() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_CurrentAccountDisplay;
}

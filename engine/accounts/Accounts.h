#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "tables/DataTable.h"

/// The user's trading accounts: the account table (one row per account with
/// its type, display text, trading-PIN flag and e-mail), the current account
/// and the syariah flag the stream's handlers read.
///
/// Any thread: the table guards itself, the current account sits behind the
/// concern's lock, the flags are atomic. Columns: AccountColumn
/// (engine/reference/ReferenceColumns.h).
class Accounts
{
public:
    /// Declares the account table's five columns, keyed on ID.
    Accounts();

    DataTable& GetAccountTable() { return m_AccountTable; }
    const DataTable& GetAccountTable() const { return m_AccountTable; }

    /// Reads an account-list reply, one JSON value per line: an array of at
    /// least four elements (id, type, display text, e-mail) finds or adds
    /// the account's row, overwrites the three texts and clears its PIN flag;
    /// other lines are skipped. 1 at the end of the reply, -1 at the first
    /// line that is not JSON (earlier lines stay). Rows of accounts no longer
    /// listed stay.
    int ReadAccountList(const std::string& reply);
    /// Why the last load of the account list brought none (FetchFailure's
    /// words), "" after a list or before any load. Any thread.
    void SetListFailure(std::string failure);
    std::string GetListFailure() const;

    /// PINVALID of the account (empty: the first account); 0 when there is no such account.
    int GetPinValid(const std::string& account) const;
    /// Sets PINVALID of the account (empty: the first account); nothing when there is none.
    void SetPinValid(const std::string& account, int value);
    /// PINVALID := 0 for every account (PIN logout, lost or expired session).
    void ClearPinValid();
    /// Applies a storePin reply the server answered with status 200: one
    /// containing "true" sets the account's PINVALID to 1 (also when it holds
    /// "false" as well), else one containing "false" sets it to 0; both give
    /// 1. Any other reply leaves the flags alone, becomes the PIN status text
    /// and gives -1. An account the table does not list changes no row.
    int ReadStorePinReply(const std::string& account, const std::string& reply);
    /// What a storePin reply of status 200 says, without storing it: 1 the
    /// PIN is right ("true" anywhere), 0 it is wrong ("false" without
    /// "true"), -1 it decides nothing.
    static int StorePinVerdict(const std::string& reply);
    /// The last storePin answer that decided nothing (a server message, or
    /// why the request failed): what callers show after a result of -1.
    std::string GetPinStatusText() const;
    void SetPinStatusText(const std::string& text);
    /// True when the account's ACCOUNT_TYPE is exactly "S" or "K".
    bool IsSyariahAccount(const std::string& account) const;
    /// True when the account table holds the id and its ACCOUNT_TYPE is exactly "O".
    bool IsOneDayAccount(const std::string& account) const;
    /// Whether the account may order e-IPO offerings: the first row with the
    /// id (case-sensitive) decides, and only ACCOUNT_TYPE exactly "M" or "S"
    /// refuses; an account that is not listed may.
    bool IsIpoAccount(const std::string& account) const;
    /// True when the account table holds the id and its ACCOUNT_TYPE is
    /// exactly "E": an account that places ETF creation and redemption orders.
    bool IsEtfAccount(const std::string& account) const;
    /// The ETF account an ETF window acts on: `account` when it is one, else
    /// the first ETF account of the table; "" when the user has none.
    std::string EtfAccountFor(const std::string& account) const;

    /// Makes the account current; its display text follows when the account
    /// table lists it. The listener is told after it, on this thread.
    void SetCurrentAccount(const std::string& account);
    /// A window's PIN check of `account` went out to the server (`out`) or
    /// ended; counted, as several may be out. While one is, another window
    /// waits for its answer instead of asking for the same PIN again. Any thread.
    void NotePinCheck(const std::string& account, bool out);
    /// A PIN check of `account` is out now.
    bool IsPinCheckOut(const std::string& account) const;
    /// Called after every SetCurrentAccount, on the thread that made it (the
    /// GUI thread in the program), outside every lock; an empty one stops the calls.
    void SetCurrentAccountListener(std::function<void()> listener);
    std::string GetCurrentAccount() const;
    /// The account a command acts on when none is named: the current one,
    /// else the table's first ("" without accounts). Takes the current
    /// account's lock, then the table's, never both.
    std::string ActingAccount() const;
    /// A saved account as a window restores it: `saved` when it is a key of
    /// the account table, else the current account ("" saved included). Any
    /// thread; takes the table's lock, then the current account's, never both.
    std::string RestoredAccount(const std::string& saved) const;
    std::string GetCurrentAccountDisplay() const;

    /// What the account table shows of an account to the user.
    struct Contact
    {
        std::string display;
        std::string email;
    };
    /// The display text and e-mail of `account`; nothing when the table lacks it. Any thread.
    std::optional<Contact> FindContact(const std::string& account) const;

    /// 1 when the consolidation request answered "true".
    int GetIsConsolidated() const { return m_IsConsolidated.load(); }
    void SetIsConsolidated(int value) { m_IsConsolidated.store(value); }

    /// Set while the logged-in account is a syariah account: the stream's
    /// quotes and running trade then strike through (and may leave out) the
    /// stocks that are not sharia-compliant.
    bool GetSyariahAccountFlag() const { return m_SyariahAccountFlag.load(); }
    void SetSyariahAccountFlag(bool on) { m_SyariahAccountFlag.store(on); }

private:
    DataTable m_AccountTable;
    mutable std::mutex m_Lock;
    std::string m_CurrentAccount;
    std::string m_CurrentAccountDisplay;
    std::function<void()> m_CurrentAccountListener;
    std::string m_ListFailure;
    std::map<std::string, int> m_PinChecksOut;
    std::string m_PinStatusText;
    std::atomic<int> m_IsConsolidated{0};
    std::atomic<bool> m_SyariahAccountFlag{false};
};

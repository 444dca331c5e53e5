#pragma once

#include <string>

class DataTable;

/// The account a session starts with, and what the user's accounts are.
struct StartAccount
{
    /// Empty when the account table has no rows.
    std::string m_Account;
    /// The start account is a syariah account ("S" or "K").
    bool m_IsSyariah = false;
    /// A margin account ("M") came before the start account (or is it).
    bool m_IsMargin = false;
};

/// Walks the account table from its first row: the first syariah account
/// ends the walk and is the start account; without one the last account is.
/// A margin account met on the way sets m_IsMargin. Types are compared as
/// whole texts ("SK" is no syariah account). Takes the table's lock.
StartAccount ChooseStartAccount(const DataTable& accounts);

#pragma once

#include <atomic>

class Accounts;
class Servers;
class Session;

/// "brokerAccountId" with the session's cookie lines, read into the account
/// table (Accounts::ReadAccountList). -1 when the transfer failed or its
/// status was not 200 (nothing changes). Blocks for the transfer: a start-up
/// worker calls it, never a window's handler. `stop`, when given, ends the
/// transfer once set (nothing changes then either). Why a load brought no
/// list (FetchFailure's words, "" after a list) goes to the accounts'
/// GetListFailure.
int LoadAccountList(const Servers& servers, const Session& session, Accounts& accounts,
                    const std::atomic<bool>* stop = nullptr);

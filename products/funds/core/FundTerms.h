#pragma once

#include <string>
#include <vector>

/// The transaction terms the fund subscription and redemption dialogs show
/// above their agreement box: the heading "Ketentuan Transaksi Reksa Dana",
/// then eight numbered clauses, each one line indented by four blanks
/// ("    1. ..." to "    8. ..."), naming the broker that ships the program
/// (BrokerContact::FullName). UTF-8, one line per element. Any thread.
std::vector<std::string> FundTermsLines();

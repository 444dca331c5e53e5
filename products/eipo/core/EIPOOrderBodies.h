#pragma once

#include <optional>
#include <string>

/// The bodies of the e-IPO order actions: compact JSON objects with their
/// keys in the order the service reads them, written by RapidJSON so that
/// any text is escaped. Amounts and volumes from a double go out truncated
/// toward zero into an int (EIPOOrderRules::TruncatedInt). Pure; any thread.
namespace EIPOOrderBodies
{
/// A new order's answers; `bookPrice` only for book building.
struct NewOrder
{
    std::string account;
    std::string stockCode;
    std::optional<double> bookPrice;
    double lot = 0;
    bool isAffiliated = false;
    bool isEmployee = false;
    bool isBeneficiary = false;
    bool hasReadProspectus = false;
    bool agreedTnc = false;
    std::string userId;
    std::string userIp;
};
/// "custid", "stockid"[, "bookprice"], "lot", the five declarations,
/// "userid", "userip" and "isBookMoney":false.
std::string NewOrderBody(const NewOrder& order);
/// "custid", "orderref", "newlot"[, "newprice"] (book building).
std::string AmendBody(const std::string& custId, const std::string& orderRef, double newLot,
                      std::optional<double> newPrice);
/// "orderref", "custid": the cancel's and the TC request's body.
std::string OrderRefBody(const std::string& orderRef, const std::string& custId);
} // namespace EIPOOrderBodies

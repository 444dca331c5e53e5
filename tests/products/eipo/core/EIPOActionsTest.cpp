// The e-IPO order actions without a window: which click means what, the
// dialogs' status text and the bodies the actions send.
#include <string>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "products/eipo/core/EIPOActions.h"
#include "products/eipo/core/EIPOOrderBodies.h"

namespace eipo_actions_test
{
using EIPOActions::Action;

// Calls the two list functions directly, so no table or window is needed. The order list decides
// from label, status, stage and account; the IPO list takes no status.
TEST(EIPOActionsTest, ClicksRouteByLabelStatusStageAndAccount)
{
    struct Case
    {
        const char* label;
        const char* status;
        int stage;
        bool ipoAccount;
        Action action;
    };
    // Label and status must match exactly, including case and trailing blanks. The account is
    // judged before the stage: Amend on an Open order at stage 2 gives NotAuthorised without an
    // IPO account and Closed with one. A label without an action, such as Status, gives None even
    // without the account. Cancel does not look at the stage here, as stages 0 and 2 both give
    // Cancel.
    const Case orderCases[] = {
        {"Amend", "Open", 0, true, Action::AmendBookBuilding},
        {"Amend", "Open", 1, true, Action::AmendOffering},
        {"Amend", "Open", 2, true, Action::Closed},
        {"Amend", "Open", 3, true, Action::None},
        {"Amend", "Open", -1, true, Action::None},
        {"Amend", "Open", 0, false, Action::NotAuthorised},
        {"Amend", "Open", 2, false, Action::NotAuthorised},
        {"Amend", "open", 0, true, Action::None},
        {"Amend", "Open ", 0, true, Action::None},
        {"Amend", "Allocated", 0, true, Action::None},
        {"amend", "Open", 0, true, Action::None},
        {"Cancel", "Open", 0, true, Action::Cancel},
        {"Cancel", "Open", 2, true, Action::Cancel},
        {"Cancel", "Open", 0, false, Action::NotAuthorised},
        {"Cancel", "open", 0, true, Action::None},
        {"Cancel", "Allocated", 0, true, Action::None},
        {"TC", "Allocated", 0, true, Action::TC},
        {"TC", "Allocated", 0, false, Action::NotAuthorised},
        {"TC", "Open", 0, true, Action::None},
        {"Ticker", "Open", 0, true, Action::None},
        {"Status", "Allocated", 0, false, Action::None},
    };
    for (const Case& c : orderCases)
        EXPECT_EQ(EIPOActions::OrderListAction(c.label, c.status, c.stage, c.ipoAccount), c.action)
            << c.label << " / \"" << c.status << "\" / " << c.stage << " / " << c.ipoAccount;

    // The empty status only fills the shared struct and is not passed on. Here the stage is judged
    // before the account, the reverse of the order list: Order at stage 2 without an IPO account
    // gives None, not NotAuthorised. A label other than the exact text Order opens the
    // information, so the lower-case order does too.
    const Case ipoCases[] = {
        {"Order", "", 0, true, Action::BookBuilding},   {"Order", "", 1, true, Action::Offering},
        {"Order", "", 2, true, Action::None},           {"Order", "", 3, true, Action::None},
        {"Order", "", -1, true, Action::None},          {"Order", "", 0, false, Action::NotAuthorised},
        {"Order", "", 1, false, Action::NotAuthorised}, {"Order", "", 2, false, Action::None},
        {"Ticker", "", 0, false, Action::Info},         {"Name", "", 2, true, Action::Info},
        {"order", "", 0, true, Action::Info},
    };
    for (const Case& c : ipoCases)
        EXPECT_EQ(EIPOActions::IpoListAction(c.label, c.stage, c.ipoAccount), c.action)
            << c.label << " / " << c.stage << " / " << c.ipoAccount;
}

// The line break and the arrow stay in the text whatever is missing; an invalid date or an empty
// description just leaves its place blank.
TEST(EIPOActionsTest, StatusTextJoinsTheDescriptionAndThePeriod)
{
    const wxDateTime start(1, wxDateTime::Mar, 2024);
    const wxDateTime end(5, wxDateTime::Mar, 2024);
    EXPECT_EQ(EIPOActions::StatusText("Book Building", start, end),
              "Book Building\r\n2024-03-01 -> 2024-03-05");
    EXPECT_EQ(EIPOActions::StatusText("Offering", wxDateTime(), wxDateTime()), "Offering\r\n -> ");
    EXPECT_EQ(EIPOActions::StatusText("", start, wxDateTime()), "\r\n2024-03-01 -> ");
}

// The bodies are compared as whole strings, so a change in key order, spacing or number format
// fails here even when the JSON means the same.
TEST(EIPOActionsTest, BodiesHoldTheirKeysInOrderWithTruncatedNumbers)
{
    EIPOOrderBodies::NewOrder order;
    // The quote inside the account shows that values are escaped: AB"01 has to arrive as AB\"01,
    // or the string would end early and break the body.
    order.account = "AB\"01";
    order.stockCode = "IPOA";
    order.bookPrice = 1234.9;
    order.lot = 10.7;
    order.isAffiliated = true;
    order.isEmployee = false;
    order.isBeneficiary = true;
    order.hasReadProspectus = true;
    order.agreedTnc = true;
    order.userId = "demo01";
    order.userIp = "10.0.0.2";
    EXPECT_EQ(EIPOOrderBodies::NewOrderBody(order),
              R"({"custid":"AB\"01","stockid":"IPOA","bookprice":1234,"lot":10,"is_affiliated_party":true,)"
              R"("is_employee":false,"is_beneficiary":true,"is_readprospectus":true,"is_agreetnc":true,)"
              R"("userid":"demo01","userip":"10.0.0.2","isBookMoney":false})");
    // An order without a book price leaves the bookprice key out altogether instead of sending 0
    // or null; the other keys keep their places.
    order.bookPrice.reset();
    EXPECT_EQ(EIPOOrderBodies::NewOrderBody(order),
              R"({"custid":"AB\"01","stockid":"IPOA","lot":10,"is_affiliated_party":true,)"
              R"("is_employee":false,"is_beneficiary":true,"is_readprospectus":true,"is_agreetnc":true,)"
              R"("userid":"demo01","userip":"10.0.0.2","isBookMoney":false})");

    // The lot comes before the price in the arguments. Both are cut, not rounded: 10.7 becomes 10
    // and 1234.9 becomes 1234.
    EXPECT_EQ(EIPOOrderBodies::AmendBody("AB01", "E1", 10.7, 1234.9),
              R"({"custid":"AB01","orderref":"E1","newlot":10,"newprice":1234})");
    EXPECT_EQ(EIPOOrderBodies::AmendBody("AB01", "E1", 25, std::nullopt),
              R"({"custid":"AB01","orderref":"E1","newlot":25})");
    EXPECT_EQ(EIPOOrderBodies::OrderRefBody("E1", "AB\"01"), R"({"orderref":"E1","custid":"AB\"01"})");
}
} // namespace eipo_actions_test

// What the benchmarks of the order list share: its host in a program that
// fetches nothing, and a "viewOrder" reply of many orders.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <wx/dialog.h>

#include "orders/OrderListHost.h"

/// The order list's host in a program that fetches nothing.
class NoOrderListHost : public OrderListHost
{
public:
    explicit NoOrderListHost(RequestJoiner& joiner) : m_Joiner(joiner) {}
    void RefreshOrderList(const std::string&) override {}
    void RefreshTradeList(const std::string&) override {}
    std::string CommandOfKey(const wxKeyEvent&) const override { return {}; }
    void TrackOrder(const std::string&) override {}
    std::unique_ptr<wxDialog> AskAmend(wxWindow&, const AmendOrder&,
                                       std::function<void(const AmendedValues&)>) override
    {
        return nullptr;
    }
    RequestJoiner& GetRequestJoiner() override { return m_Joiner; }

private:
    RequestJoiner& m_Joiner;
};

/// A viewOrder reply of `orders` orders of every status, side and validity.
inline std::string OrderListReply(int orders)
{
    static const char* const kStocks[] = {"BBCA", "BBRI", "TLKM", "ASII", "BMRI", "UNVR", "ICBP"};
    std::string reply;
    for (int i = 0; i < orders; ++i)
        reply += fmt::format(
            R"({{"id":"{}","data":["09:{:02d}:{:02d}","80{:08d}","{}","{}",{},{},{},{},"RG",{},)"
            R"("demo01",{},"Limit"," ","1:{}"," "]}})"
            "\n",
            210000 + i, i / 60 % 60, i % 60, i, kStocks[i % 7], i % 4, 1000 + 5 * (i % 300), 1 + i % 50,
            i % 3 == 0 ? 0 : 1 + i % 50, i % 3 == 0 ? 1 + i % 50 : 0, i % 6, i % 4, i % 5);
    return reply;
}

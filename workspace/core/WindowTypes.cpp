#include "workspace/core/WindowTypes.h"

std::string WindowTypeName(int type)
{
    switch (type)
    {
    case WindowType::TopContainer:
    case WindowType::Floating:
        return {};
    case 1:
        return "Running Trade";
    case 2:
        return "Complete Book";
    case 3:
        return "Order Book";
    case 4:
        return "Trade Book";
    case 5:
        return "Stock Quotes";
    case 6:
        return "Transaction Details";
    case 7:
        return "Broker Quotes";
    case 8:
        return "Index Quotes";
    case 9:
        return "Broker Activities";
    case 10:
        return "Stock Summary";
    case 11:
        return "Broker Details";
    case 12:
        return "Advertisement";
    case 13:
        return "Price History";
    case 14:
        return "Order Queue";
    case 15:
        return "Order Tracking";
    case 16:
        return "Regional";
    case 17:
        return "Currencies";
    case 18:
        return "Order List";
    case 19:
        return "Trade List";
    case 20:
        return "Portf";
    case 21:
        return "Cond. Order";
    case 22:
        return "News";
    case 23:
        return "Corp Action";
    case 25:
        return "Company Profile";
    case 27:
        return "Personal Quotes";
    case 28:
        return "Trade History";
    case 29:
        return "Research";
    case 30:
        return "Combined Portf";
    case 31:
        return "Fin. Report";
    case 32:
        return "QChart";
    case 33:
        return "AccDist";
    case 35:
        return "Cash Withdraw List";
    case 37:
        return "Profit & Loss";
    case 39:
        return "QChartTV";
    case 40:
        return "E-IPO";
    case 41:
        return "Obligasi";
    case 43:
        return "GTC Order List";
    case 44:
        return "Trailing Order List";
    default:
        return "Base Menu";
    }
}

/*
 * Maps a clicked label and its row's state to one Action, and formats an offering's status text.
 * Both lookups choose the action first and pass it through Ordering, which replaces it for an
 * account that may not order. Labels and statuses compare case-sensitively, and what matches no
 * rule gives None.
 */
#include "products/eipo/core/EIPOActions.h"

#include <wx/datetime.h>

namespace
{
using EIPOActions::Action;

Action Ordering(bool ipoAccount, Action action)
{
    return ipoAccount ? action : Action::NotAuthorised;
}

std::string DateText(const wxDateTime& date)
{
    return date.IsValid() ? date.Format("%Y-%m-%d").utf8_string() : std::string();
}
} // namespace

Action EIPOActions::IpoListAction(const std::string& label, int ipoStage, bool ipoAccount)
{
    if (label != "Order")
        return Action::Info;
    switch (ipoStage)
    {
    case 0:
        return Ordering(ipoAccount, Action::BookBuilding);
    case 1:
        return Ordering(ipoAccount, Action::Offering);
    default:
        // An unknown stage gives None whatever the account, while OrderListAction's Amend answers
        // NotAuthorised for an account without IPO rights.
        return Action::None;
    }
}

Action EIPOActions::OrderListAction(const std::string& label, const std::string& statusDesc, int stage,
                                    bool ipoAccount)
{
    if (label == "Amend" && statusDesc == "Open")
    {
        switch (stage)
        {
        case 0:
            return Ordering(ipoAccount, Action::AmendBookBuilding);
        case 1:
            return Ordering(ipoAccount, Action::AmendOffering);
        case 2:
            return Ordering(ipoAccount, Action::Closed);
        default:
            return ipoAccount ? Action::None : Action::NotAuthorised;
        }
    }
    if (label == "Cancel" && statusDesc == "Open")
        return Ordering(ipoAccount, Action::Cancel);
    if (label == "TC" && statusDesc == "Allocated")
        return Ordering(ipoAccount, Action::TC);
    return Action::None;
}

std::string EIPOActions::StatusText(const std::string& statusDesc, const wxDateTime& start,
                                    const wxDateTime& end)
{
    // The arrow is written even when a date is invalid, so an invalid end leaves nothing after it.
    return statusDesc + "\r\n" + DateText(start) + " -> " + DateText(end);
}

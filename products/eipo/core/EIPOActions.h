#pragma once

#include <string>

class wxDateTime;

/// What a left click on the e-IPO panel's grids means, without a window:
/// the action is the clicked column's label, exact, with the row's stage
/// and status; an action that orders asks the account first. Pure; any thread.
namespace EIPOActions
{
enum class Action
{
    None,
    /// "This Account is not authorized to order IPO".
    NotAuthorised,
    BookBuilding,
    Offering,
    Info,
    AmendBookBuilding,
    AmendOffering,
    /// "Penawaran Saham ini sudah ditutup".
    Closed,
    Cancel,
    TC,
};

/// The IPO list: "Order" orders by IPOSTAGE (0 book building, 1 offering,
/// else nothing); every other column shows the issuer, for any account.
Action IpoListAction(const std::string& label, int ipoStage, bool ipoAccount);
/// The order list: "Amend" (an "Open" order, by STAGE 0, 1 or 2), "Cancel"
/// (an "Open" order), "TC" (an "Allocated" one); the rest nothing.
Action OrderListAction(const std::string& label, const std::string& statusDesc, int stage, bool ipoAccount);

/// The offering's status for the order and issuer dialogs: the status
/// description, "\r\n", start " -> " end, each "%Y-%m-%d" in local time and
/// "" when invalid.
std::string StatusText(const std::string& statusDesc, const wxDateTime& start, const wxDateTime& end);
} // namespace EIPOActions

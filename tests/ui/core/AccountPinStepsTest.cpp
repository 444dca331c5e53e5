// The account PIN gate's decisions, case by case, against a table of PIN
// flags that plays the engine's part.
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/core/AccountPinPolicy.h"
#include "ui/core/AccountPinSteps.h"

namespace account_pin_steps_test
{
using ::testing::ElementsAreArray;
using Reply = AccountPinSteps::Reply;
using Step = AccountPinSteps::Step;

// Renders a step as one line, so a whole path through the gate compares as a list of strings: an
// Act for A with both marks reads "act A current typed". makeCurrent and pinTyped show for Act
// alone; on another kind they would go unnoticed here.
std::string Describe(const Step& step)
{
    switch (step.kind)
    {
    case Step::Kind::Nothing:
        return "nothing";
    case Step::Kind::Show:
        return "show " + step.account;
    case Step::Kind::Act:
        return "act " + step.account + (step.makeCurrent ? " current" : "") + (step.pinTyped ? " typed" : "");
    case Step::Kind::Prompt:
        return "prompt " + step.account;
    case Step::Kind::Message:
        return step.text + " | " + step.caption;
    }
    // Reached only by a value outside the kinds listed; the "?" matches no row, so such a step
    // fails its case.
    return "?";
}

/// How the prompt ends and what the server answers. `reply`: "true" and
/// "false" as the server decides (the flag of the prompt's account follows),
/// "" for no request (YES, Cancel), else undecided with that text; a status
/// but 200 (or 0 for none) fails, with `reply` as the transfer's error.
struct Case
{
    const char* name;
    AccountPinPolicy policy;
    // An account missing here counts as flag 0, so {} means that nothing is verified.
    std::map<std::string, int> flags;
    /// Acted on before (its flag is 1 then), "" for a fresh gate.
    std::string before;
    // First argument of Select. With "" the gate acts on "B" when the first account is verified,
    // and otherwise prompts with no account preset.
    std::string select;
    // Read only when Select asks for the prompt; in rows that act at once it is a filler.
    PinAnswer answer;
    /// The account the prompt shows when it ends.
    std::string shown;
    std::string reply;
    int status;
    // What Select, Accepted (after Ok only) and Ended return, in that order: one entry without a
    // prompt, two or three with one.
    std::vector<std::string> steps;
    // The gate's account after the last step; "" if it never took one.
    std::string remembered;
};

class AccountPinStepsTable : public ::testing::TestWithParam<Case>
{
};

// Plays one row through the gate: an optional earlier selection, then Select, then the prompt's
// end with the server's answer. The test changes the flags as the server would, and the gate
// learns the verdict by asking flagOf again.
TEST_P(AccountPinStepsTable, EndsAsTheCaseSays)
{
    const Case& c = GetParam();
    // A copy, since the parameter is const and shared while the case rewrites flags. flagOf holds
    // it by reference, so changes made after the gate is built still reach it.
    std::map<std::string, int> flags = c.flags;
    const auto flagOf = [&flags](const std::string& account)
    {
        // "" is the first account: the tables here name "A" first.
        const auto found = flags.find(account.empty() ? "A" : account);
        // find rather than operator[], so that asking about an account doesn't add it to the
        // table.
        return found == flags.end() ? 0 : found->second;
    };
    AccountPinSteps steps(c.policy, flagOf);
    // Gives the gate an account to remember by a real selection, then puts the flag back. In
    // YesWithTheAccountFromBeforeUnverified B goes from 0 to 1, is acted on, and returns to 0, so
    // the later YES finds B remembered but unverified.
    if (!c.before.empty())
    {
        const int kept = flagOf(c.before);
        flags[c.before] = 1;
        // Without Act the gate would remember nothing and the rest of the row would test another
        // situation, so the case stops here.
        ASSERT_EQ(steps.Select(c.before, "B").kind, Step::Kind::Act);
        flags[c.before] = kept;
    }

    std::vector<std::string> seen;
    const Step selected = steps.Select(c.select, "B");
    seen.push_back(Describe(selected));
    // Without a prompt the list ends with Select's step, and shown, reply and status stay unused.
    if (selected.kind == Step::Kind::Prompt)
    {
        // Accepted comes before Ended, as the prompt closes before the reply arrives. It gets the
        // account shown at the end, which may differ from the one selected: A was asked for and C
        // picked in OkTrueForTheAccountPicked.
        if (c.answer == PinAnswer::Ok)
            seen.push_back(Describe(steps.Accepted(c.shown)));
        // Stays Decided for "true" and "false" alike, and also when no request was made. The
        // verdict itself travels only through the flag: OkFalse sets A to 0, passes Decided with
        // no text, and the gate answers "Invalid Pin".
        Reply reply = Reply::Decided;
        std::string text;
        // Tested first, because with a failing status the reply is an error text and no verdict.
        // An empty text makes the gate name the status (500), while a given one is shown as it is
        // (status 7, "Could not connect").
        if (c.status != 200 && c.status != 0)
        {
            reply = Reply::Failed;
            text = c.reply;
        }
        else if (c.answer == PinAnswer::Yes || c.reply == "true")
            flags[c.shown] = 1;
        else if (c.reply == "false")
            flags[c.shown] = 0;
        else if (!c.reply.empty())
        {
            // The flags stay untouched here: the server gave neither verdict, only a text to show.
            reply = Reply::Undecided;
            text = c.reply;
        }
        seen.push_back(Describe(steps.Ended(c.answer, reply, c.shown, c.status, text)));
    }
    // Compares length and order as well as content, so a step too many fails the row too.
    EXPECT_THAT(seen, ElementsAreArray(c.steps));
    EXPECT_EQ(steps.GetAccount(), c.remembered);
}

// Short names keep a row readable. Rows with equal input and another preset show where the presets
// differ: with flag 2, Default prompts and Pnl acts.
const AccountPinPolicy Default = AccountPinPolicy::Default();
const AccountPinPolicy Pnl = AccountPinPolicy::ProfitAndLoss();
const AccountPinPolicy Portfolio = AccountPinPolicy::Portfolio();
const AccountPinPolicy Orders = AccountPinPolicy::OrderList();
const AccountPinPolicy Rights = AccountPinPolicy::Rights();
const AccountPinPolicy Eipo = AccountPinPolicy::EIPO();
constexpr PinAnswer Ok = PinAnswer::Ok;
constexpr PinAnswer Yes = PinAnswer::Yes;
constexpr PinAnswer Cancel = PinAnswer::Cancel;

// One case a line: the table reads across.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountPinStepsTable,
    ::testing::Values(
        // At once: no prompt, the current account stays.
        Case{"Verified", Default, {{"A", 1}}, "", "A", Ok, "", "", 0, {"act A"}, "A"},
        Case{"EmptyFirstVerifiedActsOnCurrent", Default, {{"A", 1}}, "", "", Ok, "", "", 0, {"act B"}, "B"},
        Case{"FlagTwoIsNotVerified", Default, {{"A", 2}}, "", "A", Cancel, "A", "", 0,
             {"prompt A", "nothing"}, ""},
        Case{"PnlTakesAnyFlagButZero", Pnl, {{"A", 2}}, "", "A", Ok, "", "", 0, {"act A"}, "A"},
        // OK and the server's answer.
        Case{"OkTrue", Default, {}, "", "A", Ok, "A", "true", 200,
             {"prompt A", "show A", "act A current typed"}, "A"},
        Case{"OkTrueForTheAccountPicked", Orders, {}, "", "A", Ok, "C", "true", 200,
             {"prompt A", "show C", "act C current typed"}, "C"},
        Case{"EmptyFirstUnverifiedAsksWithoutPreset", Default, {}, "", "", Ok, "C", "true", 200,
             {"prompt ", "show C", "act C current typed"}, "C"},
        Case{"OkFalse", Default, {}, "B", "A", Ok, "A", "false", 200,
             {"prompt A", "show A", "Invalid Pin | Pin Status"}, "A"},
        Case{"OkUndecided", Default, {}, "", "A", Ok, "A", "PIN locked", 200,
             {"prompt A", "show A", "PIN locked | Error"}, "A"},
        Case{"OkUndecidedPnl", Pnl, {}, "", "A", Ok, "A", "PIN locked", 200,
             {"prompt A", "show A", "PIN locked | Pin Status"}, "A"},
        Case{"OkFailedStatus", Default, {}, "", "A", Ok, "A", "", 500,
             {"prompt A", "show A", "The server answered with status 500. | Error"}, "A"},
        Case{"OkFailedTransfer", Default, {}, "", "A", Ok, "A", "Could not connect", 7,
             {"prompt A", "show A", "Could not connect | Error"}, "A"},
        // YES: the account from before, or the one verified for a fresh gate.
        Case{"YesFresh", Default, {}, "", "A", Yes, "A", "", 200, {"prompt A", "act A current"}, "A"},
        Case{"YesKeepsTheAccountFromBefore", Default, {{"B", 1}}, "B", "A", Yes, "A", "", 200,
             {"prompt A", "act B current"}, "B"},
        Case{"YesWithTheAccountFromBeforeUnverified", Default, {}, "B", "A", Yes, "A", "", 200,
             {"prompt A", "Invalid Pin | Pin Status"}, "B"},
        Case{"YesRightsTakesThePromptsAccount", Rights, {{"B", 1}}, "B", "C", Yes, "C", "", 200,
             {"prompt C", "act C current"}, "C"},
        Case{"CancelRightsKeepsTheAccountFromBefore", Rights, {{"B", 1}}, "B", "A", Cancel, "A", "", 0,
             {"prompt A", "nothing"}, "B"},
        Case{"YesEipoTakesThePromptsAccount", Eipo, {{"B", 1}}, "B", "A", Yes, "C", "", 200,
             {"prompt A", "act C current"}, "C"},
        Case{"CancelEipo", Eipo, {{"B", 1}}, "B", "A", Cancel, "A", "", 0, {"prompt A", "nothing"}, "B"},
        // Cancel: nothing, but the portfolio checks the remembered account again.
        Case{"Cancel", Default, {{"B", 1}}, "B", "A", Cancel, "A", "", 0, {"prompt A", "nothing"}, "B"},
        Case{"CancelPortfolioVerified", Portfolio, {{"B", 1}}, "B", "A", Cancel, "A", "", 0,
             {"prompt A", "act B current"}, "B"},
        Case{"CancelPortfolioUnverified", Portfolio, {}, "B", "A", Cancel, "A", "", 0,
             {"prompt A", "Invalid Pin | Pin Status"}, "B"},
        Case{"CancelPortfolioFresh", Portfolio, {}, "", "A", Cancel, "A", "", 0,
             {"prompt A", "nothing"}, ""}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });
// clang-format on

TEST(AccountPinPolicyTest, AReplyOutIsKeptReplacedOrLeft)
{
    struct Row
    {
        PinCheckWhileOut rule;
        PinAnswer answer;
        ReplyOutStep step;
    };
    // Cancel leaves the reply alone under both rules it is tried with, and Skipped is treated like
    // a given answer under KeepReplyOut.
    const Row rows[] = {
        {PinCheckWhileOut::KeepReplyOut, PinAnswer::Ok, ReplyOutStep::TakeItsPlace},
        {PinCheckWhileOut::KeepReplyOut, PinAnswer::Yes, ReplyOutStep::TakeItsPlace},
        {PinCheckWhileOut::KeepReplyOut, PinAnswer::Skipped, ReplyOutStep::TakeItsPlace},
        {PinCheckWhileOut::KeepReplyOut, PinAnswer::Cancel, ReplyOutStep::LeaveIt},
        {PinCheckWhileOut::Resend, PinAnswer::Ok, ReplyOutStep::DropIt},
        {PinCheckWhileOut::Resend, PinAnswer::Yes, ReplyOutStep::DropIt},
        {PinCheckWhileOut::Resend, PinAnswer::Cancel, ReplyOutStep::LeaveIt},
        {PinCheckWhileOut::Refuse, PinAnswer::Ok, ReplyOutStep::LeaveIt},
    };
    // The enums are printed as numbers because scoped enums have no stream output of their own.
    for (const Row& row : rows)
        EXPECT_EQ(StepWhileOut(row.rule, row.answer), row.step)
            << static_cast<int>(row.rule) << " " << static_cast<int>(row.answer);

    // The presets the account windows pick.
    EXPECT_EQ(AccountPinPolicy::OrderList().whileOut, PinCheckWhileOut::KeepReplyOut);
    EXPECT_EQ(AccountPinPolicy::Default().whileOut, PinCheckWhileOut::Resend);
    EXPECT_EQ(AccountPinPolicy::Default().errorCaption, "Error");
    EXPECT_EQ(AccountPinPolicy::CashWithdraw().pollMilliseconds, 50);
    // A negative flag counts as verified here, being anything but zero; the default preset refuses
    // it, as it refuses 2 in the table above.
    EXPECT_TRUE(AccountPinPolicy::ProfitAndLoss().IsVerified(-1));
    EXPECT_FALSE(AccountPinPolicy::Default().IsVerified(-1));
}
} // namespace account_pin_steps_test

// The main window's command tables (what each tool and item does, and what
// opening and closing workspace pages does to them), the about box's text and
// the default-workspace list's split and join.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/DefaultWorkspaceList.h"
#include "app/core/MainCommands.h"
#include "app/core/PinCommands.h"
#include "app/core/WorkspaceCommands.h"
#include "settings/AboutText.h"
#include "settings/AppConfig.h"

namespace main_commands_test
{
// A label that is missing marks the test as failed but still returns a row. That row is static, so
// the reference stays valid and the remaining cases can run.
const WorkspaceCommandRow& Row(std::string_view label)
{
    for (const WorkspaceCommandRow& row : WorkspaceCommandRows())
        if (row.label == label)
            return row;
    ADD_FAILURE() << "no row " << label;
    static const WorkspaceCommandRow none{};
    return none;
}

// The optional has three states: empty means that the command is left as it is. As words they make
// a failed comparison readable.
std::string Show(std::optional<bool> state)
{
    return !state ? "unchanged" : (*state ? "enabled" : "disabled");
}

TEST(WorkspaceCommandsTest, EachColumnAsTheTableSays)
{
    struct Case
    {
        const char* label;
        const char* disable;
        const char* withTwoAccounts;
        const char* withOneAccount;
        const char* withoutAccounts;
    };
    // The columns after the label are the state once commands are disabled, then enabled with two,
    // one and no accounts. The combined portfolio needs two accounts, so one is not enough. The
    // GTC and trailing orders are left unchanged by disabling, and the password command stays
    // enabled throughout.
    const Case cases[] = {
        {"Market", "disabled", "enabled", "enabled", "enabled"},
        {"Information", "disabled", "enabled", "enabled", "enabled"},
        {"&Portfolio", "disabled", "enabled", "enabled", "disabled"},
        {"Co&mbined Portfolio", "disabled", "enabled", "disabled", "disabled"},
        {"Profit && Loss", "disabled", "enabled", "enabled", "disabled"},
        {"GTC Order", "unchanged", "enabled", "enabled", "disabled"},
        {"Trailing Order", "unchanged", "enabled", "enabled", "disabled"},
        {"Reksadana", "disabled", "enabled", "enabled", "disabled"},
        {"Change Password", "enabled", "enabled", "enabled", "enabled"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const WorkspaceCommandRow& row = Row(c.label);
        // The arguments after the row are whether commands are being enabled, the number of
        // accounts and how many of those are ETF accounts.
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, false, 2, 1)), c.disable);
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, false, 0, 0)), c.disable)
            << "disabling ignores the accounts";
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, true, 2, 1)), c.withTwoAccounts);
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, true, 1, 0)), c.withOneAccount);
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, true, 0, 0)), c.withoutAccounts);
    }
    // The ETF orders want an ETF account; the buy and sell open windows of
    // their own, so pages or none.
    struct EtfCase
    {
        const char* label;
        const char* disableWithEtf;
        const char* enableWithEtf;
        const char* enableWithoutEtf;
    };
    const EtfCase etf[] = {
        {"ETF Order Buy", "enabled", "enabled", "disabled"},
        {"ETF Order Sell", "enabled", "enabled", "disabled"},
        {"ETF Order List", "disabled", "enabled", "disabled"},
    };
    for (const EtfCase& c : etf)
    {
        SCOPED_TRACE(c.label);
        const WorkspaceCommandRow& row = Row(c.label);
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, false, 1, 1)), c.disableWithEtf);
        // Two accounts but no ETF account: even the buy and sell, which otherwise survive
        // disabling, are switched off.
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, false, 2, 0)), "disabled");
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, true, 1, 1)), c.enableWithEtf);
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, true, 2, 0)), c.enableWithoutEtf)
            << "trading accounts, none of them an ETF account";
        EXPECT_EQ(Show(WorkspaceCommandEnabled(row, true, 0, 0)), "disabled");
    }
}

TEST(WorkspaceCommandsTest, EveryLabelOnce)
{
    std::set<std::string_view> labels;
    for (const WorkspaceCommandRow& row : WorkspaceCommandRows())
        EXPECT_TRUE(labels.insert(row.label).second) << row.label;
    // The number is fixed so that a row lost from the table is noticed; whoever adds or removes a
    // command has to change it here too.
    EXPECT_EQ(labels.size(), 24U);
}

TEST(MainCommandsTest, HandlersAreUniqueAndPinCodesKnown)
{
    std::set<std::string_view> handlers;
    for (const MainCommand& command : MainCommands())
    {
        SCOPED_TRACE(std::string(command.handler));
        // insert reports false in second when the name is already in the set. Handlers have to be
        // unique because FindMainCommand looks a command up by that name alone.
        EXPECT_TRUE(handlers.insert(command.handler).second);
        if (command.effect == CommandEffect::Pin)
        {
            EXPECT_NE(FindPinCommand(command.pinCode), nullptr) << command.pinCode;
        }
        else
        {
            // A command without a PIN carries code 0, which FindPinCommand does not know, so it
            // cannot be taken for a PIN command by mistake.
            EXPECT_EQ(command.pinCode, 0);
        }
        const bool addsPanel =
            command.effect == CommandEffect::AddPanel || command.effect == CommandEffect::CountThenAddPanel;
        // Holds in both directions: a command that adds a panel has a target starting with "Add",
        // and no other command may have such a target.
        EXPECT_EQ(addsPanel, command.target.starts_with("Add"));
    }
}

TEST(MainCommandsTest, AccountConditionsOfTheOrderCommands)
{
    struct Case
    {
        const char* handler;
        CommandEffect effect;
        int code;
        int minAccounts;
    };
    // Two handlers can share a PIN code and still differ in their conditions: OnPortfolio and
    // OnPortfolioTool both use code 1, but the tool asks for at least one account.
    // OnCombinedPortfolio asks for two, in line with the workspace table.
    const Case cases[] = {
        {"OnPortfolio", CommandEffect::Pin, 1, 0},
        {"OnCombinedPortfolio", CommandEffect::Pin, 9, 2},
        {"OnBuyTool", CommandEffect::Pin, 5, 1},
        {"OnBuyLimitMarket", CommandEffect::Pin, 5, 1},
        {"OnSellTrailingOrder", CommandEffect::Pin, 36, 1},
        {"OnPortfolioTool", CommandEffect::Pin, 1, 1},
        {"OnReksadana", CommandEffect::Pin, 30, 0},
        {"OnTaxReport", CommandEffect::Dialog, 0, 0},
        {"OnQuickChart", CommandEffect::CountThenAddPanel, 0, 0},
        {"OnCharts", CommandEffect::SingleChart, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handler);
        const MainCommand* command = FindMainCommand(c.handler);
        // Stops the test here when the handler is missing, as the lines below would follow a null
        // pointer.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->effect, c.effect);
        EXPECT_EQ(command->pinCode, c.code);
        EXPECT_EQ(command->minAccounts, c.minAccounts);
    }
    EXPECT_EQ(FindMainCommand("OnNothing"), nullptr);
}

TEST(AboutTextTest, ConnectionAndContactBlockExactly)
{
    AppConfig::Values settings;
    settings.m_Server = "trade.tickora.example";
    settings.m_StreamServer = "Auto";
    settings.m_StreamPort = "9017";
    settings.m_CustomerServicePhone = "1500-845";
    // The text is compared as a whole, so the padding before the colons, the "\r\n" line ends and
    // the missing line end after the last line all count.
    const std::string expected = "Server         : trade.tickora.example\r\n"
                                 "Stream Server  : Auto\r\n"
                                 "Stream Channel : 9017\r\n"
                                 "\r\n"
                                 "PT Tickora Sekuritas Indonesia\r\n"
                                 "Telp     : 1500-845\r\n"
                                 "WhatsApp : +62 811-1500-845\r\n"
                                 "Email    : cs@tickora.example";
    EXPECT_EQ(MakeAboutText(settings).utf8_string(), expected);
}

TEST(DefaultWorkspaceListTest, SplitAndJoin)
{
    struct Case
    {
        const char* text;
        std::vector<wxString> items;
        const char* joined;
    };
    // A semicolon ends an item, so one at the end adds no empty item, while two in a row do
    // enclose one. That is why ";" is one empty item and "" is none. Joining puts a semicolon
    // after each item, so "a.kxw;;b.kxw" comes back with one more at its end, and an empty list
    // gives an empty text.
    const Case cases[] = {
        {"a.kxw;b.kxw;", {"a.kxw", "b.kxw"}, "a.kxw;b.kxw;"},
        {"a.kxw;;b.kxw", {"a.kxw", "", "b.kxw"}, "a.kxw;;b.kxw;"},
        {"", {}, ""},
        {";", {""}, ";"},
        {"..\\ws\\c.kxw", {"..\\ws\\c.kxw"}, "..\\ws\\c.kxw;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The items go from split straight into join, so the cases also show that a list which
        // already ends in a semicolon comes back unchanged.
        const std::vector<wxString> items = SplitWorkspaceList(c.text);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(JoinWorkspaceList(items), c.joined);
    }
}
} // namespace main_commands_test

// The layout file: its bytes, the round trip through the model, the reader's
// dispatch of saved windows, and records and files it refuses.
#include <algorithm>
#include <deque>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ByteOrderMark.h"
#include "tests/support/TempWorkDir.h"
#include "tests/workspace/core/WsTreeText.h"
#include "workspace/core/WsLayout.h"
#include "workspace/core/WsLayoutFile.h"
#include "workspace/core/WsLayoutReader.h"
#include "workspace/core/WsPage.h"

namespace ws_layout_file_test
{
// Exercises the workspace layout text in both directions: WsLayoutFile writes a page as one JSON
// record per line and reads such lines back with the help of an account list and a restorer. The
// fake restorer logs each request and docks a tab whose handle points to a stored type and
// parameter, which RecordOf turns back into a record for writing. Load and Save cover the path in
// memory, while the tests on disk call WsLayoutFile directly. The last test drives WsLayoutReader
// itself, one window at a time, and changes the page between two steps.
class FakeAccounts : public WsAccountList
{
public:
    explicit FakeAccounts(std::vector<std::string> ids = {}) : m_Ids(std::move(ids)) {}
    size_t GetAccountCount() const override { return m_Ids.size(); }
    // front() needs at least one account, so a caller must check GetAccountCount first.
    std::string GetFirstAccountId() const override { return m_Ids.front(); }
    bool HasAccount(const std::string& id) const override
    {
        return std::find(m_Ids.begin(), m_Ids.end(), id) != m_Ids.end();
    }

private:
    std::vector<std::string> m_Ids;
};

// Rebuilds every window as a tab whose handle remembers its record.
class RecordingRestorer : public WsLayoutRestorer
{
public:
    explicit RecordingRestorer(WsPage& page) : m_Page(page) {}

    WsComponent* RestoreWindow(int type, const std::string& param, const WsChildDescription& description,
                               WsComponent* target) override
    {
        // Logged before docking, with the type and target exactly as the reader passed them.
        calls.push_back({type, param, description.caption, description.desired, target});
        WsChildDescription placed = description;
        // The address of the stored record becomes the tab's handle. Type 36 is stored as 35, so a
        // page restored from a 36 would be written out as 35, although the logged call still says
        // 36.
        placed.child = PanelHandle{&m_Records.emplace_back(WsWindowRecord{type == 36 ? 35 : type, param})};
        return WsPlacement::DockRestored(m_Page, placed, target);
    }
    void AddInvalidMenu() override { ++invalidMenus; }
    // Counts the waits asked for when WsLayoutFile::Read runs the whole load. A caller stepping
    // WsLayoutReader gets Step::Pause instead, and this count stays at zero.
    void Pause() override { ++pauses; }

    struct Call
    {
        int type;
        std::string param;
        std::string caption;
        WsSize desired;
        // A bare pointer, usable only while the page still holds that component.
        WsComponent* target;
    };
    std::vector<Call> calls;
    int invalidMenus = 0;
    int pauses = 0;

private:
    WsPage& m_Page;
    std::deque<WsWindowRecord> m_Records; // stable addresses: they are the handles
};

// Undoes what the restorer and the tests put into a handle. The cast is unchecked, so a page may
// be written with this function only if its handles point to living WsWindowRecord objects.
WsWindowRecord RecordOf(PanelHandle panel)
{
    return *static_cast<const WsWindowRecord*>(panel.window);
}

// Fixed inputs for LayoutPage, so two saves of equal pages compute the same rectangles and can be
// compared as text.
const WsLayoutMeasures Measures{4, 20};
const WsRect Client{0, 0, 1200, 800};

struct Loaded
{
    WsPage page;
    // Keeps a reference to page, so page must be declared first, and a Loaded must stay where it
    // was built; Load therefore hands it out in a unique_ptr.
    RecordingRestorer restorer{page};
    WsLoadResult result;
};

std::unique_ptr<Loaded> Load(const std::string& text, const FakeAccounts& accounts = FakeAccounts({"ACC1"}))
{
    auto loaded = std::make_unique<Loaded>();
    loaded->result = WsLayoutFile::Read(text, loaded->page, accounts, loaded->restorer);
    return loaded;
}

// The records carry rectangles, so the page has to be laid out before it is written. The
// byte-for-byte test sets its rectangles by hand and calls Write directly.
std::string Save(WsPage& page)
{
    LayoutPage(page, Client, Measures);
    return WsLayoutFile::Write(page, RecordOf);
}

// Bottom and Right are inclusive: a panel 1000 wide and 400 high at the origin is saved with Right
// 999 and Bottom 399.
const std::string RunningTradeLine =
    R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":399,"Right":999,"Docked":true,"Orientation":1,)"
    R"("ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":399,"Right":999,"Docked":true,"Index":0,)"
    R"("ALI":0,"Windows":[{"WindowType":1,"Param":""}]}]})";
// ScreenX, ScreenY, Width and Height describe the window, while the panel inside is saved by its
// edges in the same screen coordinates: Right is 300 + 400 - 1 = 699 and Bottom is 200 + 300 - 1 =
// 499.
const std::string OrderListFloatingLine =
    R"({"WindowType":100,"ScreenX":300,"ScreenY":200,"Width":400,"Height":300,"Children":[{"Name":"",)"
    R"("Top":200,"Left":300,"Bottom":499,"Right":699,"Docked":true,"Index":0,"ALI":0,)"
    R"("Windows":[{"WindowType":18,"Param":"ACC1"}]}]})";

TEST(WsLayoutFileTest, WritesTheRecordsByteForByte)
{
    WsPage page;
    WsWindowRecord runningTrade{1, ""};
    WsWindowRecord orderList{18, "ACC1"};
    WsComponent* top = page.AddTopContainer(page.NewContainer(WsOrientation::Top, WsAlignment::Row));
    top->SetRect({0, 0, 1000, 400});
    WsComponent* panel = page.Dock(page.NewPanelWithTab("Running Trade", PanelHandle{&runningTrade}), top);
    panel->SetRect({0, 0, 1000, 400});
    // Written as "ALI":0 in the panel's record.
    panel->SetAlignment(0);
    WsFloating* floating =
        page.Float(page.NewPanelWithTab("Order List", PanelHandle{&orderList}), WsRect{300, 200, 400, 300});
    // Float puts the panel under a root of its own, so the panel is the root's first child.
    floating->root->GetChild(0)->SetRect({300, 200, 400, 300});
    floating->root->GetChild(0)->SetAlignment(0);
    // An emptied top container is kept and written as an empty record.
    page.AddTopContainer(page.NewContainer(WsOrientation::Top, WsAlignment::Row));

    // Top containers come first in page order, the empty one included, and floating windows
    // follow. Each record ends with a blank line.
    EXPECT_EQ(WsLayoutFile::Write(page, RecordOf),
              RunningTradeLine + "\n\n" + "{}\n\n" + OrderListFloatingLine + "\n\n");
}

TEST(WsLayoutFileTest, AnEmptyTopContainerWritesAnEmptyRecordAndReadsAsNothing)
{
    WsPage page;
    page.AddTopContainer(page.NewContainer(WsOrientation::Top, WsAlignment::Row));
    EXPECT_EQ(WsLayoutFile::Write(page, RecordOf), "{}\n\n");
    auto loaded = Load("{}\n\n");
    EXPECT_EQ(loaded->result.status, WsLoadResult::Status::Loaded);
    EXPECT_TRUE(loaded->page.GetTopContainers().empty());
    EXPECT_TRUE(loaded->page.GetFloatingWindows().empty());
}

TEST(WsLayoutFileTest, ReadModelWriteGivesTheSameBytes)
{
    // A page as the program builds it: rows, a column inside, three tabs in
    // one panel, a left band, a floating window, a Param that is not ASCII.
    WsPage page;
    // The handles point into this deque, which must keep its elements as long as the page is
    // written from them. The literal with the quotation marks is split because a hex escape takes
    // in as many hex digits as follow, and the letters of BBCA are hex digits too.
    std::deque<WsWindowRecord> records{{1, ""},
                                       {3, "BBCA"},
                                       {4, "TLKM"},
                                       {5, "Saham \xE2\x80\x9C"
                                           "BBCA\xE2\x80\x9D \xC3\xBC"},
                                       {27, "Favourites"},
                                       {2, "ASII"},
                                       {19, "ACC1"},
                                       {18, "ACC2"}};
    auto handle = [&records](size_t i)
    {
        return PanelHandle{&records[i]};
    };
    WsComponent* top = page.AddTopContainer(page.NewContainer(WsOrientation::Top, WsAlignment::Row));
    top->SetDesiredSize({0, 300});
    page.Dock(page.NewPanelWithTab("Running Trade", handle(0), {300, 0}), top);
    // Docking a container into the row nests it; docking a tab into the panel "books" below adds
    // it beside the first tab instead.
    WsComponent* column = page.Dock(page.NewContainer(WsOrientation::None, WsAlignment::Column), top);
    column->SetDesiredSize({500, 0});
    WsComponent* books = page.Dock(page.NewPanelWithTab("Order Book", handle(1), {0, 100}), column);
    page.Dock(page.NewTab("Trade Book", handle(2)), books);
    page.Dock(page.NewTab("Stock Quotes", handle(3)), books);
    page.Dock(page.NewPanelWithTab("Personal Quotes", handle(4), {0, 60}), column);
    WsComponent* left = page.AddTopContainer(page.NewContainer(WsOrientation::Left, WsAlignment::Column));
    page.Dock(page.NewPanelWithTab("Complete Book", handle(5)), left);
    WsFloating* floating =
        page.Float(page.NewPanelWithTab("Trade List", handle(6)), WsRect{900, 100, 640, 380});
    page.Dock(page.NewTab("Order List", handle(7)), floating->root->GetChild(0));

    const std::string saved = Save(page);
    // Both accounts must be in the list, or the windows saved for ACC1 and ACC2 would be left out
    // as not owned.
    auto loaded = Load(saved, FakeAccounts({"ACC1", "ACC2"}));
    ASSERT_EQ(loaded->result.status, WsLoadResult::Status::Loaded);
    // Two top containers and one floating window make three records, however many windows they
    // hold.
    EXPECT_EQ(loaded->result.records, 3u);
    // The rebuilt page is laid out again before writing, so equal bytes show that order, nesting,
    // sizes and parameters all survived the reading.
    EXPECT_EQ(Save(loaded->page), saved);
    EXPECT_NE(saved.find("\"Param\":\"Saham \xE2\x80\x9C"
                         "BBCA\xE2\x80\x9D \xC3\xBC\""),
              std::string::npos);
    // Tabs come back in their order, in one panel each as saved.
    ASSERT_EQ(loaded->restorer.calls.size(), 8u);
    // Index 1 is the window that starts the three-tab panel; the next two calls are given that
    // panel as their target.
    EXPECT_EQ(loaded->restorer.calls[1].caption, "Order Book");
    EXPECT_EQ(loaded->restorer.calls[2].target, loaded->restorer.calls[3].target);
    EXPECT_TRUE(loaded->restorer.calls[2].target->IsTabbedPanel());
    // The pointer was logged before its tab was docked, but the count is taken after the load, so
    // it includes all three tabs.
    EXPECT_EQ(loaded->restorer.calls[2].target->GetChildCount(), 3u);
}

TEST(WsLayoutFileTest, AFloatingRecordComesBackAroundItsSavedArea)
{
    auto loaded = Load(OrderListFloatingLine + "\n\n");
    ASSERT_EQ(loaded->page.GetFloatingWindows().size(), 1u);
    const WsFloating& floating = *loaded->page.GetFloatingWindows()[0];
    EXPECT_EQ(floating.screenRect, (WsRect{300, 200, 400, 300}));
    // The frame starts 5 to the left of the saved area and 25 above it and grows by the same
    // amounts: 300 - 5 = 295, 200 - 25 = 175, 400 + 5 = 405, 300 + 25 = 325. The right and bottom
    // edges stay at 700 and 500.
    EXPECT_EQ(floating.FrameRect(), (WsRect{295, 175, 405, 325}));
    // The root's desired size is that of the frame, not of the saved area, while the panel below
    // it keeps 400 by 300.
    EXPECT_EQ(floating.root->GetDesiredSize(), (WsSize{405, 325}));
    EXPECT_EQ(floating.root->GetOrientation(), WsOrientation::Floating);
    ASSERT_EQ(loaded->restorer.calls.size(), 1u);
    EXPECT_EQ(loaded->restorer.calls[0].desired, (WsSize{400, 300}));
    // The record has an empty Name and no caption, so the caption has to come from type 18.
    EXPECT_EQ(loaded->restorer.calls[0].caption, "Order List");
    // A floating window's panel is remembered as floating.
    EXPECT_TRUE(loaded->page.GetLastFloats());
}

// Puts the given window entries into one tabbed panel inside one top container. The text goes in
// as it stands, so the caller supplies valid JSON with commas between the entries.
std::string Line(const std::string& windows, int left = 0, int right = 99)
{
    return R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Orientation":1,)"
           R"("ALI":1,"Children":[{"Name":"","Top":0,"Left":)" +
           std::to_string(left) + R"(,"Bottom":49,"Right":)" + std::to_string(right) +
           R"(,"Docked":true,"Index":0,"ALI":0,"Windows":[)" + windows + "]}]}";
}

TEST(WsLayoutFileTest, ASkippedFirstEntryLeavesTheNextToStartThePanel)
{
    auto loaded = Load(Line(R"({"WindowType":42,"Param":"X"},{"WindowType":1,"Param":""})"));
    ASSERT_EQ(loaded->restorer.calls.size(), 1u);
    EXPECT_EQ(loaded->restorer.calls[0].type, 1);
    // The first window restored creates the panel, so its target is the container around it. The
    // skipped type 42 must not count as that first window, or type 1 would be sent to a panel that
    // was never made.
    EXPECT_EQ(loaded->restorer.calls[0].target, loaded->page.GetTopContainers()[0].get());
    // The edges 0 to 99 and 0 to 49 are inclusive, which gives 100 by 50.
    EXPECT_EQ(loaded->restorer.calls[0].desired, (WsSize{100, 50}));
    EXPECT_EQ(loaded->page.GetTopContainers()[0]->GetChild(0)->GetChild(0)->GetPanel(),
              loaded->page.GetLastPanel()->GetChild(0)->GetPanel());
}

TEST(WsLayoutFileTest, SavedWindowsAreDispatchedByTypeAndAccounts)
{
    struct Case
    {
        int type;
        std::string param;
        std::vector<std::string> accounts;
        WsRestoreDecision::Action action;
        // For a restored window this is the parameter to open it with. For one that is not owned
        // it is the account to name to the user, so "ACC9[grid]" becomes "ACC9".
        std::string restoredParam;
        // Whether the load waits after this window. Types 18, 36 and 37 ask for it when they are
        // restored, while 20 and 28 do not.
        bool pause;
    };
    using A = WsRestoreDecision::Action;
    const std::vector<std::string> two{"ACC1", "ACC2"};
    // An empty parameter on type 18, 20 or 36 takes the first account, and type 18 without any
    // account becomes a placeholder. The account is the text before the first bracket, except for
    // type 37, where it stands inside the first pair. Type 21 is skipped when its parameter is
    // empty, and type 28 with a foreign account is skipped without naming the account.
    const Case cases[] = {
        {1, "", {}, A::Restore, "", false},
        {3, "BBCA", {}, A::Restore, "BBCA", false},
        {39, "", {}, A::Restore, "", false},
        {18, "", two, A::Restore, "ACC1", true},
        {18, "ACC2", two, A::Restore, "ACC2", true},
        {18, "", {}, A::InvalidMenu, "", false},
        {20, "", two, A::Restore, "ACC1", false},
        {36, "", two, A::Restore, "ACC1", true},
        {18, "ACC2[grid]", two, A::Restore, "ACC2[grid]", true},
        {44, "X", two, A::NotOwned, "X", false},
        {43, "ACC9[grid]", two, A::NotOwned, "ACC9", false},
        {37, "[ACC1][BBCA][][][][]", two, A::Restore, "[ACC1][BBCA][][][][]", true},
        {37, "[ACC9][BBCA][][][][]", two, A::NotOwned, "ACC9", false},
        {40, "", {}, A::InvalidMenu, "", false},
        {21, "", two, A::Skip, "", false},
        {21, "", {}, A::Skip, "", false},
        {21, "ACC9", two, A::NotOwned, "ACC9", false},
        {21, "ACC9", {}, A::InvalidMenu, "", false},
        {28, "ACC2", two, A::Restore, "ACC2", false},
        {28, "ACC9", two, A::Skip, "", false},
        {30, "", two, A::Skip, "", false},
        {30, "ACC1", {}, A::Skip, "", false},
    };
    for (const Case& c : cases)
    {
        const WsRestoreDecision decision = WsLayoutFile::Decide(c.type, c.param, FakeAccounts(c.accounts));
        EXPECT_EQ(decision.action, c.action) << c.type << " " << c.param;
        EXPECT_EQ(decision.param, c.restoredParam) << c.type << " " << c.param;
        EXPECT_EQ(decision.pauseAfter, c.pause) << c.type << " " << c.param;
    }
    // Types 0 and 100 mark top container and floating records, so as windows they are skipped like
    // the other numbers here, even with an account that is owned.
    for (int type : {-1, 0, 24, 26, 34, 38, 42, 45, 99, 100, 1000})
        EXPECT_EQ(WsLayoutFile::Decide(type, "ACC1", FakeAccounts(two)).action, A::Skip) << type;
}

TEST(WsLayoutFileTest, AnotherUsersAccountWindowsAreLeftOutAndNamedOnce)
{
    auto loaded = Load(Line(R"({"WindowType":20,"Param":"ACC9[a][b]"},{"WindowType":1,"Param":""},)"
                            R"({"WindowType":18,"Param":"ACC9[c]"},{"WindowType":19,"Param":"ACC2[d]"})"),
                       FakeAccounts({"ACC1", "ACC2"}));
    ASSERT_EQ(loaded->restorer.calls.size(), 2u);
    // The entry before it was left out, so the type 1 window is the one that starts the panel.
    EXPECT_EQ(loaded->restorer.calls[0].type, 1);
    EXPECT_EQ(loaded->restorer.calls[1].param, "ACC2[d]");
    // The single pause belongs to the type 19 window; the type 18 window left out would have asked
    // for one too.
    EXPECT_EQ(loaded->restorer.pauses, 1) << "nothing waits for a window left out";
    // Two windows of ACC9 were left out, but the account is listed once.
    EXPECT_EQ(loaded->result.notOwnedAccounts, std::vector<std::string>{"ACC9"});
    EXPECT_EQ(loaded->result.Message("mine.kxw"),
              "mine.kxw: the windows of account ACC9 were not opened; the account is not yours.");
}

TEST(WsLayoutFileTest, AccountWindowsWithoutAccountsBecomePlaceholdersOutsideThePanel)
{
    // Without accounts, types 18 and 19 each become a placeholder. Type 1 has no Param and is
    // restored with an empty one, and the entry without a type is dropped, which leaves a single
    // restored window.
    auto loaded = Load(
        Line(R"({"WindowType":18,"Param":""},{"WindowType":1},{"Param":"x"},{"WindowType":19,"Param":""})"),
        FakeAccounts());
    EXPECT_EQ(loaded->restorer.invalidMenus, 2);
    ASSERT_EQ(loaded->restorer.calls.size(), 1u);
    EXPECT_EQ(loaded->restorer.calls[0].param, "");
    EXPECT_EQ(loaded->restorer.pauses, 0);

    auto withAccount = Load(Line(R"({"WindowType":18,"Param":""},{"WindowType":19,"Param":"B"})"),
                            FakeAccounts({"ACC1", "B"}));
    // Both windows are owned now, the first through the default account, and each asks for a wait.
    EXPECT_EQ(withAccount->restorer.pauses, 2);
    ASSERT_EQ(withAccount->restorer.calls.size(), 2u);
    EXPECT_EQ(withAccount->restorer.calls[0].param, "ACC1");
    EXPECT_EQ(withAccount->restorer.calls[0].caption, "Order List");
}

TEST(WsLayoutFileTest, ABrokenLineEndsTheLoadAfterTheLinesBeforeIt)
{
    const std::string text = Line(R"({"WindowType":1,"Param":""})") + "\n\n" + R"({"WindowType":0,"Na)" +
                             "\n\n" + Line(R"({"WindowType":3,"Param":""})") + "\n\n";
    auto loaded = Load(text);
    EXPECT_EQ(loaded->result.status, WsLoadResult::Status::ParseError);
    EXPECT_NE(loaded->result.parseError, 0);
    // The code, then the file, the line and what in it could not be read.
    EXPECT_EQ(loaded->result.Message("a.kxw"),
              "LoadWorkspace: " + std::to_string(loaded->result.parseError) +
                  "\na.kxw, line 3: not a window record (Missing a closing quotation mark in string, at "
                  "character 20). The windows of the line before it were opened.");
    // The sound record after the broken one is not read either.
    ASSERT_EQ(loaded->restorer.calls.size(), 1u);
    EXPECT_EQ(loaded->restorer.calls[0].type, 1);
}

TEST(WsLayoutFileTest, MalformedRecordsAreRefusedBeforeAnythingOfThemIsBuilt)
{
    const std::string good = Line(R"({"WindowType":1,"Param":""})");
    // Changes the first occurrence only, which for a key such as "Name" or "Top" is the top
    // container's. If the fragment is not found, std::string::replace throws, so a case cannot
    // quietly test the unchanged record.
    auto replace = [&good](const std::string& from, const std::string& to)
    {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The brackets balance, so this parses as JSON; what sets it apart is 41 containers nested one
    // in another.
    std::string deep =
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":9,"Right":9,"Orientation":1,"ALI":1,"Children":[)";
    for (int i = 0; i < 40; ++i)
        deep += R"({"Name":"","Top":0,"Left":0,"Bottom":9,"Right":9,"Orientation":1,"ALI":1,"Children":[)";
    for (int i = 0; i < 40; ++i)
        deep += "]}";
    deep += "]}";
    // Each entry is well-formed JSON, so the result must be Refused and not ParseError. Besides
    // the cases marked below, there are values of the wrong kind inside the lists, floating
    // records with a missing height or a negative width, and a floating record placed inside a
    // container.
    const std::string cases[] = {
        replace(R"("Name":"",)", ""),                                        // top container without a name
        replace(R"("Top":0,)", R"("Top":"0",)"),                             // a text for a number
        replace(R"("ALI":1,)", R"("ALI":1.5,)"),                             // a fraction
        replace(R"("Orientation":1,)", ""),                                  // no orientation
        replace(R"("Right":99,"Docked")", R"("Right":2147483647,"Docked")"), // beyond any screen
        replace(R"("Windows":[{"WindowType":1,"Param":""}])", R"("Windows":{})"),
        replace(R"("Param":"")", R"("Param":7)"),
        replace(R"({"WindowType":1,)", R"({"WindowType":"1",)"),
        replace(R"({"WindowType":1,)", R"(7,{"WindowType":1,)"),
        replace(R"("Children":[{)", R"("Children":[3,{)"),
        replace(R"("WindowType":0,)", R"("WindowType":true,)"),
        // A tabbed panel with no container to go into.
        R"({"Name":"","Top":0,"Left":0,"Bottom":9,"Right":9,"Windows":[{"WindowType":1,"Param":""}]})",
        R"({"WindowType":100,"ScreenX":0,"ScreenY":0,"Width":10,"Children":[]})",
        R"({"WindowType":100,"ScreenX":0,"ScreenY":0,"Width":-10,"Height":10,"Children":[]})",
        R"({"WindowType":100,"ScreenX":0,"ScreenY":0,"Width":10,"Height":10,"Children":{}})",
        replace(
            R"("Children":[{)",
            R"("Children":[{"WindowType":100,"ScreenX":0,"ScreenY":0,"Width":9,"Height":9,"Children":[]},{)"),
        deep,
    };
    for (const std::string& bad : cases)
    {
        // The bad record stands between two good ones: the first must stay on the page and the
        // last must not be reached.
        auto loaded = Load(good + "\n\n" + bad + "\n\n" + good + "\n\n");
        EXPECT_EQ(loaded->result.status, WsLoadResult::Status::Refused) << bad;
        EXPECT_EQ(loaded->result.records, 1u) << bad;
        // Several bad records also contain a valid type 1 window. Just one call shows that a
        // record is checked as a whole before its first window is restored.
        EXPECT_EQ(loaded->restorer.calls.size(), 1u) << bad;
        EXPECT_EQ(loaded->page.GetTopContainers().size(), 1u) << bad;
        EXPECT_TRUE(loaded->page.GetFloatingWindows().empty()) << bad;
        // The path appears in the message exactly as it was passed in.
        EXPECT_EQ(
            loaded->result.Message("/home/u/a.kxw"),
            "LoadWorkspace: Failed to load /home/u/a.kxw\n/home/u/a.kxw, line 3: a window record with "
            "a value missing, of the wrong kind or out of range. The windows of the line before it were "
            "opened.");
    }
}

TEST(WsLayoutFileTest, OtherValuesAndCarriageReturnsAreReadAsTheWindowsProgramWroteThem)
{
    // Lines that are not objects are passed over; "\r\n" reads as "\n"; a
    // child without "WindowType" is a tabbed panel; a window without it is skipped.
    auto loaded = Load("[1,2]\r\n\r\n7\n\n\"x\"\r\n" + Line(R"({"Param":"A"},{"WindowType":4,"Param":"B"})") +
                       "\r\n\r\n");
    EXPECT_EQ(loaded->result.status, WsLoadResult::Status::Loaded);
    ASSERT_EQ(loaded->restorer.calls.size(), 1u);
    EXPECT_EQ(loaded->restorer.calls[0].param, "B");
}

// The tests use relative names and one of them counts the entries of the current directory, so
// they depend on the base fixture to start each test in an empty directory.
class WsLayoutFileOnDiskTest : public TempWorkDirTest
{
};

TEST_F(WsLayoutFileOnDiskTest, LargeFilesAreReadWhole)
{
    for (size_t size : {60'000u, 200'000u})
    {
        std::string text;
        size_t lines = 0;
        while (text.size() < size)
        {
            // Each Param is the number of its record, so the last one restored must be lines - 1.
            // A read cut short would show in the record count and in that value.
            text += Line(R"({"WindowType":22,"Param":")" + std::to_string(lines) + R"("})") + "\n\n";
            ++lines;
        }
        WriteFileBytes("big.kxw", text);
        WsPage page;
        RecordingRestorer restorer(page);
        const WsLoadResult result = WsLayoutFile::Load("big.kxw", page, FakeAccounts(), restorer);
        EXPECT_EQ(result.status, WsLoadResult::Status::Loaded) << size;
        EXPECT_EQ(result.records, lines) << size;
        ASSERT_EQ(restorer.calls.size(), lines) << size;
        EXPECT_EQ(restorer.calls.back().param, std::to_string(lines - 1)) << size;
        // A load never writes.
        EXPECT_EQ(ReadFileBytes("big.kxw"), text);
    }
    WsPage page;
    RecordingRestorer restorer(page);
    EXPECT_EQ(WsLayoutFile::Load("missing.kxw", page, FakeAccounts(), restorer).status,
              WsLoadResult::Status::OpenFailed);
    // Opening a folder for reading can succeed on some systems and fail only at the first read, so
    // it is tested apart from a missing file.
    std::filesystem::create_directory("folder.kxw");
    EXPECT_EQ(WsLayoutFile::Load("folder.kxw", page, FakeAccounts(), restorer).status,
              WsLoadResult::Status::OpenFailed);
}

TEST_F(WsLayoutFileOnDiskTest, AFileSavedWithAByteOrderMarkKeepsItsFirstRecord)
{
    // Left in place, the mark would stand before the first brace and the first line would no
    // longer be valid JSON.
    WriteFileBytes("marked.kxw", std::string(kUtf8ByteOrderMark) + Line(R"({"WindowType":4,"Param":"B"})") +
                                     "\r\n" + Line(R"({"WindowType":22,"Param":"C"})") + "\r\n");
    WsPage page;
    RecordingRestorer restorer(page);
    const WsLoadResult result = WsLayoutFile::Load("marked.kxw", page, FakeAccounts({"ACC1"}), restorer);
    EXPECT_EQ(result.status, WsLoadResult::Status::Loaded);
    ASSERT_EQ(restorer.calls.size(), 2u);
    EXPECT_EQ(restorer.calls[0].param, "B");
    EXPECT_EQ(restorer.calls[1].param, "C");
}

TEST_F(WsLayoutFileOnDiskTest, ASaveReplacesTheFileWholeOrNotAtAll)
{
    WriteFileBytes("a.kxw", "old");
    // The file already exists, so this is a replacement, and none of the old bytes may remain.
    EXPECT_TRUE(WsLayoutFile::Save("a.kxw", "{}\n\n"));
    EXPECT_EQ(ReadFileBytes("a.kxw"), "{}\n\n");
    // A target that cannot be replaced (a folder stands there) keeps what it is.
    std::filesystem::create_directories("b.kxw/inside");
    EXPECT_FALSE(WsLayoutFile::Save("b.kxw", "{}\n\n"));
    EXPECT_TRUE(std::filesystem::is_directory("b.kxw/inside"));
    EXPECT_FALSE(WsLayoutFile::Save("", "{}\n\n"));
    // A save does not create missing folders.
    EXPECT_FALSE(WsLayoutFile::Save("no/such/folder/c.kxw", "{}\n\n"));
    // Nothing is left beside the files.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++entries;
    // These are the file a.kxw and the folder b.kxw. The iterator does not descend, so "inside" is
    // not counted, while a temporary file left by a failed save would be.
    EXPECT_EQ(entries, 2u);
}
// Read a step at a time, the reader stops after each window and says where
// it waits; a tabbed panel gone between two steps takes the windows still
// meant for it, and the records after it come back whole.
TEST(WsLayoutFileTest, AReaderInStepsWaitsAfterAccountWindowsAndLeavesOutWhatWentAway)
{
    // The first panel holds types 18, 5 and 19 and the second holds type 20, so the first can
    // disappear while there are still windows meant for it and for its neighbour.
    const std::string twoPanels =
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":399,"Right":999,"Docked":true,"Orientation":1,)"
        R"("ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":399,"Right":499,"Docked":true,"Index":0,)"
        R"("ALI":0,"Windows":[{"WindowType":18,"Param":""},{"WindowType":5,"Param":"BBCA"},)"
        R"({"WindowType":19,"Param":"ACC1"}]},{"Name":"","Top":0,"Left":500,"Bottom":399,"Right":999,)"
        R"("Docked":true,"Index":1,"ALI":0,"Windows":[{"WindowType":20,"Param":""}]}]})";
    using Step = WsLayoutReader::Step;
    for (const bool closeMeanwhile : {false, true})
    {
        SCOPED_TRACE(closeMeanwhile);
        WsPage page;
        RecordingRestorer restorer(page);
        // A named object, so the account list lives as long as the reader, which uses it over
        // several calls. The tests that load in one call can pass a temporary.
        const FakeAccounts accounts({"ACC1"});
        WsLayoutReader reader(twoPanels + "\n\n" + RunningTradeLine + "\n\n", page, accounts, restorer);
        EXPECT_EQ(reader.Next(), Step::Pause) << "after the Order List";
        ASSERT_EQ(restorer.calls.size(), 1u);
        EXPECT_EQ(restorer.calls[0].param, "ACC1");
        if (closeMeanwhile)
        {
            // At this point the panel has one tab, the Order List just restored. Closing that tab
            // empties the panel, and Prune then takes it off the page while the reader waits.
            WsComponent* panel = page.GetTopContainers()[0]->GetChild(0);
            page.CloseActiveTab(panel);
            page.Prune();
        }
        std::vector<Step> steps;
        // IsDone is still false after the last window; one more call returns Done, which is why
        // Done ends each expected list.
        while (!reader.IsDone())
            steps.push_back(reader.Next());
        std::vector<int> types;
        for (const RecordingRestorer::Call& call : restorer.calls)
            types.push_back(call.type);
        if (closeMeanwhile)
        {
            // Types 5 and 19 are lost with their panel and produce no step of their own, not even
            // the pause of type 19. Type 20 goes into a new panel, and the second record is read
            // as usual.
            EXPECT_EQ(types, (std::vector<int>{18, 20, 1}));
            EXPECT_EQ(steps, (std::vector<Step>{Step::Window, Step::Window, Step::Done}));
        }
        else
        {
            // The step for type 18 was taken before the loop, so the list of steps starts with
            // type 5.
            EXPECT_EQ(types, (std::vector<int>{18, 5, 19, 20, 1}));
            EXPECT_EQ(steps,
                      (std::vector<Step>{Step::Window, Step::Pause, Step::Window, Step::Window, Step::Done}));
            EXPECT_EQ(page.GetTopContainers()[0]->GetChild(0)->GetChildCount(), 3u);
        }
        EXPECT_EQ(reader.GetResult().status, WsLoadResult::Status::Loaded);
        // A record counts as read even when some of its windows were left out.
        EXPECT_EQ(reader.GetResult().records, 2u);
        EXPECT_EQ(restorer.pauses, 0) << "the waiting is the caller's";
        // Calling Next again after the end is allowed and returns Done once more.
        EXPECT_EQ(reader.Next(), Step::Done);
    }
}
} // namespace ws_layout_file_test

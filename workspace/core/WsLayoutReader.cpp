/*
 * Turns the text of a layout file back into live components, one JSON line at a time. ReadLine
 * parses and checks a line and queues it on the task stack; Next pops tasks until one has rebuilt
 * a window, and a Record task builds its component and pushes tasks for what lies inside it. Tasks
 * point into the parsed line, so that line is replaced only once the stack is empty. The builders
 * read members without testing them, relying on CheckRecord having passed the whole record first.
 */
#include "workspace/core/WsLayoutReader.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/ByteOrderMark.h"
#include "workspace/core/WindowTypes.h"
#include "workspace/core/WsPage.h"

namespace
{
using JsonValue = rapidjson::Value;

// Coordinates and sizes beyond any screen are refused, so that the sums the
// reader makes of them cannot overflow.
constexpr int CoordinateLimit = 1'000'000;
// Containers nest a few levels deep in practice; a deeper record is not one the program wrote.
constexpr int DepthLimit = 32;

// The shape of a record, which KindOf works out from its WindowType and from whether it has
// "Children".
enum class RecordKind
{
    Floating,
    TabbedPanel,
    Container
};

// GetInt needs an int, so "WindowType" must already be known to be one or to be missing;
// CheckRecord tests that before it calls KindOf.
int TypeOf(const JsonValue& object)
{
    const auto it = object.FindMember("WindowType");
    return it == object.MemberEnd() ? WindowType::None : it->value.GetInt();
}

RecordKind KindOf(const JsonValue& object)
{
    const int type = TypeOf(object);
    if (type == WindowType::Floating)
        return RecordKind::Floating;
    // A top container lacking "Children" still counts as a Container, so CheckRecord refuses it
    // for the missing array instead of taking it for a tabbed panel.
    if (!object.HasMember("Children") && type != WindowType::TopContainer)
        return RecordKind::TabbedPanel;
    return RecordKind::Container;
}

// Both ends are included. IsInt comes before GetInt because a number such as 5.0, or one too big
// for an int, is not an int to the parser and must fail here.
bool IsIntIn(const JsonValue& object, const char* name, int low, int high)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt() && it->value.GetInt() >= low &&
           it->value.GetInt() <= high;
}

bool IsCoordinate(const JsonValue& object, const char* name)
{
    return IsIntIn(object, name, -CoordinateLimit, CoordinateLimit);
}

bool HasInt(const JsonValue& object, const char* name)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt();
}

bool HasType(const JsonValue& object, const char* name, rapidjson::Type type)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.GetType() == type;
}

bool IsArrayOrMissing(const JsonValue& object, const char* name)
{
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() || it->value.IsArray();
}

// "Name" has to be a string although the rebuild never reads it. The edges are checked one by one,
// not against each other, so Right may be less than Left; SizeOf copes with that.
bool HasRect(const JsonValue& object)
{
    return HasType(object, "Name", rapidjson::kStringType) && IsCoordinate(object, "Top") &&
           IsCoordinate(object, "Left") && IsCoordinate(object, "Bottom") && IsCoordinate(object, "Right");
}

// The whole record is checked before any of it is built, so that a refused
// record leaves nothing half made.
bool CheckRecord(const JsonValue& object, int depth, bool line)
{
    // The line's own record has depth 0, so children down to depth 32 pass and one at depth 33 is
    // refused. This bounds the recursion of the check, which the iterative parse does not do.
    if (!object.IsObject() || depth > DepthLimit)
        return false;
    // Has to come before KindOf, which reads the type as an int.
    const auto type = object.FindMember("WindowType");
    if (type != object.MemberEnd() && !type->value.IsInt())
        return false;
    // "Children" must be present, though it may be empty. One bad child at any depth refuses the
    // whole line.
    auto childrenFine = [&object, depth]
    {
        if (!HasType(object, "Children", rapidjson::kArrayType))
            return false;
        for (const JsonValue& child : object["Children"].GetArray())
        {
            if (!CheckRecord(child, depth + 1, false))
                return false;
        }
        return true;
    };
    switch (KindOf(object))
    {
    case RecordKind::Floating:
        // A floating window is accepted only as a line of its own, never among another record's
        // children. Its position may be negative, its size may not.
        return line && IsCoordinate(object, "ScreenX") && IsCoordinate(object, "ScreenY") &&
               IsIntIn(object, "Width", 0, CoordinateLimit) &&
               IsIntIn(object, "Height", 0, CoordinateLimit) && childrenFine();
    case RecordKind::Container:
        return HasRect(object) && HasInt(object, "Orientation") && HasInt(object, "ALI") && childrenFine();
    case RecordKind::TabbedPanel:
        // A tabbed panel stands only in a container.
        if (line || !HasRect(object) || !IsArrayOrMissing(object, "Windows"))
            return false;
        // A panel without "Windows" is accepted; Record then builds nothing for it.
        if (!object.HasMember("Windows"))
            return true;
        for (const JsonValue& entry : object["Windows"].GetArray())
        {
            if (!entry.IsObject())
                return false;
            // Either member may be missing: Entry leaves out an entry without a type and reads a
            // missing "Param" as empty text.
            const auto entryType = entry.FindMember("WindowType");
            const auto param = entry.FindMember("Param");
            if ((entryType != entry.MemberEnd() && !entryType->value.IsInt()) ||
                (param != entry.MemberEnd() && !param->value.IsString()))
                return false;
        }
        return true;
    }
    return false;
}

// The saved edges are inclusive, hence the + 1: Left 10 and Right 109 give a width of 100.
// Reversed edges give 0 instead of a negative size.
WsSize SizeOf(const JsonValue& object)
{
    // Checked to lie within the coordinate limits: no overflow.
    const int width = object["Right"].GetInt() - object["Left"].GetInt() + 1;
    const int height = object["Bottom"].GetInt() - object["Top"].GetInt() + 1;
    return WsSize{std::max(0, width), std::max(0, height)};
}

// Takes the length from the parser, so a zero character inside the text does not cut it short.
std::string StringOf(const JsonValue& value)
{
    return std::string(value.GetString(), value.GetStringLength());
}
} // namespace

// Holds one parsed line; declared but not defined in the class header, which keeps rapidjson out
// of it.
struct WsLayoutReader::Document
{
    rapidjson::Document json;
};

/// The windows of one tabbed panel record, shared by its entries' tasks.
struct WsLayoutReader::TabbedPanel
{
    // Filled once by Record, except for the caption, which Entry sets anew for each window.
    WsChildDescription description;
    /// The parent container until the first window is rebuilt, then the tabbed panel holding it.
    std::uint64_t target = 0;
    // Stays true until RestoreWindow returns a panel; when it returns null, the next entry tries
    // the parent container again.
    bool first = true;
    /// The record's "ALI", kept on the tabbed panel for the next save.
    std::optional<int> alignment;
};

struct WsLayoutReader::Task
{
    enum class Kind
    {
        Record,   ///< a record: a line's or a child's
        Entry,    ///< one entry of a tabbed panel's "Windows"
        RecordEnd ///< a line's record is rebuilt whole
    };
    Kind kind = Kind::Record;
    // Points into m_Document, so a task must not outlive the line it came from.
    const JsonValue* value = nullptr;
    // The orientation of the top container this record lies under, handed down unchanged through
    // nested containers; -1 for a line's own record and for everything in a floating window.
    int side = -1;
    bool line = false;
    /// The component it goes into; 0 for none (ids start at 1).
    std::uint64_t parent = 0;
    std::shared_ptr<TabbedPanel> panel;
};

WsLayoutReader::WsLayoutReader(std::string text, WsPage& page, const WsAccountList& accounts,
                               WsLayoutRestorer& restorer)
    : m_Text(std::move(text)), m_Page(page), m_Accounts(accounts), m_Restorer(restorer)
{
    // Reads m_Text because `text` has been moved from by now. The difference in length is the
    // length of the mark, so reading starts just after it, or at 0 without one.
    m_Position = m_Text.size() - WithoutByteOrderMark(m_Text).size();
}

// Defined here because Document and Task are incomplete types in the header.
WsLayoutReader::~WsLayoutReader() = default;

WsLayoutReader::Step WsLayoutReader::Next()
{
    // Containers, finished records and left-out entries do not end a step; the loop runs on until
    // a window is built or the text is used up.
    while (!m_Done)
    {
        if (m_Tasks.empty())
        {
            if (!ReadLine())
                m_Done = true;
            continue;
        }
        // Taken off the stack before it runs, since running it may push onto m_Tasks and move the
        // elements.
        Task task = std::move(m_Tasks.back());
        m_Tasks.pop_back();
        bool pause = false;
        bool built = false;
        try
        {
            built = Run(std::move(task), pause);
        }
        catch (...)
        {
            // Marks the load as ended and drops the remaining tasks, so later calls return Done;
            // m_Result keeps what it held.
            m_Done = true;
            m_Tasks.clear();
            throw;
        }
        if (built)
            return pause ? Step::Pause : Step::Window;
    }
    return Step::Done;
}

bool WsLayoutReader::ReadLine()
{
    while (m_Position < m_Text.size())
    {
        // A last line without a newline runs to the end of the text. m_Position then becomes one
        // more than the size, which the loop condition takes as the end.
        size_t end = m_Text.find('\n', m_Position);
        if (end == std::string::npos)
            end = m_Text.size();
        std::string_view line(m_Text.data() + m_Position, end - m_Position);
        m_Position = end + 1;
        // Blank lines are counted too, so the number matches the line in the file.
        ++m_Line;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        auto document = std::make_unique<Document>();
        // Iterative: a line of a million brackets must not exhaust the stack.
        document->json.Parse<rapidjson::kParseIterativeFlag>(line.data(), line.size());
        if (document->json.HasParseError())
        {
            m_Result.status = WsLoadResult::Status::ParseError;
            m_Result.parseError = static_cast<int>(document->json.GetParseError());
            m_Result.line = m_Line;
            std::string why = rapidjson::GetParseError_En(document->json.GetParseError());
            if (!why.empty() && why.back() == '.')
                why.pop_back();
            // The parser's offset counts from 0 within this line, hence the + 1.
            m_Result.detail = "not a window record (" + why + ", at character " +
                              std::to_string(document->json.GetErrorOffset() + 1) + ")";
            return false;
        }
        // An empty object, as written for a container without children, is passed over, and so is
        // JSON that is not an object; neither adds to the record count.
        if (!document->json.IsObject() || document->json.MemberCount() == 0)
            continue;
        if (!CheckRecord(document->json, 0, true))
        {
            m_Result.status = WsLoadResult::Status::Refused;
            m_Result.line = m_Line;
            m_Result.detail = "a window record with a value missing, of the wrong kind or out of range";
            return false;
        }
        // Frees the previous line's document, which no task points into any more because the stack
        // is empty here.
        m_Document = std::move(document);
        // Pushed before the record so that it is popped last, after everything the record queues
        // above it; a line is thus counted only when finished.
        Task recordEnd;
        recordEnd.kind = Task::Kind::RecordEnd;
        m_Tasks.push_back(std::move(recordEnd));
        Task record;
        record.value = &m_Document->json;
        record.line = true;
        m_Tasks.push_back(std::move(record));
        return true;
    }
    return false;
}

bool WsLayoutReader::Run(Task task, bool& pause)
{
    switch (task.kind)
    {
    case Task::Kind::Record:
        Record(task);
        return false;
    case Task::Kind::Entry:
        return Entry(task, pause);
    case Task::Kind::RecordEnd:
        ++m_Result.records;
        return false;
    }
    return false;
}

// Builds at most one component now and leaves what is inside it to later tasks.
void WsLayoutReader::Record(const Task& task)
{
    const JsonValue& object = *task.value;
    // The rebuild of the children, the first to run first.
    const auto children = [this, &object](int side, std::uint64_t parent)
    {
        const auto array = object["Children"].GetArray();
        // Pushed from last to first: for children A and B the stack ends with B, A, so A and all
        // it queues run before B.
        for (auto child = array.End(); child != array.Begin();)
        {
            --child;
            Task next;
            next.value = &*child;
            next.side = side;
            next.parent = parent;
            m_Tasks.push_back(std::move(next));
        }
    };
    // Looked up by id at the time of running; null for a line's own record and when the parent has
    // left the page since the task was queued.
    WsComponent* parent = task.parent != 0 ? m_Page.Find(task.parent) : nullptr;
    switch (KindOf(object))
    {
    case RecordKind::Floating:
    {
        const int x = object["ScreenX"].GetInt();
        const int y = object["ScreenY"].GetInt();
        const int width = object["Width"].GetInt();
        const int height = object["Height"].GetInt();
        // The floating window is made around its area: its frame lies 5 pixels
        // left of and 25 above the area saved (WsFloating::FrameRect).
        auto root = m_Page.NewContainer(WsOrientation::Floating, WsAlignment::Row);
        // Taken before Float receives ownership; the pointer stays good because Float keeps a
        // container as the root itself.
        WsComponent* rootRaw = root.get();
        m_Page.Float(std::move(root), WsRect{x, y, width, height});
        rootRaw->SetMinSize({10, 10});
        // Must follow Float, which sets the desired size to the bare area: a saved 400 by 300
        // becomes 405 by 325 here.
        rootRaw->SetDesiredSize({width + 5, height + 25});
        children(task.side, rootRaw->GetId());
        return;
    }
    case RecordKind::Container:
    {
        const int orientation = object["Orientation"].GetInt();
        auto container = m_Page.NewContainer(orientation, object["ALI"].GetInt());
        // The saved size brings the page back as it was laid out.
        container->SetDesiredSize(SizeOf(object));
        WsComponent* placed = nullptr;
        if (task.line)
            placed = m_Page.AddTopContainer(std::move(container));
        else if (parent)
            placed = m_Page.Dock(std::move(container), parent, -1);
        // When the container found no place, its children are not queued, so the whole branch is
        // left out while the line still counts as a record.
        if (placed)
            children(task.line ? orientation : task.side, placed->GetId());
        return;
    }
    case RecordKind::TabbedPanel:
    {
        const auto windows = object.FindMember("Windows");
        if (windows == object.MemberEnd() || !parent)
            return;
        // Shared by the entries' tasks, so that the first window rebuilt can redirect the later
        // ones; it goes when the last of those tasks does.
        auto panel = std::make_shared<TabbedPanel>();
        panel->description.desired = SizeOf(object);
        panel->description.minimum = {10, 10};
        panel->description.side = task.side;
        panel->description.index = -1;
        panel->description.newContainer = task.line;
        panel->description.join = true;
        panel->target = parent->GetId();
        // Kept for the next save; the layout does not read a panel's alignment.
        if (const auto alignment = object.FindMember("ALI");
            alignment != object.MemberEnd() && alignment->value.IsInt())
            panel->alignment = alignment->value.GetInt();
        const auto entries = windows->value.GetArray();
        // Reversed like the children, so tabs are rebuilt in their saved order.
        for (auto entry = entries.End(); entry != entries.Begin();)
        {
            --entry;
            Task next;
            next.kind = Task::Kind::Entry;
            next.value = &*entry;
            next.panel = panel;
            m_Tasks.push_back(std::move(next));
        }
        return;
    }
    }
}

bool WsLayoutReader::Entry(const Task& task, bool& pause)
{
    const JsonValue& entry = *task.value;
    TabbedPanel& panel = *task.panel;
    const auto type = entry.FindMember("WindowType");
    if (type == entry.MemberEnd())
        return false;
    const auto param = entry.FindMember("Param");
    const WsRestoreDecision decision =
        WsLayoutFile::Decide(type->value.GetInt(),
                             param == entry.MemberEnd() ? std::string() : StringOf(param->value), m_Accounts);
    switch (decision.action)
    {
    case WsRestoreDecision::Action::Skip:
        return false;
    case WsRestoreDecision::Action::NotOwned:
        // A linear search keeps each account listed once, however many of its windows were saved.
        if (std::find(m_Result.notOwnedAccounts.begin(), m_Result.notOwnedAccounts.end(), decision.param) ==
            m_Result.notOwnedAccounts.end())
            m_Result.notOwnedAccounts.push_back(decision.param);
        return false;
    case WsRestoreDecision::Action::InvalidMenu:
        // Counts as a window for Next, but leaves the shared panel state alone, so the next entry
        // can still be the panel's first.
        m_Restorer.AddInvalidMenu();
        return true;
    case WsRestoreDecision::Action::Restore:
        break;
    }
    // Where it goes went away meanwhile: what was to go into it goes with it.
    WsComponent* target = m_Page.Find(panel.target);
    if (!target)
        return false;
    panel.description.caption = WindowTypeName(type->value.GetInt());
    WsComponent* holder =
        m_Restorer.RestoreWindow(type->value.GetInt(), decision.param, panel.description, target);
    // The first window goes into the parent container and yields a tabbed panel; from then on the
    // target is that panel, so later entries join it as tabs. The saved alignment is applied at
    // the same moment, once.
    if (panel.first && holder)
    {
        panel.first = false;
        panel.target = holder->GetId();
        if (panel.alignment)
            holder->SetAlignment(*panel.alignment);
    }
    // Reached even when RestoreWindow returned null, so that attempt also ends the step and may
    // ask for a pause.
    pause = decision.pauseAfter;
    return true;
}

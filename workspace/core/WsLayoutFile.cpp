#include "workspace/core/WsLayoutFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/AtomicFile.h"
#include "platform/ByteOrderMark.h"
#include "workspace/core/WindowTypes.h"
#include "workspace/core/WsPage.h"

namespace
{
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using JsonValue = rapidjson::Value;

// Coordinates and sizes beyond any screen are refused, so that the sums the
// reader makes of them cannot overflow.
constexpr int CoordinateLimit = 1'000'000;
// Containers nest a few levels deep in practice; a deeper record is not one the program wrote.
constexpr int DepthLimit = 32;
// A layout is a few kilobytes; anything this large is not a layout file.
constexpr std::uintmax_t FileSizeLimit = 16u << 20;

void WriteString(JsonWriter& writer, const std::string& text)
{
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteRect(JsonWriter& writer, const WsRect& rect)
{
    writer.Key("Top");
    writer.Int(rect.y);
    writer.Key("Left");
    writer.Int(rect.x);
    writer.Key("Bottom");
    writer.Int(rect.y + rect.height - 1);
    writer.Key("Right");
    writer.Int(rect.x + rect.width - 1);
}

void WriteComponent(const WsComponent& component, JsonWriter& writer,
                    const std::function<WsWindowRecord(PanelHandle)>& window)
{
    for (size_t i = 0; i < component.GetChildCount(); ++i)
    {
        const WsComponent& child = *component.GetChild(i);
        writer.StartObject();
        writer.Key("Name");
        WriteString(writer, child.GetCaption());
        WriteRect(writer, child.GetRect());
        writer.Key("Docked");
        writer.Bool(child.IsDocked());
        writer.Key("Index");
        writer.Int(static_cast<int>(i));
        writer.Key("ALI");
        writer.Int(child.GetAlignment());
        if (child.IsContainer())
        {
            writer.Key("Orientation");
            writer.Int(child.GetOrientation());
            writer.Key("Children");
            writer.StartArray();
            WriteComponent(child, writer, window);
            writer.EndArray();
        }
        else if (child.IsTabbedPanel())
        {
            writer.Key("Windows");
            writer.StartArray();
            for (const auto& tab : child.GetChildren())
            {
                if (!tab->IsTab())
                    continue;
                const WsWindowRecord record = window(tab->GetPanel());
                writer.StartObject();
                writer.Key("WindowType");
                writer.Int(record.type);
                writer.Key("Param");
                WriteString(writer, record.param);
                writer.EndObject();
            }
            writer.EndArray();
        }
        writer.EndObject();
    }
}

enum class RecordKind
{
    Floating,
    TabbedPanel,
    Container
};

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
    if (!object.HasMember("Children") && type != WindowType::TopContainer)
        return RecordKind::TabbedPanel;
    return RecordKind::Container;
}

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

bool HasRect(const JsonValue& object)
{
    return HasType(object, "Name", rapidjson::kStringType) && IsCoordinate(object, "Top") &&
           IsCoordinate(object, "Left") && IsCoordinate(object, "Bottom") && IsCoordinate(object, "Right");
}

// The whole record is checked before any of it is built, so that a refused
// record leaves nothing half made.
bool CheckRecord(const JsonValue& object, int depth, bool line)
{
    if (!object.IsObject() || depth > DepthLimit)
        return false;
    const auto type = object.FindMember("WindowType");
    if (type != object.MemberEnd() && !type->value.IsInt())
        return false;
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
        return line && IsCoordinate(object, "ScreenX") && IsCoordinate(object, "ScreenY") &&
               IsIntIn(object, "Width", 0, CoordinateLimit) &&
               IsIntIn(object, "Height", 0, CoordinateLimit) && childrenFine();
    case RecordKind::Container:
        return HasRect(object) && HasInt(object, "Orientation") && HasInt(object, "ALI") && childrenFine();
    case RecordKind::TabbedPanel:
        // A tabbed panel stands only in a container.
        if (line || !HasRect(object) || !IsArrayOrMissing(object, "Windows"))
            return false;
        if (!object.HasMember("Windows"))
            return true;
        for (const JsonValue& entry : object["Windows"].GetArray())
        {
            if (!entry.IsObject())
                return false;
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

WsSize SizeOf(const JsonValue& object)
{
    // Checked to lie within the coordinate limits: no overflow.
    const int width = object["Right"].GetInt() - object["Left"].GetInt() + 1;
    const int height = object["Bottom"].GetInt() - object["Top"].GetInt() + 1;
    return WsSize{std::max(0, width), std::max(0, height)};
}

std::string StringOf(const JsonValue& value)
{
    return std::string(value.GetString(), value.GetStringLength());
}

class Rebuild
{
public:
    Rebuild(WsPage& page, const WsAccountList& accounts, WsLayoutRestorer& restorer,
            std::vector<std::string>& notOwned)
        : m_Page(page), m_Accounts(accounts), m_Restorer(restorer), m_NotOwned(notOwned)
    {
    }

    void Record(const JsonValue& object, int side, bool line, WsComponent* parent)
    {
        switch (KindOf(object))
        {
        case RecordKind::Floating:
            Floating(object, side);
            break;
        case RecordKind::Container:
            Container(object, side, line, parent);
            break;
        case RecordKind::TabbedPanel:
            TabbedPanel(object, side, line, parent);
            break;
        }
    }

private:
    void Children(const JsonValue& object, int side, WsComponent* parent)
    {
        for (const JsonValue& child : object["Children"].GetArray())
            Record(child, side, false, parent);
    }

    void Floating(const JsonValue& object, int side)
    {
        const int x = object["ScreenX"].GetInt();
        const int y = object["ScreenY"].GetInt();
        const int width = object["Width"].GetInt();
        const int height = object["Height"].GetInt();
        // The floating window is made around its area: its frame lies 5 pixels
        // left of and 25 above the area saved (WsFloating::FrameRect).
        auto root = m_Page.NewContainer(WsOrientation::Floating, WsAlignment::Row);
        WsComponent* rootRaw = root.get();
        m_Page.Float(std::move(root), WsRect{x, y, width, height});
        rootRaw->SetMinSize({10, 10});
        rootRaw->SetDesiredSize({width + 5, height + 25});
        Children(object, side, rootRaw);
    }

    void Container(const JsonValue& object, int side, bool line, WsComponent* parent)
    {
        const int orientation = object["Orientation"].GetInt();
        auto container = m_Page.NewContainer(orientation, object["ALI"].GetInt());
        // The saved size brings the page back as it was laid out.
        container->SetDesiredSize(SizeOf(object));
        WsComponent* placed = nullptr;
        if (line)
            placed = m_Page.AddTopContainer(std::move(container));
        else if (parent)
            placed = m_Page.Dock(std::move(container), parent, -1);
        if (!placed)
            return;
        Children(object, line ? orientation : side, placed);
    }

    void TabbedPanel(const JsonValue& object, int side, bool line, WsComponent* parent)
    {
        const auto windows = object.FindMember("Windows");
        if (windows == object.MemberEnd() || !parent)
            return;
        WsChildDescription description;
        description.desired = SizeOf(object);
        description.minimum = {10, 10};
        description.side = side;
        description.index = -1;
        description.newContainer = line;
        description.join = true;
        WsComponent* target = parent;
        bool first = true;
        for (const JsonValue& entry : windows->value.GetArray())
        {
            const auto type = entry.FindMember("WindowType");
            if (type == entry.MemberEnd())
                continue;
            const auto param = entry.FindMember("Param");
            const WsRestoreDecision decision = WsLayoutFile::Decide(
                type->value.GetInt(), param == entry.MemberEnd() ? std::string() : StringOf(param->value),
                m_Accounts);
            if (decision.action == WsRestoreDecision::Action::Skip)
                continue;
            if (decision.action == WsRestoreDecision::Action::NotOwned)
            {
                if (std::find(m_NotOwned.begin(), m_NotOwned.end(), decision.param) == m_NotOwned.end())
                    m_NotOwned.push_back(decision.param);
                continue;
            }
            if (decision.action == WsRestoreDecision::Action::InvalidMenu)
            {
                m_Restorer.AddInvalidMenu();
                continue;
            }
            description.caption = WindowTypeName(type->value.GetInt());
            WsComponent* panel =
                m_Restorer.RestoreWindow(type->value.GetInt(), decision.param, description, target);
            if (first && panel)
            {
                first = false;
                target = panel;
                // Kept for the next save; the layout does not read a panel's alignment.
                const auto alignment = object.FindMember("ALI");
                if (alignment != object.MemberEnd() && alignment->value.IsInt())
                    panel->SetAlignment(alignment->value.GetInt());
            }
            if (decision.pauseAfter)
                m_Restorer.Pause();
        }
    }

    WsPage& m_Page;
    const WsAccountList& m_Accounts;
    WsLayoutRestorer& m_Restorer;
    std::vector<std::string>& m_NotOwned;
};

/// The account a saved account window names: the first bracketed field of
/// a profit-and-loss state, else the text before the first "[" (the grid
/// settings follow it).
std::string AccountOfParam(int type, const std::string& param)
{
    constexpr int ProfitAndLossType = 37;
    if (type != ProfitAndLossType)
        return param.substr(0, param.find('['));
    if (param.empty() || param.front() != '[')
        return {};
    const size_t close = param.find(']');
    return close == std::string::npos ? std::string() : param.substr(1, close - 1);
}
} // namespace

std::string WsLoadResult::Message(const std::string& path) const
{
    std::string message;
    switch (status)
    {
    case Status::Loaded:
        break;
    case Status::ParseError:
        message = "LoadWorkspace: " + std::to_string(parseError);
        break;
    case Status::OpenFailed:
    case Status::Refused:
    case Status::Aborted:
        message = "LoadWorkspace: Failed to load " + path;
        break;
    }
    // The code alone says nothing to the customer: which file, which of its
    // lines, and what in it could not be read.
    if (status != Status::Loaded && status != Status::OpenFailed)
    {
        message += "\n" + path;
        if (line > 0)
            message += ", line " + std::to_string(line);
        message += ": " + (detail.empty() ? std::string("the page could not be read") : detail) + ".";
        if (status != Status::Aborted)
            message += records == 0   ? std::string(" No window was opened.")
                       : records == 1 ? std::string(" The windows of the line before it were opened.")
                                      : " The windows of the " + std::to_string(records) +
                                            " lines before it were opened.";
    }
    if (notOwnedAccounts.empty())
        return message;
    std::string accounts;
    for (const std::string& account : notOwnedAccounts)
        accounts += (accounts.empty() ? "" : ", ") + account;
    if (!message.empty())
        message += "\n";
    message += path + ": the windows of account " + accounts + " were not opened; the account is not yours.";
    return message;
}

std::string WsLayoutFile::Write(const WsPage& page, const std::function<WsWindowRecord(PanelHandle)>& window)
{
    std::string file;
    auto append = [&file](const rapidjson::StringBuffer& buffer)
    {
        file.append(buffer.GetString(), buffer.GetSize());
        file.append("\n\n");
    };
    for (const auto& top : page.GetTopContainers())
    {
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        writer.StartObject();
        if (top->GetChildCount() > 0)
        {
            writer.Key("WindowType");
            writer.Int(WindowType::TopContainer);
            writer.Key("Name");
            writer.String("");
            WriteRect(writer, top->GetRect());
            writer.Key("Docked");
            writer.Bool(top->IsDocked());
            writer.Key("Orientation");
            writer.Int(top->GetOrientation());
            writer.Key("ALI");
            writer.Int(top->GetAlignment());
            writer.Key("Children");
            writer.StartArray();
            WriteComponent(*top, writer, window);
            writer.EndArray();
        }
        writer.EndObject();
        append(buffer);
    }
    for (const auto& floating : page.GetFloatingWindows())
    {
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        writer.StartObject();
        const WsComponent& root = *floating->root;
        if (root.GetChildCount() > 0)
        {
            const WsRect& area = root.GetRect();
            writer.Key("WindowType");
            writer.Int(WindowType::Floating);
            writer.Key("ScreenX");
            writer.Int(area.x);
            writer.Key("ScreenY");
            writer.Int(area.y);
            writer.Key("Width");
            writer.Int(area.width);
            writer.Key("Height");
            writer.Int(area.height);
            writer.Key("Children");
            writer.StartArray();
            WriteComponent(root, writer, window);
            writer.EndArray();
        }
        writer.EndObject();
        append(buffer);
    }
    return file;
}

WsLoadResult WsLayoutFile::Read(std::string_view text, WsPage& page, const WsAccountList& accounts,
                                WsLayoutRestorer& restorer)
{
    text = WithoutByteOrderMark(text);
    WsLoadResult result;
    Rebuild rebuild(page, accounts, restorer, result.notOwnedAccounts);
    size_t start = 0;
    size_t lineNumber = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        rapidjson::Document document;
        // Iterative: a line of a million brackets must not exhaust the stack.
        document.Parse<rapidjson::kParseIterativeFlag>(line.data(), line.size());
        if (document.HasParseError())
        {
            result.status = WsLoadResult::Status::ParseError;
            result.parseError = static_cast<int>(document.GetParseError());
            result.line = lineNumber;
            std::string why = rapidjson::GetParseError_En(document.GetParseError());
            if (!why.empty() && why.back() == '.')
                why.pop_back();
            result.detail = "not a window record (" + why + ", at character " +
                            std::to_string(document.GetErrorOffset() + 1) + ")";
            return result;
        }
        if (!document.IsObject() || document.MemberCount() == 0)
            continue;
        if (!CheckRecord(document, 0, true))
        {
            result.status = WsLoadResult::Status::Refused;
            result.line = lineNumber;
            result.detail = "a window record with a value missing, of the wrong kind or out of range";
            return result;
        }
        rebuild.Record(document, -1, true, nullptr);
        ++result.records;
    }
    return result;
}

WsLoadResult WsLayoutFile::Load(const std::filesystem::path& path, WsPage& page,
                                const WsAccountList& accounts, WsLayoutRestorer& restorer)
{
    WsLoadResult failed;
    failed.status = WsLoadResult::Status::OpenFailed;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > FileSizeLimit || error)
        return failed;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return failed;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return failed;
    return Read(text, page, accounts, restorer);
}

bool WsLayoutFile::Save(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code error;
    return Save(path, bytes, error);
}

bool WsLayoutFile::Save(const std::filesystem::path& path, std::string_view bytes, std::error_code& error)
{
    if (path.empty())
    {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return ReplaceFileAtomically(path, bytes, error);
}

WsRestoreDecision WsLayoutFile::Decide(int type, const std::string& param, const WsAccountList& accounts)
{
    using Action = WsRestoreDecision::Action;
    switch (type)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 22:
    case 23:
    case 25:
    case 27:
    case 29:
    case 31:
    case 32:
    case 33:
    case 39:
        return {Action::Restore, param, false};
    case 21:
        if (param.empty())
            return {Action::Skip, {}, false};
        [[fallthrough]];
    case 18:
    case 19:
    case 20:
    case 35:
    case 36:
    case 37:
    case 40:
    case 41:
    case 43:
    case 44:
    {
        if (accounts.GetAccountCount() == 0)
            return {Action::InvalidMenu, {}, false};
        // A file is shared by every user of the installation: another
        // user's account is neither opened nor asked a PIN for.
        if (std::string account = AccountOfParam(type, param);
            !account.empty() && !accounts.HasAccount(account))
            return {Action::NotOwned, std::move(account), false};
        const bool pause =
            type == 18 || type == 19 || type == 35 || type == 36 || type == 37 || type == 43 || type == 44;
        return {Action::Restore, param.empty() ? accounts.GetFirstAccountId() : param, pause};
    }
    case 28:
    case 30:
        if (accounts.GetAccountCount() > 0 && accounts.HasAccount(param))
            return {Action::Restore, param, false};
        return {Action::Skip, {}, false};
    default:
        return {Action::Skip, {}, false};
    }
}

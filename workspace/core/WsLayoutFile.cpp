/*
 * Writes a page as text, reads such text back into a page, and decides which saved windows may be
 * restored. Write puts out one JSON object per top container and then one per floating window,
 * with WriteComponent descending through the children. Load gets the bytes from ReadFile and
 * passes them to Read, which drives a WsLayoutReader step by step until it is done. The outcome
 * travels in a WsLoadResult, whose Message turns it into text for the user. Decide is a plain
 * lookup by window type and account list and changes nothing.
 */
#include "workspace/core/WsLayoutFile.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/AtomicFile.h"
#include "workspace/core/WindowTypes.h"
#include "workspace/core/WsLayoutReader.h"
#include "workspace/core/WsPage.h"

namespace
{
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;
// A layout is a few kilobytes; anything this large is not a layout file.
constexpr std::uintmax_t FileSizeLimit = 16u << 20;

// The length is passed along, so a zero byte inside the text does not cut it short.
void WriteString(JsonWriter& writer, const std::string& text)
{
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Bottom and Right are the last pixels inside the rectangle, not the edges beyond it: y 10 with
// height 20 gives Top 10 and Bottom 29. A reader has to add 1 to get the size back.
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

// Writes the children of `component`, not the component itself; the caller has opened the array
// they go into and closes it afterwards. Containers recurse, while tabbed panels end the descent
// with a list of their windows.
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
                // The page knows a window only by its handle; the callback supplies the type and
                // the parameter that identify it in the file.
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

/// The account a saved account window names: the first bracketed field of
/// a profit-and-loss state, else the text before the first "[" (the grid
/// settings follow it).
std::string AccountOfParam(int type, const std::string& param)
{
    constexpr int ProfitAndLossType = 37;
    // For type 37, "[A1][x]" gives "A1"; for the others "A1[x]" gives "A1", and text without a
    // bracket is taken whole, because substr accepts npos as a length.
    if (type != ProfitAndLossType)
        return param.substr(0, param.find('['));
    if (param.empty() || param.front() != '[')
        return {};
    const size_t close = param.find(']');
    return close == std::string::npos ? std::string() : param.substr(1, close - 1);
}
} // namespace

// Builds up to two parts: what went wrong with the load, and which accounts were passed over. Both
// can appear together, and the result is empty when the page loaded and no account was passed
// over.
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
        // This part is left out for OpenFailed, where no text was read and so no line can be
        // named. A `line` of 0 stands for no known line.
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
    // Accounts are reported after a successful load too, since passing over their windows does not
    // make it fail.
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

// The result is not one JSON document but a series of objects, each followed by an empty line. Top
// containers come first, in page order, then the floating windows.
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
        // A container without children still writes an empty object, so each top container has its
        // entry in the file.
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
            // LayoutPage gives floating roots their screen rectangle, so these are screen
            // coordinates as of the last layout. Width and Height are plain sizes here, unlike the
            // inclusive edges of WriteRect.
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
    WsLayoutReader reader(std::string(text), page, accounts, restorer);
    // The reader hands control back between steps, and a Pause step lets the restorer act before
    // the next one is asked for. The result is fetched only after Done.
    for (WsLayoutReader::Step step = reader.Next(); step != WsLayoutReader::Step::Done; step = reader.Next())
    {
        if (step == WsLayoutReader::Step::Pause)
            restorer.Pause();
    }
    return reader.GetResult();
}

std::optional<std::string> WsLayoutFile::ReadFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overloads report failure without throwing. When the size cannot be read,
    // file_size returns the largest possible value, so the limit refuses that file as well. A file
    // of exactly the limit is still read.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > FileSizeLimit || error)
        return std::nullopt;
    // Binary mode keeps the bytes as they are, without line-end translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return text;
}

WsLoadResult WsLayoutFile::Load(const std::filesystem::path& path, WsPage& page,
                                const WsAccountList& accounts, WsLayoutRestorer& restorer)
{
    const std::optional<std::string> text = ReadFile(path);
    if (!text)
    {
        // Returning here leaves the page and the restorer untouched, as neither has been used yet.
        WsLoadResult failed;
        failed.status = WsLoadResult::Status::OpenFailed;
        return failed;
    }
    return Read(*text, page, accounts, restorer);
}

bool WsLayoutFile::Save(const std::filesystem::path& path, std::string_view bytes)
{
    // For callers that need only success or failure; the reason is dropped.
    std::error_code error;
    return Save(path, bytes, error);
}

bool WsLayoutFile::Save(const std::filesystem::path& path, std::string_view bytes, std::error_code& error)
{
    // An empty path is refused before the file system is touched, with an error the caller can
    // show like any other.
    if (path.empty())
    {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return ReplaceFileAtomically(path, bytes, error);
}

// Sorts window types into those restored as saved, those tied to an account, and those not
// restored. The returned param is what the window is to be opened with, except for NotOwned, where
// it carries the account name to report.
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
        // Type 21 needs a saved parameter. With one, it goes through the same account checks as
        // the types below; without one, it is skipped rather than given the first account.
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
        // This comes first because the fallback below takes the first account, which requires that
        // there is one.
        if (accounts.GetAccountCount() == 0)
            return {Action::InvalidMenu, {}, false};
        // A file is shared by every user of the installation: another
        // user's account is neither opened nor asked a PIN for.
        if (std::string account = AccountOfParam(type, param);
            !account.empty() && !accounts.HasAccount(account))
            return {Action::NotOwned, std::move(account), false};
        // Types 20, 21, 40 and 41 share the account checks but ask for no pause.
        const bool pause =
            type == 18 || type == 19 || type == 35 || type == 36 || type == 37 || type == 43 || type == 44;
        // The parameter goes on whole, with whatever follows the account name: "A1[x]" is checked
        // as "A1" but restored as "A1[x]". An empty one is replaced by the first account.
        return {Action::Restore, param.empty() ? accounts.GetFirstAccountId() : param, pause};
    }
    case 28:
    case 30:
        // Here the whole parameter must be an account name, with no bracket cut off. An account
        // not in the list is skipped silently instead of being reported as NotOwned.
        if (accounts.GetAccountCount() > 0 && accounts.HasAccount(param))
            return {Action::Restore, param, false};
        return {Action::Skip, {}, false};
    // A type not listed above is skipped, so a new window type has to be added here before it is
    // restored.
    default:
        return {Action::Skip, {}, false};
    }
}

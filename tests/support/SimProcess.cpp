/*
 * Runs the simulator as a child process and drives it over HTTP. The constructor makes a temporary
 * folder, spawns the child with pipes on its stdin and stdout, and reads the announced ports and
 * CA path until the line "ready"; Stop closes stdin, waits for the child and deletes the folder.
 * Commands are sent as JSON through Control, and logs and counts come back as JSON through
 * ControlGet, except in Held, which reads a bare number. A failed exchange or a status other than
 * 200 becomes an exception, so a test cannot go on unaware of it.
 */
#include "tests/support/SimProcess.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "sim/SimHex.h"

// posix_spawn takes the child's environment as an argument; this hands on the test process's own,
// with any setenv changes made before the start.
extern char** environ;

namespace
{
// Covers the whole start up to "ready", not each line.
constexpr auto kStartTimeout = std::chrono::seconds(20);

// Reads one line of the child's output, without its newline. It takes a byte at a time so that
// nothing beyond the newline leaves the pipe and the next call starts exactly at the next line.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string line;
    for (;;)
    {
        // Worked out again on each pass, so a child that trickles out bytes cannot stretch the
        // limit. The cast drops fractions: 0.9 ms left counts as 0 and ends the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("tickora-sim did not start in time");
        pollfd pfd{fd, POLLIN, 0};
        // A time-out or an interrupted wait goes back to the check above, which decides whether to
        // give up.
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        // 0 is the end of the pipe: no process holds its write end any more, as when the child has
        // exited.
        if (n <= 0)
            throw std::runtime_error("tickora-sim ended before it was ready");
        if (c == '\n')
            return line;
        line += c;
    }
}

int PortOf(const std::string& address)
{
    return std::stoi(address.substr(address.rfind(':') + 1));
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length along, so text with a zero byte inside is written whole.
void WriteText(JsonWriter& json, const std::string& text)
{
    json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

/// A script step for the control interface: the request's name plus the
/// members `fields` writes.
std::string Step(const std::string& request, const std::function<void(JsonWriter&)>& fields)
{
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("request");
    WriteText(json, request);
    // Runs while the object is open, so `fields` must write complete pairs of key and value. If it
    // writes nothing, the step holds the request's name alone.
    fields(json);
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The member must exist and be a string, since rapidjson asserts this instead of reporting an
// error. The result is a copy and may outlive the document.
std::string Text(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value& value = object[key];
    return std::string(value.GetString(), value.GetStringLength());
}
} // namespace

// Returns once the simulator has said "ready", so its ports can be used at once; a failed start
// throws. The caller's `arguments` follow the fixed ones on the command line.
SimProcess::SimProcess(std::vector<std::string> arguments)
{
    // mkdtemp replaces the six X in place, so afterwards this string holds the real folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tickora-simtest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a folder for the simulator");
    m_Folder = pattern;

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of the spawned programs. A child holding a copy of
    // its own stdin's write end would never see end of file there, and Stop relies on that.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create pipes for the simulator");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on descriptors 0 and 1 do not inherit close-on-exec, so just these two ends
    // reach the child.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string program = TICKORA_SIM_PATH;
    const std::string folder = m_Folder.string();
    const std::string log = (m_Folder / "activity.log").string();
    std::vector<std::string> args = {program, "--cert-dir", folder, "--exit-on-stdin-eof", "--log", log};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself, with 0 for success.
    const int spawned = ::posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's two ends are then closed on this side. With the write end of its stdout still
    // open here, ReadLine would not see end of file when the child dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_Stdin = in[1];
    if (spawned != 0)
    {
        ::close(out[0]);
        m_Pid = -1;
        throw std::runtime_error("cannot start " + program);
    }

    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    try
    {
        // All lines share one deadline. They may come in any order before "ready", and keys not
        // named below are skipped.
        for (std::string line = ReadLine(out[0], deadline); line != "ready";
             line = ReadLine(out[0], deadline))
        {
            // Splits at the first blank only, so a path with blanks stays whole: "ca /tmp/a
            // b/ca.pem" gives the value "/tmp/a b/ca.pem". A line without a blank gets an empty
            // value.
            const size_t blank = line.find(' ');
            const std::string key = line.substr(0, blank);
            const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
            if (key == "https")
                m_HttpsPort = PortOf(value);
            else if (key == "https-wrong-name")
                m_WrongNamePort = PortOf(value);
            else if (key == "control")
                m_ControlPort = PortOf(value);
            else if (key == "stream")
                m_StreamPort = PortOf(value);
            else if (key == "update")
                m_UpdatePort = PortOf(value);
            else if (key == "ca")
                m_CaFile = value;
        }
    }
    catch (...)
    {
        ::close(out[0]);
        // No destructor runs for an object whose constructor throws, so the child and the folder
        // are dealt with here.
        Stop();
        throw;
    }
    ::close(out[0]);
}

SimProcess::~SimProcess()
{
    Stop();
}

// The order matters: closing stdin is what tells the child to leave, and the folder goes last
// because the child keeps its log there. Each part resets its member, so a second call finds
// nothing to do.
void SimProcess::Stop()
{
    if (m_Stdin >= 0)
    {
        ::close(m_Stdin);
        m_Stdin = -1;
    }
    if (m_Pid > 0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        // With WNOHANG the result is 0 while the child still runs. Its process id or an error ends
        // the loop, and collecting the status leaves no zombie behind.
        while (::waitpid(m_Pid, &status, WNOHANG) == 0)
        {
            // A child still there after ten seconds is killed. SIGKILL cannot be ignored, so the
            // wait without WNOHANG does come back.
            if (std::chrono::steady_clock::now() > deadline)
            {
                ::kill(m_Pid, SIGKILL);
                ::waitpid(m_Pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_Pid = -1;
    }
    if (!m_Folder.empty())
    {
        // With an error code a failed removal is not thrown; an exception leaving the destructor
        // would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
        m_Folder.clear();
    }
}

// The argument is appended unchanged, so it must start with a slash and be escaped already.
std::string SimProcess::Url(const std::string& pathAndQuery) const
{
    return "https://127.0.0.1:" + std::to_string(m_HttpsPort) + pathAndQuery;
}

namespace
{
/// A client of the control interface. Patient: on a machine whose every core
/// is busy the simulator may take seconds to get to a request, and a test
/// that gives up then fails for the machine, not for the program.
httplib::Client ControlClient(int port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(30));
    client.set_read_timeout(std::chrono::seconds(60));
    client.set_write_timeout(std::chrono::seconds(30));
    return client;
}
} // namespace

void SimProcess::Control(const std::string& path, const std::string& json) const
{
    httplib::Client client = ControlClient(m_ControlPort);
    const httplib::Result result = client.Post(path.c_str(), json, "application/json");
    // The result is false when no answer came at all, so it has to be tested before its status is
    // read.
    if (!result || result->status != 200)
        throw std::runtime_error("the simulator refused " + path);
}

void SimProcess::NextReply(const std::string& request, int status, const std::string& body,
                           const Headers& headers) const
{
    Control("/control/next", Step(request,
                                  [&](JsonWriter& json)
                                  {
                                      json.Key("status");
                                      json.Int(status);
                                      json.Key("body");
                                      WriteText(json, body);
                                      json.Key("headers");
                                      json.StartArray();
                                      // Headers go as an array of name and value pairs, not as an
                                      // object, so their order is kept and a name such as
                                      // Set-Cookie may appear twice.
                                      for (const auto& [name, value] : headers)
                                      {
                                          json.StartArray();
                                          WriteText(json, name);
                                          WriteText(json, value);
                                          json.EndArray();
                                      }
                                      json.EndArray();
                                  }));
}

void SimProcess::DelayNext(const std::string& request, std::chrono::milliseconds delay) const
{
    Control("/control/next", Step(request,
                                  [&](JsonWriter& json)
                                  {
                                      json.Key("delay_ms");
                                      // The count must fit an int; a delay of two seconds is sent
                                      // as 2000.
                                      json.Int(static_cast<int>(delay.count()));
                                  }));
}

void SimProcess::CloseNext(const std::string& request) const
{
    Control("/control/next", Step(request,
                                  [](JsonWriter& json)
                                  {
                                      json.Key("close");
                                      json.Bool(true);
                                  }));
}

// Scripts the close twice, for a GET that is sent again after its first connection closes.
void SimProcess::FailNextGet(const std::string& request) const
{
    CloseNext(request);
    CloseNext(request);
}

// The path travels in the same "request" member that carries a request's name in other steps.
// CutNext and PadNext send the same shape and differ only in the key that holds the byte count.
void SimProcess::StallNext(const std::string& path, size_t bytes) const
{
    Control("/control/next", Step(path,
                                  [&](JsonWriter& json)
                                  {
                                      json.Key("stall_after");
                                      json.Uint64(bytes);
                                  }));
}

void SimProcess::CutNext(const std::string& path, size_t bytes) const
{
    Control("/control/next", Step(path,
                                  [&](JsonWriter& json)
                                  {
                                      json.Key("cut_after");
                                      json.Uint64(bytes);
                                  }));
}

void SimProcess::PadNext(const std::string& path, size_t bytes) const
{
    Control("/control/next", Step(path,
                                  [&](JsonWriter& json)
                                  {
                                      json.Key("pad_to");
                                      json.Uint64(bytes);
                                  }));
}

// Release under the same name is the counterpart, and Held can be polled between the two.
void SimProcess::HoldNext(const std::string& request) const
{
    Control("/control/next", Step(request,
                                  [](JsonWriter& json)
                                  {
                                      json.Key("hold");
                                      json.Bool(true);
                                  }));
}

void SimProcess::Release(const std::string& request) const
{
    Control("/control/release", Step(request, [](JsonWriter&) {}));
}

// Does not use ControlGet, because the answer is a bare number and not a JSON document. Passing
// the name as a parameter lets httplib escape it for the query.
int SimProcess::Held(const std::string& request) const
{
    httplib::Client client = ControlClient(m_ControlPort);
    const httplib::Params query{{"request", request}};
    const httplib::Result result = client.Get("/control/held", query, httplib::Headers());
    if (!result || result->status != 200)
        throw std::runtime_error("the simulator refused /control/held");
    return std::stoi(result->body);
}

rapidjson::Document SimProcess::ControlGet(const std::string& path) const
{
    httplib::Client client = ControlClient(m_ControlPort);
    const httplib::Result result = client.Get(path.c_str());
    if (!result || result->status != 200)
        throw std::runtime_error("the simulator did not answer " + path);
    rapidjson::Document doc;
    // Parse copies the strings into the document, so it stays valid after `result` is gone.
    doc.Parse(result->body.c_str(), result->body.size());
    if (doc.HasParseError())
        throw std::runtime_error("the simulator's answer to " + path + " is not JSON");
    return doc;
}

// Keeps the order of the simulator's log. Every member read here except "answered_us" must be
// present with the expected type.
std::vector<SimRequest> SimProcess::Received() const
{
    const rapidjson::Document doc = ControlGet("/control/requests");
    if (!doc.IsArray())
        throw std::runtime_error("the simulator's request log is not JSON");
    std::vector<SimRequest> received;
    for (const rapidjson::Value& item : doc.GetArray())
    {
        SimRequest request;
        request.method = Text(item, "method");
        request.path = Text(item, "path");
        request.query = Text(item, "query");
        request.name = Text(item, "request");
        request.body = Text(item, "body");
        request.receivedUs = item["at_us"].GetInt64();
        // When this is missing or not an integer, answeredUs keeps its default.
        if (item.HasMember("answered_us") && item["answered_us"].IsInt64())
            request.answeredUs = item["answered_us"].GetInt64();
        for (const rapidjson::Value& header : item["headers"].GetArray())
            request.headers.emplace_back(header[0].GetString(), header[1].GetString());
        received.push_back(std::move(request));
    }
    return received;
}

std::vector<SimRequest> SimProcess::Received(const std::string& request) const
{
    std::vector<SimRequest> named;
    // The returned list lives until the loop ends and belongs to nobody else, so its entries can
    // be moved out.
    for (SimRequest& received : Received())
    {
        if (received.name == request)
            named.push_back(std::move(received));
    }
    return named;
}

void SimProcess::EndSessions() const
{
    Control("/control/sessions/end", "{}");
}

void SimProcess::AddCorporateActions() const
{
    Control("/control/corpactions/add", "{}");
}

void SimProcess::SetConsolidation(bool on) const
{
    Control("/control/consolidation", on ? R"({"on":true})" : R"({"on":false})");
}

// Both values are put into the JSON as they are, so they must not contain quotes, backslashes or
// control characters.
void SimProcess::SetIfuaStatus(const std::string& user, const std::string& status) const
{
    Control("/control/funds/ifua", R"({"user":")" + user + R"(","status":")" + status + R"("})");
}

void SimProcess::Reset() const
{
    Control("/control/reset", "{}");
}

void SimProcess::PushStreamRecord(std::uint8_t type, const std::vector<std::uint8_t>& record,
                                  bool deflate) const
{
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("type");
    json.Uint(type);
    json.Key("record");
    // JSON text cannot hold raw bytes, so the record travels as hexadecimal, as it does on the way
    // back in StreamReceived.
    WriteText(json, SimHex(record));
    json.Key("deflate");
    json.Bool(deflate);
    json.EndObject();
    Control("/control/stream/push", std::string(buffer.GetString(), buffer.GetSize()));
}

void SimProcess::DamageNextStreamFrame(unsigned faults) const
{
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("faults");
    json.StartArray();
    const std::pair<unsigned, const char*> names[] = {
        {SimStreamSplit, "split"}, {SimStreamCorruptCrc, "corrupt-crc"}, {SimStreamWrongSize, "wrong-size"}};
    // Each fault is a bit, and faults may be combined: SimStreamSplit | SimStreamWrongSize sends
    // ["split","wrong-size"]. Without any known bit the list is empty.
    for (const auto& [fault, name] : names)
        if (faults & fault)
            json.String(name);
    json.EndArray();
    json.EndObject();
    Control("/control/stream/damage", std::string(buffer.GetString(), buffer.GetSize()));
}

void SimProcess::DropStreamConnections() const
{
    Control("/control/stream/drop", "{}");
}

// Frames with a bad checksum are included with CrcOk false, so a caller that wants intact ones
// must filter.
std::vector<SimStreamFrame> SimProcess::StreamReceived() const
{
    const rapidjson::Document doc = ControlGet("/control/stream/received");
    std::vector<SimStreamFrame> frames;
    for (const rapidjson::Value& item : doc["frames"].GetArray())
    {
        SimStreamFrame frame;
        frame.Connection = item["connection"].GetInt();
        frame.AtMs = item["at_ms"].GetInt64();
        frame.Type = static_cast<std::uint8_t>(item["type"].GetUint());
        frame.CrcOk = item["crc_ok"].GetBool();
        const auto record = SimFromHex(Text(item, "record"));
        // One unreadable record fails the whole call, so a test does not count from a partial
        // list.
        if (!record)
            throw std::runtime_error("the simulator's stream log holds a record that is not hexadecimal");
        frame.Record = *record;
        frames.push_back(std::move(frame));
    }
    return frames;
}

int SimProcess::StreamConnections() const
{
    // The temporary document lives to the end of this statement, long enough for the number to be
    // copied out.
    return ControlGet("/control/stream/received")["connections"].GetInt();
}

SimProcess::TlsConnections SimProcess::HttpsConnections() const
{
    const rapidjson::Document doc = ControlGet("/control/connections");
    // All three figures come from one answer, not from separate requests. They fill the struct by
    // position, so their order must match its members.
    return TlsConnections{doc["accepted"].GetInt(), doc["resumed"].GetInt(), doc["open"].GetInt()};
}

void SimProcess::CloseHttpsConnections() const
{
    Control("/control/connections/close", "{}");
}

int SimProcess::EndedStreamConnections() const
{
    return ControlGet("/control/stream/received")["ended"].GetInt();
}

std::vector<std::string> SimProcess::StreamTopics() const
{
    const rapidjson::Document doc = ControlGet("/control/stream/topics");
    std::vector<std::string> topics;
    for (const rapidjson::Value& item : doc.GetArray())
    {
        std::string key = Text(item, "key");
        // A topic without a key is named by its type number instead: type 12 becomes "type:12".
        if (key.empty())
            key.append("type:").append(std::to_string(item["type"].GetUint()));
        topics.push_back(std::move(key));
    }
    return topics;
}

// Call it before Stop, which deletes the folder with the log. A file that cannot be opened gives
// an empty string, not an exception.
std::string SimProcess::ActivityLog() const
{
    std::ifstream file(m_Folder / "activity.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

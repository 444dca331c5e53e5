#pragma once

#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/WorkerThread.h"
#include "transport/HttpTransport.h"

template <class Worker>
class OwnedRequest;
class RequestJoiner;

/// Background requests: a window owns a request object as a member (through
/// PolledRequest in ui/, which does the polling below), fills in its inputs,
/// starts it, and polls GetState() from a wxTimer until it is done.
///
/// Owner protocol (owner = the GUI thread):
///  1. While GetState() != 1, set the inputs (URL, body, cookie lines copied
///     from the engine's session list, transfer settings).
///  2. Start(); false means no run was started.
///  3. On each timer tick read GetState(); while 1, wait.
///  4. On 2: read m_Code and m_Response, act, then TryFinish() (back to 0).
///
/// The atomic state is the only synchronisation of the fields: the worker
/// writes m_Code and m_Response and then stores 2; the owner reads them only
/// after it read 2. The worker never touches a window.
///
/// Owners hold workers through OwnedRequest (transport/OwnedRequest.h), which
/// ends a running body before the worker's fields go. A run spends its
/// secrets: before it stores 2, a worker wipes the password, PIN or body it
/// was given (WipeSecrets), on every path, so an owner sets them before each
/// Start().
namespace thread_wrapper
{

/// Base of every background request. Each request object owns one
/// WorkerThread: the first Start() starts it, and every later run of the
/// same object runs on it, so a window that sends a request a hundred times
/// costs one thread, joined when the object goes.
///
/// Lifetime: a running body reads the fields of the derived classes, which
/// are gone by the time this base's destructor could join it. OwnedRequest
/// therefore cancels and joins (or hands over) a running worker before the
/// worker is destroyed; the join in this destructor is only a safety net.
class thread_request
{
public:
    enum State
    {
        Idle = 0,
        Running = 1,
        Done = 2,
        /// A second done value; TryFinish accepts it like Done.
        DoneAlt = 3,
    };

    thread_request() = default;
    virtual ~thread_request();
    thread_request(const thread_request&) = delete;
    thread_request& operator=(const thread_request&) = delete;

    /// Owner thread. Refused (false, nothing changes) while running. Otherwise
    /// runs Run() on the object's worker thread (started by the first run);
    /// when no thread can be created the state becomes 2 and the result is false.
    bool Start();
    /// Any thread: the state word.
    int GetState() const { return m_State.load(); }
    /// Any thread: the run has ended and waits for TryFinish.
    bool IsDone() const
    {
        const int state = GetState();
        return state == Done || state == DoneAlt;
    }
    /// Owner thread. In state 2 or 3: state 0, true (the run has already
    /// left the object). Otherwise false.
    virtual bool TryFinish();
    /// Owner thread, never the GUI thread: Start(), then waits until the run
    /// has ended, for an owner that is a worker itself. False when Start() was refused.
    bool StartAndWait();
    /// Owner thread: Cancel(), then waits until the run (if any) has ended;
    /// the worker thread stays for the next one. The wait is short for a
    /// cancellable kind; a kind that OutlivesOwner() is waited for in full,
    /// so owners hand those over instead (OwnedRequest, RequestJoiner).
    void CancelAndWait();
    /// Any thread: asks a running transfer to stop at once. Its body then ends
    /// as after a transfer error and stores 2; nothing happens when idle.
    /// Kinds that OutlivesOwner() finish their transfer regardless.
    void Cancel() { m_Stop.store(true); }
    /// True for kinds whose transfer must never be cut short once started
    /// (orders: the server may already hold one, and only the reply tells what
    /// became of it). Their owner's going hands them to RequestJoiner.
    virtual bool OutlivesOwner() const { return false; }
    /// Any thread: `onDone` is called after each later run has stored its
    /// done state, on the worker thread (on the caller's thread when Start()
    /// could not start a run), so that an owner can look at once instead of
    /// at its next poll. It must be quick, must not touch this request, and
    /// may be called after its owner has gone (a run handed to
    /// RequestJoiner): it reaches the owner only through something the owner
    /// detaches when it goes. Empty: nobody is told.
    void SetOnDone(std::function<void()> onDone);

    /// Result of the last run: the HTTP status, or the kind's failure code.
    int m_Code = 0;
    /// Result of the last run: the reply body, or an error text.
    std::string m_Response;
    /// 0 idle, 1 running, 2 done (3 also done). An owner may complete an idle
    /// request itself by writing the result fields and then storing 2.
    std::atomic<int> m_State{Idle};
    /// Trust store and time-out of the transfer; owners copy the engine's.
    TransferSettings m_Transfer;

protected:
    /// The body, on the worker thread. Reads only its own object's inputs,
    /// writes m_Code and m_Response, and stores 2 as its last act on fields.
    /// The base version finishes at once with m_Code 0.
    virtual void Run();

    /// Worker thread: what a run that threw leaves behind. The base reports
    /// `error` with m_Code 1; a kind with its own failure code and log line
    /// overrides it. RunGuarded stores 2 afterwards.
    virtual void OnFailure(const std::string& error);
    /// Overwrites the secrets among the inputs (WipeSecret) and leaves the
    /// outputs alone. Called on every path before the state becomes 2: by
    /// Finish(), after a throwing body, and when no thread could be started.
    /// The base holds none.
    virtual void WipeSecrets() noexcept {}

    /// Cancels a running body, waits for it and ends the worker thread; a
    /// no-op without a thread.
    void Join();
    /// Writes the result of a transfer: status and body, or `failureCode`
    /// and the error text.
    void Publish(const HttpReply& reply, int failureCode);
    /// Wipes the secrets and stores the done state; the body's last touch of
    /// its object.
    void Finish() noexcept
    {
        WipeSecrets();
        m_State.store(Done);
    }

    /// Set by Cancel() and Join(); cleared by Start().
    std::atomic<bool> m_Stop{false};

private:
    template <class>
    friend class ::OwnedRequest;
    friend class ::RequestJoiner;

    void RunGuarded() noexcept;
    /// Calls the done function, if any.
    void NotifyDone() noexcept;
    /// Ends the worker thread after the run in progress, without cancelling
    /// its transfer.
    void JoinThread();

    /// Set on the owner's thread, read on the worker's after a run.
    std::mutex m_OnDoneLock;
    std::function<void()> m_OnDone;
    WorkerThread m_Worker;
};

/// A form POST of m_PostFields to m_Url.
class postrequest_thread : public thread_request
{
public:
    std::string m_Url;
    /// The body: form fields with percent-encoded values, or JSON for the JSON
    /// kinds. Wiped by each run unless the kind says otherwise.
    std::string m_PostFields;
    CookieList m_Cookies;

protected:
    void Run() override;
    /// Wipes the body.
    void WipeSecrets() noexcept override;
    /// One transfer of the inputs with the given method; honours Cancel()
    /// when `cancellable`. Its own copy of the body is wiped afterwards.
    HttpReply Transfer(HttpMethod method, bool cancellable = true) const;
    /// The shared body of the order kinds: takes the start time, opens the
    /// day's request log in `logFolder`, runs the transfer (never cut short by
    /// Cancel()) and appends "[time] " + `line` after a reply, or only the
    /// error text after a failed transfer (with m_Code 0). A log that cannot
    /// be opened never stops the request.
    void RunLogged(HttpMethod method, const std::filesystem::path& logFolder, const std::string& line);
    /// RunLogged without its Finish(), with the time the line is stamped
    /// with: for a kind that publishes more before it finishes.
    void TransferLogged(HttpMethod method, const std::filesystem::path& logFolder, const std::string& line,
                        std::time_t started);
    /// The order kinds' OnFailure: m_Code 0, the error as the reply, and the
    /// error text alone as the log line, as after a failed transfer.
    void FailLogged(const std::filesystem::path& logFolder, const std::string& error);
};

/// A JSON POST of m_PostFields to m_Url.
class jsonrequest_thread : public postrequest_thread
{
protected:
    void Run() override;
};

/// A GET of m_Url.
class getrequest_thread : public thread_request
{
public:
    std::string m_Url;
    CookieList m_Cookies;

protected:
    void Run() override;
};

/// The second base of the account-bound form kinds: four texts with virtual
/// setters, so an owner may set the account through this base.
class account_related
{
public:
    virtual ~account_related() = default;

    virtual void SetAccount(const std::string& account);
    virtual void SetValue2(const std::string& value);
    virtual void SetValue3(const std::string& value);
    virtual void SetValue4(const std::string& value);

    std::string m_AccountId;
    std::string m_Value2;
    std::string m_Value3;
    std::string m_Value4;
};

/// Account-bound requests whose bodies live in their subsystems.
class account_request : public thread_request
{
public:
    std::string m_AccountId;
    /// The PIN, for the PIN-storing kind; wiped by each run.
    std::string m_Value2;
    std::string m_Value3;
    std::string m_Value4;

protected:
    void WipeSecrets() noexcept override;
};

/// Requests with a JSON body whose bodies live in their subsystems.
class json_request : public thread_request
{
public:
    void SetBody(const std::string& body);

    /// Wiped by each run.
    std::string m_Body;

protected:
    void WipeSecrets() noexcept override;
};

/// JSON requests bound to an account; bodies live in their subsystems.
class json_account_request : public thread_request
{
public:
    /// Wiped by each run, like the PIN in m_Value2.
    std::string m_Body;
    std::string m_AccountId;
    std::string m_Value2;
    std::string m_Value3;
    std::string m_Value4;

protected:
    void WipeSecrets() noexcept override;
};

} // namespace thread_wrapper

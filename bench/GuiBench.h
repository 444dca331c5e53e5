#pragma once

#include <functional>
#include <vector>

// What every GUI benchmark program shares: its main (GuiBenchMain.cpp) starts
// a wx application on the display and runs the benchmarks inside an active
// event loop, so that they can dispatch paint, size and timer events.

/// CPU time this thread has used, in seconds: the GUI thread's own cost,
/// whatever the display server and the other threads do meanwhile.
double ThreadSeconds();

/// The mean of `values`; 0 for none.
double Mean(const std::vector<double>& values);

/// The middle value of `values`, or the mean of the two middle ones; 0 for
/// none. One refresh's cost swings with what else the machine runs at that
/// moment; the median is the cost of the usual refresh.
double Median(std::vector<double> values);

class wxWindow;

/// Paints now what is invalid in `topLevel` and every window in it, in one
/// pass, as the toolkit's frame clock paints while the program runs. wx's
/// Update() would first wait for the display server to finish drawing what
/// it was sent, once per window: a wait the running program never has.
void PaintNow(wxWindow& topLevel);

/// Waits until the display server has drawn everything sent to it so far:
/// a refresh shows once it is drawn, and Xvfb draws on the CPU.
void WaitForDisplay(wxWindow& topLevel);

/// Lets every pending event run, and then the idle handlers, again while one
/// of them asks for more, as the event loop does when nothing else is waiting.
void Pump();

/// Shows `frame` and lets its first layouts, sizes and paints run.
void ShowSettled(wxWindow& frame);

/// Destroys `frame` and lets its destruction run.
void DestroySettled(wxWindow& frame);

/// Refreshes a board benchmark runs before it measures: the first after the
/// board is shown paints every cell, the second reads every cell to find it
/// as painted. From the third on a refresh costs what it costs while the
/// board runs.
constexpr int kWarmUpRefreshes = 2;

/// The longest time the GUI thread's event loop goes without looking for
/// events (from one poll of the main context's sources to the next), from
/// its making on: what a click or a key waits at worst. Installs itself as
/// the main context's poll function; one at a time, GUI thread only.
class EventLoopGaps
{
public:
    EventLoopGaps();
    ~EventLoopGaps();
    EventLoopGaps(const EventLoopGaps&) = delete;
    EventLoopGaps& operator=(const EventLoopGaps&) = delete;

    /// Starts again: the gaps from now on.
    void Reset();
    /// The longest gap ended so far, in seconds.
    double Longest() const { return m_Longest; }
    /// The polls so far: one more once the gap now open has ended.
    long Polls() const { return m_Polls; }

    /// The poll function's marks around each poll.
    void BeforePoll();
    void AfterPoll();

private:
    double m_LastPoll = 0.0;
    double m_Longest = 0.0;
    long m_Polls = 0;
};

/// Runs `work` from the event loop (a queued call), the loop waiting for
/// events meanwhile, and returns once it has run.
void RunInLoop(const std::function<void()>& work);

/// Runs the event loop, waiting in it for events, until `done` holds.
void RunLoopUntil(const std::function<bool()>& done);

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "workspace/core/WsLayoutFile.h"

/// A layout file rebuilt one saved window at a time, so that its caller can
/// hand the event loop back between windows and wait the pauses after
/// account windows on a timer instead of in a sleep.
///
/// The rebuild is `WsLayoutFile::Read`'s, in the same order: each line is
/// checked whole before anything of it is built, a line that is not JSON or
/// a refused record ends the load with the records before it rebuilt.
/// Between two steps the page may change under the reader: the containers
/// and tabbed panels it still has to fill are held by their ids, and the
/// saved windows meant for one that is gone meanwhile are left out with it.
/// The restorer's `Pause` is never called: a step that wants the pause says
/// so. Not copyable: the page and the restorer are kept by reference and
/// must outlive the reader. GUI thread only, like the model.
class WsLayoutReader
{
public:
    /// What one step did.
    enum class Step
    {
        Window, ///< rebuilt a window (or opened a placeholder); more may follow
        Pause,  ///< rebuilt a window after which the reader waits before the next step
        Done    ///< the load has ended: `GetResult`
    };

    /// Reads `text` (a layout file's bytes) into `page`, adding to what it holds.
    WsLayoutReader(std::string text, WsPage& page, const WsAccountList& accounts, WsLayoutRestorer& restorer);
    ~WsLayoutReader();
    WsLayoutReader(const WsLayoutReader&) = delete;
    WsLayoutReader& operator=(const WsLayoutReader&) = delete;

    /// Rebuilds up to and including the next saved window; Done once there
    /// is none left (or the load ended). A restorer that throws ends the load
    /// there: the exception goes to the caller, and later steps are Done.
    Step Next();
    /// True once `Next` said Done (or threw).
    bool IsDone() const { return m_Done; }
    /// How the load ended; final once `IsDone`.
    const WsLoadResult& GetResult() const { return m_Result; }

private:
    struct Document;
    struct Task;
    struct TabbedPanel;

    /// Runs one task; true when it rebuilt a window, `pause` set when the reader waits after it.
    bool Run(Task task, bool& pause);
    /// Parses the next non-empty line and queues its record; false when the load ends here.
    bool ReadLine();
    /// Queues the rebuild of one checked record, its children after it.
    void Record(const Task& task);
    /// Rebuilds one entry of a tabbed panel's "Windows"; true when a window was rebuilt.
    bool Entry(const Task& task, bool& pause);

    std::string m_Text;
    size_t m_Position = 0;
    /// The file's line last read, from 1.
    size_t m_Line = 0;
    WsPage& m_Page;
    const WsAccountList& m_Accounts;
    WsLayoutRestorer& m_Restorer;
    /// The line being rebuilt; the tasks point into it.
    std::unique_ptr<Document> m_Document;
    /// What is left to do of the line, the next task last.
    std::vector<Task> m_Tasks;
    WsLoadResult m_Result;
    bool m_Done = false;
};

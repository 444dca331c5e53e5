#include "ui/core/GridRefreshWorker.h"

#include <utility>

#include "ui/core/GridRowView.h"

GridRefreshWorker::GridRefreshWorker(std::function<void()> onPublished)
    : m_OnPublished(std::move(onPublished))
{
}

GridRefreshWorker::~GridRefreshWorker()
{
    Pause();
    m_Worker.Stop();
    if (m_Rows != nullptr)
        m_Rows->SetCancelFlag(nullptr);
}

void GridRefreshWorker::SetRowView(GridRowView* rows)
{
    const bool paused = m_RefreshCancel.exchange(true);
    m_Worker.WaitIdle();
    if (m_Rows != nullptr)
        m_Rows->SetCancelFlag(nullptr);
    // A result of the former view is never committed into the new one.
    m_Published = false;
    m_RefreshBusy = false;
    m_Again = false;
    m_Rows = rows;
    if (m_Rows != nullptr)
        m_Rows->SetCancelFlag(&m_RefreshCancel);
    m_RefreshCancel = paused;
}

bool GridRefreshWorker::StartRefresh()
{
    if (m_RefreshCancel || m_Rows == nullptr)
        return false;
    if (m_RefreshBusy)
    {
        // A finished rebuild waiting for its commit read the rows before
        // whatever asks now (a fill made while paused): without a timer to
        // tick again, that change would never be shown. It runs after the commit.
        if (m_Published)
            m_Again = true;
        return false;
    }
    m_RefreshBusy = true;
    if (!m_Worker.Post([this] { RefreshWorker(); }))
    {
        m_RefreshBusy = false;
        return false;
    }
    return true;
}

void GridRefreshWorker::RefreshWorker()
{
    if (!m_RefreshCancel && m_Rows->Rebuild() && !m_RefreshCancel)
    {
        m_Published = true;
        m_OnPublished();
        return;
    }
    m_RefreshBusy = false;
}

bool GridRefreshWorker::CommitPublished()
{
    if (!m_Published.exchange(false))
        return false;
    m_Rows->CommitRows();
    m_RefreshBusy = false;
    if (std::exchange(m_Again, false))
        StartRefresh();
    return true;
}

void GridRefreshWorker::Pause()
{
    m_RefreshCancel = true;
    m_Worker.WaitIdle();
}

void GridRefreshWorker::Resume()
{
    m_RefreshCancel = false;
}

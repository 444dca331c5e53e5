#include "settings/ConfigSaver.h"

#include <utility>

#include "settings/AppConfig.h"

ConfigSaver::ConfigSaver(const AppConfig& config)
    : ConfigSaver([&config](std::error_code& error) { return config.Write(error); })
{
}

ConfigSaver::ConfigSaver(Write write) : m_Write(std::move(write)) {}

void ConfigSaver::SetOnSaved(std::function<void()> onSaved)
{
    m_OnSaved = std::move(onSaved);
}

void ConfigSaver::Save()
{
    {
        const std::lock_guard lock(m_Lock);
        if (m_Queued)
            return;
        m_Queued = true;
    }
    if (m_Worker.Post([this] { Run(); }))
        return;
    // Without a thread the settings are still written, only not in the background.
    Run();
}

void ConfigSaver::Wait()
{
    m_Worker.WaitIdle();
}

std::optional<std::error_code> ConfigSaver::TakeFailure()
{
    const std::lock_guard lock(m_Lock);
    return std::exchange(m_Failure, std::nullopt);
}

void ConfigSaver::Run()
{
    {
        // From here on a change needs a save of its own: this one may have
        // copied the values already.
        const std::lock_guard lock(m_Lock);
        m_Queued = false;
    }
    std::error_code error;
    const bool written = m_Write(error);
    {
        const std::lock_guard lock(m_Lock);
        if (written)
            m_Failure.reset();
        else
            m_Failure = error;
    }
    if (m_OnSaved)
        m_OnSaved();
}

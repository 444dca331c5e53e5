#include "engine/research/Research.h"

#include "engine/TableSchemas.h"

Research::Research()
{
    TableSchemas::Declare(*this);
}

std::string Research::GetNewsContent() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_NewsContent;
}

void Research::SetNewsContent(std::string content)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_NewsContent = std::move(content);
}

std::string Research::GetResearchContent() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ResearchContent;
}

void Research::SetResearchContent(std::string content)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ResearchContent = std::move(content);
}

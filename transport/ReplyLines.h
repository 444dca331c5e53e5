#pragma once

#include <cstddef>
#include <string_view>

/// The lines of a reply that carries one JSON value per line, as std::getline
/// gives them: a final line feed ends the last line and does not start an
/// empty one; an empty reply has none. The text must outlive the reader.
class ReplyLines
{
public:
    explicit ReplyLines(std::string_view text) : m_Text(text) {}

    /// The next line, without its line feed; false after the last.
    bool Next(std::string_view& line)
    {
        if (m_Pos >= m_Text.size())
            return false;
        const std::size_t end = m_Text.find('\n', m_Pos);
        if (end == std::string_view::npos)
        {
            line = m_Text.substr(m_Pos);
            m_Pos = m_Text.size();
        }
        else
        {
            line = m_Text.substr(m_Pos, end - m_Pos);
            m_Pos = end + 1;
        }
        return true;
    }

private:
    std::string_view m_Text;
    std::size_t m_Pos = 0;
};

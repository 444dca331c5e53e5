/*
 * Moves the whole process into a newly created temporary folder for an object's lifetime and back
 * again, and reads and writes whole files as raw bytes.
 */
#include "tests/support/TempWorkDir.h"

#include <fstream>
#include <random>
#include <sstream>

TempWorkDir::TempWorkDir() : m_Previous(std::filesystem::current_path())
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        auto candidate = base / ("tickora-test-" + std::to_string(rd()));
        // False means the name is already taken, so the loop draws another number; other errors
        // throw.
        if (std::filesystem::create_directory(candidate))
        {
            m_Dir = std::move(candidate);
            break;
        }
    }
    if (m_Dir.empty())
        throw std::runtime_error("cannot create a temporary working directory");
    std::filesystem::current_path(m_Dir);
}

TempWorkDir::~TempWorkDir()
{
    std::error_code ec;
    // Leaves the folder before deleting it; failures go to ec, as a destructor must not throw.
    std::filesystem::current_path(m_Previous, ec);
    std::filesystem::remove_all(m_Dir, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // A bare name such as "a.ini" has no parent to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The program's entry: the toolkit creates the application object and runs it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/init.h>

#include "app/MainApp.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
/// Where a scripted start that gives only the user name puts the password.
constexpr const char* PasswordVariable = "TICKORA_PASSWORD";
} // namespace

int main(int argc, char** argv)
{
    // A password on the command line stays readable to every user of the
    // machine (ps, /proc/<pid>/cmdline) for as long as the process runs. The
    // toolkit is handed copies that live as long as it does, and the
    // password's bytes in the process's own argument area are overwritten
    // before anything else runs.
    std::vector<std::string> arguments(argv, argv + argc);
    if (argc >= 3)
        explicit_bzero(argv[2], std::strlen(argv[2]));
    // A user name alone takes the password from the environment, which only
    // this user can read, so that no command line ever held it. It is taken
    // once: its bytes are overwritten and it is gone before anything else
    // runs, and the programs this one starts do not inherit it.
    if (char* password = std::getenv(PasswordVariable))
    {
        if (argc == 2)
            arguments.emplace_back(password);
        explicit_bzero(password, std::strlen(password));
        ::unsetenv(PasswordVariable);
    }
    std::vector<char*> copies;
    for (std::string& argument : arguments)
        copies.push_back(argument.data());
    copies.push_back(nullptr);

    wxDISABLE_DEBUG_SUPPORT();
    int count = static_cast<int>(arguments.size());
    return wxEntry(count, copies.data());
}

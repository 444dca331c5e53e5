// The program's entry: the toolkit creates the application object and runs it.
#include <cstring>
#include <string>
#include <vector>

#include <wx/init.h>

#include "app/MainApp.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

int main(int argc, char** argv)
{
    // A password on the command line stays readable to every user of the
    // machine (ps, /proc/<pid>/cmdline) for as long as the process runs. The
    // toolkit is handed copies that live as long as it does, and the
    // password's bytes in the process's own argument area are overwritten
    // before anything else runs.
    std::vector<std::string> arguments(argv, argv + argc);
    std::vector<char*> copies;
    for (std::string& argument : arguments)
        copies.push_back(argument.data());
    copies.push_back(nullptr);
    if (argc >= 3)
        explicit_bzero(argv[2], std::strlen(argv[2]));

    wxDISABLE_DEBUG_SUPPORT();
    int count = argc;
    return wxEntry(count, copies.data());
}

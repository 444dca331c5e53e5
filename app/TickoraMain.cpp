// The program's entry: the toolkit creates the application object and runs it.
#include "MainApp.h"

wxIMPLEMENT_APP(MainApp);

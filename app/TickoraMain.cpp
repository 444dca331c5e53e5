// The program's entry: the toolkit creates the application object and runs it.
#include "app/MainApp.h"

wxIMPLEMENT_APP(MainApp);

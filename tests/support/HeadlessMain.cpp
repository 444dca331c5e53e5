// Test main for code that links wx base only: initialises the library (wx's
// date and string code expects it) without opening any display.
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
    {
        fprintf(stderr, "wxWidgets base failed to initialise\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}

/*
 * Checks on a real display that a password field can be shown and masked again while its value
 * stays the same.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "platform/gtk/PasswordVisibility.h"
#include "tests/support/GuiTestHelpers.h"

#include <gtk/gtk.h>

TEST(PasswordVisibility, ShowsAndMasksWithTheCircleWithoutTouchingTheValue)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Password");
    auto* field =
        new wxTextCtrl(frame, wxID_ANY, "Secret1x", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    frame->Show();
    PumpEvents();
    auto* entry = GTK_ENTRY(field->GetHandle());

    EXPECT_FALSE(IsPasswordShown(*field));
    SetPasswordShown(*field, true);
    EXPECT_TRUE(IsPasswordShown(*field));
    EXPECT_EQ(field->GetValue(), "Secret1x");
    SetPasswordShown(*field, false);
    EXPECT_FALSE(IsPasswordShown(*field));
    // 0x25CF is the Unicode black circle, read from the GTK entry beneath the field.
    EXPECT_EQ(gtk_entry_get_invisible_char(entry), 0x25CFu);
    EXPECT_EQ(field->GetValue(), "Secret1x");
    // Destroy only queues the deletion of a frame; the events pumped next carry it out.
    frame->Destroy();
    PumpEvents();
}

#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/IdleEvents.h"

namespace
{
// A prospectus-like text: long enough that the rich text lays out only what
// shows at once and leaves the rest for idle time.
wxString LongTerms()
{
    wxString text;
    for (int clause = 1; clause <= 900; ++clause)
        text << "Clause " << clause << ": the unit holder may redeem on any exchange day before 13:00.\n";
    return text;
}
} // namespace

// Under the program's idle mode a rich text still finishes laying out a long
// text once its window has been resized, as the fund and bond terms and the
// corporate actions do when their window first takes its size.
TEST(IdleEventsTest, ALongRichTextOnAPageBesideANotebookIsLaidOutWhole)
{
    const wxIdleMode before = wxIdleEvent::GetMode();
    const std::shared_ptr<void> restore(nullptr, [before](void*) { wxIdleEvent::SetMode(before); });
    OfferIdleEventsOnRequest(*wxTheApp);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Terms", wxDefaultPosition, wxSize(520, 360));
    const std::shared_ptr<void> destroy(nullptr, [frame](void*) { frame->Destroy(); });
    auto* pages = new wxNotebook(frame, wxID_ANY);
    auto* other = new wxPanel(pages);
    auto* inner = new wxNotebook(other, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    inner->AddPage(new wxPanel(inner), "Bid");
    inner->AddPage(new wxPanel(inner), "Offer");
    pages->AddPage(other, "Book");
    auto* terms = new wxRichTextCtrl(pages, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxRE_MULTILINE | wxRE_READONLY);
    terms->SetValue(LongTerms());
    pages->AddPage(terms, "Terms", true);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return terms->IsShownOnScreen() && terms->GetClientSize().y > 50; }));

    frame->SetSize(wxSize(640, 480));
    ASSERT_TRUE(PumpUntil([&] { return terms->GetClientSize().x > 520; }));
    EXPECT_TRUE(PumpUntil([&] { return !terms->GetFullLayoutRequired(); }))
        << "the text below the first screen was never laid out";
}

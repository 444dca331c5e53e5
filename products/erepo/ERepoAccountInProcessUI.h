#pragma once

#include "ui/CustomPanel.h"

class wxStaticBitmap;
class wxStaticText;

/// Layout of "E-Repo Account In Process", a fixed notice: the picture
/// "ERepoAccountInProcess.png" of the working folder (none when the file is
/// missing) left of the title "YOUR ACCOUNT IS IN PROCESS..." and, below the
/// title, the withdrawal notice in three lines (318 x 87). No timers, no
/// events. Created with the id -1 and tab traversal whatever is passed;
/// WindowType -1, so a saved workspace does not bring it back. GUI thread only.
class ERepoAccountInProcessUI : public CustomPanel
{
public:
    /// The picture's file, looked up in the working folder.
    static constexpr const char* PictureFile = "ERepoAccountInProcess.png";

    ERepoAccountInProcessUI(wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    wxStaticBitmap* m_Picture = nullptr;
    wxStaticText* m_Title = nullptr;
    wxStaticText* m_Notice = nullptr;
};

#pragma once

#include <wx/dialog.h>

#include "ui/DialogBase.h"

class CustomGrid;
class wxButton;
class wxCheckListBox;
class wxStaticText;

/// Lets the user choose which columns of a grid are shown: every column of
/// the grid's table in table order (not display order), checked when shown.
/// OK shows and hides the columns to match; Cancel changes nothing.
///
/// Whatever the caller passes but the parent, the dialog has id -1, the title
/// "Select Columns", the default position, size and style, and the window
/// name "id". GUI thread only.
class CustomGridSelectDlg : public DialogBase
{
public:
    /// `parent` is the grid edited; a window that is no grid control gives an empty list.
    CustomGridSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);

    /// Lists the table's columns, checked where the table marks them visible.
    bool TransferDataToWindow() override;
    /// Shows each checked column and hides each unchecked one, in the table and the grid.
    bool TransferDataFromWindow() override;

    wxCheckListBox* GetColumnList() const { return m_List; }

private:
    CustomGrid* m_Grid = nullptr;
    wxStaticText* m_Label = nullptr;
    wxCheckListBox* m_List = nullptr;
    wxButton* m_Ok = nullptr;
    wxButton* m_Cancel = nullptr;
};

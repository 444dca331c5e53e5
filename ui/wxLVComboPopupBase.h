#pragma once

#include <functional>

#include <wx/combo.h>
#include <wx/listctrl.h>

#include "ui/core/PickerSearch.h"

class DataTable;

/// The drop-down list of a picker: a virtual report list without header over
/// the first column(s) of a bound DataTable, searched as the user types.
///
/// It reads the table only through its locked readers (the stream may write
/// the stock list while the list is open) and copies no item: texts are
/// fetched as the list draws them. The table is not owned and must outlive
/// the popup or be replaced first. GUI thread only.
///
/// The picker (`m_owner`, a wxComboCtrl) owns the popup; the list is created
/// at once as a child of the combo control's popup window. All popups share
/// one window id.
class wxLVComboPopupBase : public wxListView, public wxComboPopup
{
public:
    wxLVComboPopupBase() = default;

    /// The window id every popup list carries.
    static wxWindowID PopupListId();

    /// Binds a table: the base lists every table column (deleting the list's
    /// columns first); subclasses list one or two. A null table changes
    /// nothing else.
    virtual void SetDataTable(const DataTable* table);
    /// Searches the first column (the list search); subclasses search names
    /// too. `partial`: prefix rather than whole text; `flag`: a found row
    /// becomes the row under the mouse (`m_itemHere`). Returns the row or -1.
    virtual int Search(const wxString& text, bool partial, bool flag);
    /// Queues a TIKOProComboEvent with `accepted` on the picker's parent,
    /// empties the search text, takes the row under the mouse as the value
    /// and closes the list. True when it struck the picker's face through.
    virtual bool AcceptSelection(int accepted);
    /// Esc: closes the list with an acceptance (a TIKOProComboEvent of 1)
    /// and puts back the face it opened on, whatever was typed or pointed
    /// at meanwhile, selecting that face's row.
    void Revert();

    virtual void OnMouseWheel(wxMouseEvent& event);
    virtual void OnChar(wxKeyEvent& event);
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnNavigationKey(wxNavigationKeyEvent& event);
    virtual void OnKeyUp(wxKeyEvent& event);
    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnMouseLeftDown(wxMouseEvent& event);
    virtual void OnMouseLeftUp(wxMouseEvent& event);

    // The list control's virtual items.
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemColumnAttr(long item, long column) const override;

    // The combo control's popup interface.
    void Init() override;
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void OnPopup() override;
    /// At least as wide as the list's columns, the first widened to its
    /// longest text (FitFirstColumn), and the vertical scroll bar.
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
    /// Selects the first row whose first-column text equals the value.
    void SetStringValue(const wxString& value) override;
    /// What the face shows once the list closes: the first-column text of
    /// the accepted row (empty for none) when a row was accepted, else the
    /// face the list opened on.
    wxString GetStringValue() const override;
    void PaintComboControl(wxDC& dc, const wxRect& rect) override;

    const DataTable* GetDataTable() const { return m_table; }
    /// The first-column text of a row; empty beyond the table.
    wxString RowText(int row) const;
    /// The first selected row, or -1.
    int FirstSelectedRow() const { return static_cast<int>(GetFirstSelected()); }
    /// Selects one row and scrolls it into view.
    void SelectRow(int row);
    /// The width of the longest first-column text in the list's font, pixels; 0 without rows.
    int LongestFirstText() const;
    /// Widens the first column to hold its longest text; never narrows it
    /// below the width the table gives it.
    void FitFirstColumn();
    /// For Enter and Tab: when the typed text names no row of a list that
    /// says so (UnknownTextMessage), the list closes without an acceptance,
    /// the face shows again what it showed when the list opened, the message
    /// is shown once the key is handled, and the answer is true.
    bool RefuseUnknownText();
    /// Enter or Tab on the picker or the list (after RefuseUnknownText):
    /// accepts the row RowForAcceptance names, as the face's text. With no
    /// such row (nothing typed, no row selected) the face's own choice stays,
    /// as Esc keeps it (Revert): a key never empties the picker.
    void AcceptForKey();

    /// The characters typed since the list last opened or was cleared.
    wxString m_searchText;
    /// The last row a type-ahead search found; -1 until one did.
    int m_lastFoundRow = -1;
    /// The row the face named when the list last opened (-1: none), the row
    /// Esc returns to; SelectByText with its flag sets it too.
    int m_rememberedRow = 0;
    /// The accepted row, which GetStringValue reports; -1 for none.
    int m_value = -1;
    /// The row under the mouse, or the row a selecting search found.
    int m_itemHere = -1;

protected:
    /// False for lists where several rows may be chosen.
    virtual bool IsSingleSelection() const { return true; }
    /// Appends list columns for the table's first `count` columns, with
    /// their labels and widths (a column the table lacks: empty, width 0).
    void AppendTableColumns(int count);
    /// Sets the item count to the table's row count and repaints.
    void RefreshItemCount();
    /// The row a key on the picker or the list accepts with Enter or Tab:
    /// the first selected row while nothing was typed, else the selecting
    /// search of the typed text, falling back to the last row found.
    int RowForAcceptance();
    /// Sets the picker's face text.
    void SetOwnerText(const wxString& text);
    /// What the list says of a typed text that names none of its rows;
    /// empty here: such a text is accepted as the type-ahead left it.
    virtual wxString UnknownTextMessage(const wxString& typed) const;

    /// Where the engine's search-text -> code map is read (stock and broker
    /// popups only): read at once and again each time the list opens, so a
    /// reload of the reference lists reaches pickers built before it.
    void SetNameSource(std::function<PickerSearch::NameMap()> source);

    wxComboCtrl* m_owner = nullptr;
    const DataTable* m_table = nullptr;
    /// The engine's search-text -> code map as last read (stock and broker
    /// popups only); points at m_names once a source is set.
    const PickerSearch::NameMap* m_nameToCode = nullptr;
    PickerSearch::NameMap m_names;

private:
    std::function<PickerSearch::NameMap()> m_readNames;
    /// The face text when the list last opened, before type-ahead changed it.
    wxString m_faceAtOpen;
    /// An acceptance is closing the list: the face takes the accepted row.
    bool m_accepting = false;
};

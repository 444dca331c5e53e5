#pragma once

class wxMouseEvent;
class wxSizeEvent;
class wxSplitterWindow;

/// One book splitter's sash as the percentage the customer chose: restored
/// from a saved page or set by dragging the sash. A pane too short to show
/// it (its sash held at a least pane, or no room for two panes) keeps that
/// percentage for the save and places it again once the splitter has the
/// room; where the sash shows freely its measured percentage is saved, as
/// the page shows it. A squeezed sash measures as anything up to "1000",
/// which a restore ignores: the customer's value would be lost.
/// The splitter must outlive this object. GUI thread only.
class KeptSash
{
public:
    KeptSash(wxSplitterWindow& splitter, int leastPane);
    ~KeptSash();
    KeptSash(const KeptSash&) = delete;
    KeptSash& operator=(const KeptSash&) = delete;

    /// Shows `percent` (1 to 99; any other value leaves the sash as it is),
    /// now or once the splitter has its real size.
    void Restore(int percent);
    /// The percentage to save: the sash's position × 100 / the splitter's
    /// extent where it shows freely, else the kept percentage.
    int Saved() const;

private:
    int Extent() const;
    /// Where `percent` puts the sash now; -1 where the splitter cannot show it.
    int PositionOf(int percent) const;
    /// The sash lies where the splitter holds it for want of room.
    bool Squeezed() const;
    void PlaceKept();
    void OnSize(wxSizeEvent& event);
    void OnSashReleased(wxMouseEvent& event);

    wxSplitterWindow& m_Splitter;
    int m_LeastPane;
    /// The customer's percentage; -1 none yet.
    int m_Kept = -1;
    /// The kept percentage waits for the room to be shown.
    bool m_Waiting = false;
};

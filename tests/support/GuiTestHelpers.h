#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxGrid;
class wxTopLevelWindow;
class wxWindow;

/// Lets pending paint, size and idle events run (a few passes of the event loop).
void PumpEvents(int passes = 5);
/// Runs the event loop (timers included) until `done` holds or `timeout`
/// passes; returns done(). The default is as generous as WaitFor's: on a
/// machine whose every core is busy a reply or a repaint can take seconds.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));
/// Shows `window` and runs the event loop (as PumpUntil) until the X server
/// has put it on the screen and the toolkit has taken the notice in: what a
/// customer acts on is on the screen. The toolkit marks a window shown when
/// its map notice arrives, so a window hidden again before that (a reply
/// that came within the server's round trip, on a busy machine) would read
/// as shown ever after. False when it is not on the screen in time.
bool ShowOnScreen(wxTopLevelWindow& window);
/// True when `window` is the focused control of its top-level window. Unlike
/// wxWindow::HasFocus it does not need the top-level window to hold the
/// display's keyboard focus, which without a window manager follows the pointer.
bool IsFocusInWindow(const wxWindow* window);
/// The number of paint events `window` gets from now on, counted for as
/// long as it lives (the caller may reset the count).
std::shared_ptr<int> CountPaints(wxWindow& window);
/// The pixels of two images of one size whose colour channels differ by more
/// than `tolerance` (all of them, plus one, when the sizes differ or either
/// is empty).
int DifferentPixels(const wxImage& a, const wxImage& b, int tolerance = 0);
/// The most a colour channel differs between two drawings of one text that
/// differ only in anti-aliasing.
constexpr int kAntiAliasingTolerance = 24;
/// Captures what a shown window looks like on the display.
wxImage CaptureWindow(wxWindow* window);
/// Captures what the display shows in `rect` (screen coordinates), windows or none.
wxImage CaptureScreen(const wxRect& rect);
/// Saves a capture as PNG under the build's screens/ folder; returns the path.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
/// The screen point in the middle of a grid cell as the grid shows it now,
/// for real mouse input: rows as scrolled, and the first `frozenColumns`
/// columns where their overlay keeps them when the grid scrolls sideways.
wxPoint CellOnScreen(const wxGrid& grid, int row, int col, int frozenColumns = 0);
/// Every window below `root` (not `root` itself), depth first.
std::vector<wxWindow*> Descendants(const wxWindow& root);
/// Where a label's text stands on the screen as the toolkit laid it out
/// (its layout's ink and logical extents, at the layout's offset in the
/// label), whatever size the label window itself was given; empty for a
/// window that is no label.
wxRect LabelTextOnScreen(const wxWindow& label);
/// The characters of a one-line text field (a GtkEntry: a wxTextCtrl, the
/// field of a date picker) that its drawing shows whole inside `sight`
/// (screen coordinates; the field's own text area as well), left to right:
/// what the customer reads there. Empty for a window that is no such field.
wxString EntryTextInSight(const wxWindow& field, const wxRect& sight);
/// Whether a label's layout left part of its text out for an ellipsis; false
/// for a window that is no label.
bool LabelTextEllipsized(const wxWindow& label);
/// A message box of the toolkit's own (a wxMessageDialog) as it is shown now.
struct ShownMessageBox
{
    /// Its message, as the box shows it.
    std::string text;
    /// Where it is on the screen.
    wxRect screen;
    /// Where its OK or Yes button is on the screen; empty without one.
    wxRect positive;
};
/// The message boxes mapped on the display now, in the toolkit's order.
std::vector<ShownMessageBox> ShownMessageBoxes();
/// The text on the clipboard; "(none)" without text, "(closed)" when it does not open.
std::string ClipboardText();

#pragma once

class wxWindow;

/// Lets `bar`, whose sizer is a wxWrapSizer, ask its parent for the height
/// of the rows its controls take at its width, and for no more width than
/// its widest control: a narrow pane puts the controls that find no room on
/// a second row, each at its least width, instead of squeezing all of them
/// into one (where a date picker read "25/12/202", another date, and the
/// last buttons fell off the bar). The parent is laid out again when the
/// height changes. GUI thread only; bound for the bar's lifetime.
void FollowWrappedRows(wxWindow& bar);

/// The height the shown items of `bar`'s sizer take when they flow, left to
/// right, into rows `width` pixels wide, each at its least width.
int WrappedRowsHeight(const wxWindow& bar, int width);

#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The split layout of a tabbed notebook as one line of text: which pages
/// sit in which tab control, and the docking of the tab controls.
///
/// Text form: the tab part, "@", the docking manager's own layout. The
/// tab part is one entry per tab control joined by "|": the control's pane
/// name, "=", its pages in tab order joined by ",", each page's index in the
/// notebook prefixed by "*" when it is the notebook's selection, else by "+"
/// when it is its control's active page.
struct NotebookLayout
{
    struct Page
    {
        unsigned index = 0;    ///< the page's index in the notebook
        bool selected = false; ///< the notebook's current page ("*")
        bool active = false;   ///< its tab control's active page ("+")
    };
    struct Pane
    {
        std::string name; ///< the tab control's pane name in the docking manager
        std::vector<Page> pages;
    };

    std::vector<Pane> panes;
    std::string frames; ///< the docking manager's layout text

    /// The text form.
    std::string ToText() const;
    /// Reads the text form. Panes are read up to the first empty one and
    /// pages up to the first empty item; an item that is not a non-negative
    /// decimal number is skipped. Text without "@" has an empty frame part.
    static NotebookLayout Parse(std::string_view text);
};

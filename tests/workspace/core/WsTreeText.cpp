/*
 * Turns a short text into a page's tree and back, so tests can state a layout and compare the
 * result as strings. Build drives a recursive Parser whose cursor moves through the text while
 * containers and panels are made by the page and docked from the inside out. Each finished root
 * then goes to the page as a top container or a floating window. Describe walks the finished tree
 * in the same notation. Window ties a caption to a fixed handle, which is how Tab and Panel find
 * their way back to a component.
 */
#include "tests/workspace/core/WsTreeText.h"

#include <array>
#include <stdexcept>

namespace WsTreeText
{
namespace
{
// Only the addresses matter: static storage keeps them distinct and unchanged, and the contents
// are never read.
std::array<char, 256> windows{};

// Holds references, so the page and the text must outlive it. All methods share the cursor `at`
// and leave it just past what they read.
struct Parser
{
    WsPage& page;
    const std::string& text;
    size_t at = 0;

    // Yields a NUL at the end, so callers can compare without a bounds check of their own.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }
    void Expect(char c)
    {
        if (Peek() != c)
            throw std::runtime_error(
                std::string("tree text: expected ").append(1, c).append(" at ").append(std::to_string(at)));
        ++at;
    }
    void SkipBlanks()
    {
        while (Peek() == ' ')
            ++at;
    }

    std::unique_ptr<WsComponent> Container()
    {
        int alignment = 0;
        if (text.compare(at, 3, "row") == 0)
            alignment = WsAlignment::Row;
        else if (text.compare(at, 3, "col") == 0)
            alignment = WsAlignment::Column;
        else
            throw std::runtime_error(
                std::string("tree text: container expected at ").append(std::to_string(at)));
        at += 3;
        // Nested containers keep the orientation None. Build sets Top on a top container
        // afterwards.
        auto container = page.NewContainer(WsOrientation::None, alignment);
        Expect('[');
        while (Peek() != ']')
        {
            // Item has read the whole child before Dock runs, and -1 appends, so the children keep
            // the order of the text.
            page.Dock(Item(), container.get(), -1);
            if (Peek() == ',')
                ++at;
        }
        Expect(']');
        return container;
    }

    std::unique_ptr<WsComponent> Item()
    {
        // A lower-case r or c always starts a container here, so neither can be used as a tab's
        // caption.
        if (Peek() == 'r' || Peek() == 'c')
            return Container();
        auto panel = page.NewTabbedPanel();
        const bool several = Peek() == '(';
        if (several)
            ++at;
        WsComponent* shown = nullptr;
        do
        {
            if (Peek() == '|')
                ++at;
            const char caption = text[at++];
            WsComponent* tab = panel->Insert(-1, page.NewTab(std::string(1, caption), Window(caption)));
            // The tab goes straight into the panel without the page's Dock, so the docked flag is
            // set by hand.
            tab->SetDocked(true);
            if (Peek() == '*')
            {
                ++at;
                shown = tab;
            }
            // The first tab is the shown one unless a star follows: "(A|B)" shows A, "(A|B*)"
            // shows B.
            if (!shown)
                shown = tab;
        } while (several && Peek() == '|');
        if (several)
            Expect(')');
        // Chosen once all tabs are in, so the text decides which tab is shown whatever the order
        // of insertion.
        panel->SetActiveTab(shown);
        return panel;
    }
};
} // namespace

PanelHandle Window(char caption)
{
    // A plain char may be signed, and a negative value would index before the array.
    return PanelHandle{&windows[static_cast<unsigned char>(caption)]};
}

void Build(WsPage& page, const std::string& text)
{
    Parser parser{page, text};
    parser.SkipBlanks();
    while (parser.Peek() != '\0')
    {
        if (text.compare(parser.at, 6, "float ") == 0)
        {
            parser.at += 6;
            auto root = parser.Container();
            // Every floating window gets this same rectangle, and the layout tests expect exactly
            // these numbers.
            page.Float(std::move(root), WsRect{300, 200, 400, 300});
        }
        else
        {
            auto top = parser.Container();
            top->SetOrientation(WsOrientation::Top);
            page.AddTopContainer(std::move(top));
        }
        parser.SkipBlanks();
        if (parser.Peek() == ';')
            ++parser.at;
        parser.SkipBlanks();
    }
}

std::string Describe(const WsComponent& component)
{
    std::string text;
    if (component.IsTab())
        return component.GetCaption();
    if (component.IsTabbedPanel())
    {
        // The short form needs the single tab to be the shown one. Otherwise the output is "(A)",
        // so a panel that shows nothing stands out in a comparison.
        if (component.GetChildCount() == 1 && component.GetActiveTab() == component.GetChild(0))
            return component.GetChild(0)->GetCaption();
        text += "(";
        for (size_t i = 0; i < component.GetChildCount(); ++i)
        {
            if (i > 0)
                text += "|";
            text += component.GetChild(i)->GetCaption();
            if (component.GetChild(i) == component.GetActiveTab())
                text += "*";
        }
        text += ")";
        return text;
    }
    const int alignment = component.GetAlignment();
    text += alignment == WsAlignment::Row      ? std::string("row")
            : alignment == WsAlignment::Column ? std::string("col")
                                               : std::string("ali").append(std::to_string(alignment));
    text += "[";
    for (size_t i = 0; i < component.GetChildCount(); ++i)
    {
        if (i > 0)
            text += ",";
        text += Describe(*component.GetChild(i));
    }
    text += "]";
    return text;
}

std::string Describe(const WsPage& page)
{
    std::string text;
    for (const auto& top : page.GetTopContainers())
    {
        if (!text.empty())
            text += "; ";
        text += Describe(*top);
    }
    for (const auto& floating : page.GetFloatingWindows())
    {
        if (!text.empty())
            text += "; ";
        text += "float ";
        text += Describe(*floating->root);
    }
    return text;
}

WsComponent* Tab(const WsPage& page, char caption)
{
    // Searches by handle, not by caption text, so it finds only tabs made with Window(caption).
    return page.FindTab(Window(caption));
}

WsComponent* Panel(const WsPage& page, char caption)
{
    WsComponent* tab = Tab(page, caption);
    return tab ? tab->GetParent() : nullptr;
}
} // namespace WsTreeText

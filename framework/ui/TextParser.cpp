/*
 * Turns marked-up text into styled runs in one pass over its tags. The constructor stores the text
 * and calls Parse, which keeps a stack of open tags, the last closing tag and a pending run that
 * gathers styles as tags close around it. The pending run joins the result once the stack is
 * empty, so "a<u>b</u>c" gives "a", an underlined "b" and "c".
 */
#include "framework/ui/TextParser.h"

#include <optional>
#include <regex>

#include "framework/log/Log.h"
#include "framework/ui/LabelInfo.h"

namespace TesselFramework {

namespace {

// "." of the markup's patterns: any character but a line feed.
const std::regex& HasMarkup() {
    // Built once and reused by every parser. The lazy quantifiers end a match at the nearest
    // fitting ">", so "<u>b</u>" is not taken as a single tag.
    static const std::regex pattern("<[^\\n]+?>[^\\n]*?</[^\\n]+?>");
    return pattern;
}
const std::regex& Tag() {
    static const std::regex pattern("<[^\\n]+?>");
    return pattern;
}

}  // namespace

TextParser::TextParser(std::string source) : text(std::move(source)) {
    Parse();
}

void TextParser::Parse() {
    if (!std::regex_search(text, HasMarkup())) {
        m_result.emplace_back(text);
        return;
    }
    const auto between = [this](std::size_t from, std::size_t to) {
        return TextInfo(text.substr(from, to - from));
    };
    std::vector<LabelInfo> open;
    std::optional<LabelInfo> lastClosing;
    std::optional<TextInfo> pending;
    bool afterClosing = false;  // the previous tag closed
    std::size_t i = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), Tag()); it != std::sregex_iterator();
         ++it, ++i) {
        const LabelInfo tag(text, static_cast<std::size_t>(it->position()),
                            static_cast<std::size_t>(it->length()));
        // Text before the first tag has no closing tag in front of it, so it is added here.
        if (i == 0 && tag.Begin() != 0) m_result.push_back(between(0, tag.Begin()));
        if (tag.IsClosing()) {
            if (!open.empty() && open.back().SameLabel(tag)) {
                // The innermost pair sets the run's text; outer pairs closing later only add their
                // style. In "<size=20><u>x</u></size>" the run "x" gets the underline first, then
                // the size.
                if (!pending) pending = between(open.back().End(), tag.Begin());
                pending->AddAttribute(open.back());
                open.pop_back();
            } else {
                Log::Instance().error("broken label: " + tag.LabelName().value_or(""));
            }
            if (open.empty() && pending) {
                m_result.push_back(std::move(*pending));
                pending.reset();
            }
            // Recorded for an unmatched tag too, so the text after it starts behind the tag.
            lastClosing = tag;
            afterClosing = true;
        } else {
            open.push_back(tag);
            // Only the text right after a closing tag: an opening tag
            // between them is markup, not text to show.
            if (afterClosing && tag.Begin() != lastClosing->End()) {
                m_result.push_back(between(lastClosing->End(), tag.Begin()));
                pending.reset();
            }
            afterClosing = false;
        }
    }
    if (lastClosing && lastClosing->End() != text.size())
        m_result.push_back(between(lastClosing->End(), text.size()));
}

}  // namespace TesselFramework

/*
 * Turns the risk-profile reply into pages for the questionnaire. Read settles failed transfers,
 * empty bodies and unparsable text first, then hands each array element to a helper that returns a
 * question or nothing. The helper uses IsAnswer to drop the placeholder option, so a page is left
 * with real choices only.
 */
#include "products/funds/core/FundRiskQuestions.h"

#include <optional>
#include <utility>

#include <rapidjson/document.h>

#include "products/core/JsonMembers.h"

namespace
{
/// The question `value` as a page asks it; nothing when it makes none.
std::optional<FundRiskQuestions::Question> FundRiskQuestion(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return std::nullopt;
    const JsonMembers members(value);
    FundRiskQuestions::Question question{members.Text("id"), members.Text("question"), {}};
    if (question.id.empty() || question.text.empty())
        return std::nullopt;
    if (const rapidjson::Value* options = members.Array("options"))
        for (const rapidjson::Value& option : options->GetArray())
        {
            const JsonMembers label(option);
            // IsObject is tested before the label is looked up, so a bare string among the options
            // is passed over.
            if (option.IsObject() && label.HasText("label") &&
                FundRiskQuestions::IsAnswer(label.Text("label")))
                question.options.push_back(label.Text("label"));
        }
    // A question offering only the placeholder could never be answered, so it makes no page.
    if (question.options.empty())
        return std::nullopt;
    return question;
}
} // namespace

FundRiskQuestions::Reply FundRiskQuestions::Read(int code, const std::string& body)
{
    Reply read;
    if (std::optional<ProductReply> unread = ProductReplies::Unread(code, body))
    {
        read.reply = std::move(*unread);
        return read;
    }
    if (body.empty())
        return read;
    rapidjson::Document reply;
    if (const int error = ProductReplies::Parse(body, reply))
    {
        read.reply = ProductReplies::NotJson(error, "Process retiko Risk: %d", "Message");
        return read;
    }
    read.reply = ProductReplies::Read(reply.IsArray());
    if (!reply.IsArray())
        return read;
    for (const rapidjson::Value& value : reply.GetArray())
        if (std::optional<Question> question = FundRiskQuestion(value))
            read.questions.push_back(std::move(*question));
    return read;
}

// The comparison is exact: a label differing from Placeholder in case or by a blank counts as an
// answer.
bool FundRiskQuestions::IsAnswer(const std::string& label)
{
    return label != Placeholder;
}

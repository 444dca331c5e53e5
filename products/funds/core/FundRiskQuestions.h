#pragma once

#include <string>
#include <vector>

#include "products/core/ProductReply.h"

/// The fund service's risk-profile questions (the riskProfile reply) as the
/// questionnaire asks them: which questions make a page and which of their
/// options can be chosen. Any thread.
namespace FundRiskQuestions
{
/// The hidden choice every page starts on: while it is chosen the page has
/// no answer, and an option of this label can never be one.
inline constexpr const char* Placeholder = "Saya belum memilih";
/// What a forward move from a page without an answer shows.
inline constexpr const char* Unanswered = "Silakan pilih salah satu pilihan di bawah";

/// One question that makes a page.
struct Question
{
    /// Sent back as the answer's "question_id".
    std::string id;
    std::string text;
    /// The option labels, in the reply's order; never empty.
    std::vector<std::string> options;
};

/// The reply read: a message to show (if any) and the questions, in order.
struct Reply
{
    ProductReply reply;
    std::vector<Question> questions;
};

/// A status-200 JSON array of question objects. A question counts when its
/// "id" and "question" are non-empty texts and at least one element of its
/// "options" array is an object whose "label" is a text other than
/// Placeholder; other elements, questions and members are skipped. An
/// empty body, JSON that is no array or no question that counts gives no
/// question and no message; a body that does not parse shows "Process
/// retiko Risk: %d" with RapidJSON's code; a failed transfer or another
/// status shows ProductReplies::Unread's failure text.
Reply Read(int code, const std::string& body);

/// Whether the option of `label`, chosen, answers its question.
bool IsAnswer(const std::string& label);
} // namespace FundRiskQuestions

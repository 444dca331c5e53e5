/*
 * Converts between the dialog's selections and the digits of a condition code. Parse checks the
 * range of the positions it reads, whereas Build trusts its input, so a choice has to be validated
 * before it is built.
 */
#include "orders/core/ConditionCode.h"

#include "ui/core/NumberText.h"

namespace
{
/// The digit at `position` when it is one below `limit`, else -1.
int DigitAt(const std::string& code, std::size_t position, int limit)
{
    if (position >= code.size() || code[position] < '0' || code[position] > '9')
        return -1;
    const int digit = code[position] - '0';
    return digit < limit ? digit : -1;
}

char Digit(int value)
{
    // Holds for 0 to 9 only; an unselected -1 would give the character before '0'.
    return static_cast<char>('0' + value);
}
} // namespace

std::string ConditionCode::Build(const ConditionChoice& choice)
{
    if (choice.page == 1)
        return "10";
    // Last done price, lower than or equal, gives "0010" without a volume condition and "001110"
    // with best offer volume, higher than or equal.
    std::string code{'0', Digit(choice.priceRef), Digit(choice.priceOp), choice.withVolume ? '1' : '0'};
    if (choice.withVolume)
        code += {Digit(choice.volumeRef), Digit(choice.volumeOp)};
    return code;
}

ConditionChoice ConditionCode::Parse(const std::string& code)
{
    ConditionChoice choice;
    choice.page = DigitAt(code, 0, 2);
    if (choice.page != 0)
        return choice;
    choice.priceRef = DigitAt(code, 1, 3);
    choice.priceOp = DigitAt(code, 2, 2);
    choice.withVolume = code.size() > 3 && code[3] == '1';
    if (choice.withVolume)
    {
        choice.volumeRef = DigitAt(code, 4, 2);
        choice.volumeOp = DigitAt(code, 5, 2);
    }
    return choice;
}

std::string ConditionCode::NormaliseTime(const std::string& timeCondition)
{
    std::string time = timeCondition;
    // The space and colon limit the match to the hour, so a minute or second of 24 stays.
    ReplaceAll(time, " 24:", " 00:");
    return time;
}

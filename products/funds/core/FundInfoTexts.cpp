#include "products/funds/core/FundInfoTexts.h"

#include <wx/datetime.h>

#include "products/funds/core/FundOrderMath.h"
#include "ui/core/NumberText.h"
#include "ui/core/Utf8.h"

namespace
{
/// The service's minimums are shown without the blank the order dialogs put after "Rp.".
std::string FundInfoMinimum(const std::locale& numbers, double value)
{
    return "Rp." + FormatNumber(numbers, 0, value);
}
} // namespace

FundInfoTexts FundInfoTexts::Make(const std::locale& numbers, double minSubscription, double minRedemption,
                                  double buyFee, double sellFee, const wxDateTime& inception)
{
    FundInfoTexts texts;
    texts.minSubscription = FundInfoMinimum(numbers, minSubscription);
    texts.minRedemption = FundInfoMinimum(numbers, minRedemption);
    // A fee is written as a return is: two decimals and "%".
    texts.buyFee = FundOrderMath::ReturnText(numbers, buyFee);
    texts.sellFee = FundOrderMath::ReturnText(numbers, sellFee);
    if (inception.IsValid())
        texts.inceptionDate = Utf8(inception.Format("%d %B %Y"));
    return texts;
}

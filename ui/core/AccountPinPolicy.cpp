#include "ui/core/AccountPinPolicy.h"

ReplyOutStep StepWhileOut(PinCheckWhileOut rule, PinAnswer answer)
{
    if (answer == PinAnswer::Cancel || rule == PinCheckWhileOut::Refuse)
        return ReplyOutStep::LeaveIt;
    // A cancelled prompt asked for nothing, so the earlier check keeps its
    // caller. One answered either waits for the reply out or replaces it:
    // never two requests out at once, whose replies could come in any order.
    return rule == PinCheckWhileOut::KeepReplyOut ? ReplyOutStep::TakeItsPlace : ReplyOutStep::DropIt;
}

bool AccountPinPolicy::IsVerified(int pinValid) const
{
    return flagTest == FlagTest::NotZero ? pinValid != 0 : pinValid == 1;
}

AccountPinPolicy AccountPinPolicy::Default()
{
    return {};
}

AccountPinPolicy AccountPinPolicy::OrderList()
{
    AccountPinPolicy policy;
    policy.whileOut = PinCheckWhileOut::KeepReplyOut;
    return policy;
}

AccountPinPolicy AccountPinPolicy::ProfitAndLoss()
{
    AccountPinPolicy policy;
    policy.flagTest = FlagTest::NotZero;
    policy.errorCaption = "Pin Status";
    return policy;
}

AccountPinPolicy AccountPinPolicy::Portfolio()
{
    AccountPinPolicy policy;
    policy.onCancel = OnCancel::RecheckRemembered;
    return policy;
}

AccountPinPolicy AccountPinPolicy::CashWithdraw()
{
    AccountPinPolicy policy;
    policy.pollMilliseconds = 50;
    return policy;
}

AccountPinPolicy AccountPinPolicy::Rights()
{
    AccountPinPolicy policy;
    policy.onVerifiedElsewhere = OnVerifiedElsewhere::TakePrompts;
    return policy;
}

AccountPinPolicy AccountPinPolicy::EIPO()
{
    // The e-IPO panel asks as the rights list does.
    return Rights();
}

AccountPinPolicy AccountPinPolicy::Obligasi()
{
    // The bond panel asks as the rights list does.
    return Rights();
}

AccountPinPolicy AccountPinPolicy::Reksadana()
{
    return Obligasi();
}

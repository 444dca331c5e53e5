#include "SimSession.h"

SimReply
WithSessionAccount(SimBroker& broker, const SimRequest& request, const SimReply& noSession,
                   const SimReply& noAccount,
                   const std::function<SimReply(SimBroker::State&, const SimUser&, SimAccount&)>& body)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return noSession;
            SimAccount* account = state.AccountOf(*user, request.Param("brokerAccountId"));
            if (account == nullptr)
                return noAccount;
            return body(state, *user, *account);
        });
}

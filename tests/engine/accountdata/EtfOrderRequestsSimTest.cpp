// ETF orders against the simulated broker: what each request sends (path, no
// query, form body byte for byte with every value encoded, cookie), the
// refId, what each answer leaves in the run and in the engine's replies, and
// the broker's checks of a new order and of a withdrawal.
#include <ctime>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/requests/Replies.h"
#include "engine/requests/order_threads.h"
#include "tests/engine/accountdata/ReferenceTime.h"
#include "tests/login/core/LoginSimFixture.h"
#include "transport/OwnedRequest.h"

namespace etf_order_requests_sim_test
{
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

/// demo08's ETF account: its id fits the eight bytes of the ETF order records.
constexpr const char* EtfAccount = "0088E010";

// Every test starts with demo08 logged in and the ETF account's PIN stored. The helpers build a
// request, give it the engine's session, run it to its end and hand back the broker's raw answer;
// the same answer can be read from the engine's replies.
class EtfOrderRequestsSimTest : public LoginSimFixture
{
protected:
    // The steps build on each other: the login opens the session, the account list is loaded
    // within it, and the PIN is then stored for one of its accounts. The checks are not fatal ones
    // because GoogleTest's ASSERT macros can't be used in a constructor.
    EtfOrderRequestsSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo08", "Tickora#08"), 1);
        EXPECT_EQ(m_Engine.LoadAccList(), 1);
        EXPECT_EQ(m_Engine.StorePin(EtfAccount, "975310"), 1);
    }

    // A template because a new order and a withdrawal are separate types that share these three
    // members. It has to run before the request does: the cookies carry the session, and the
    // pointer lets the run leave its answer in the engine's replies, where EtfReply reads it.
    template <class Kind>
    void Prepare(Kind& order)
    {
        order.m_Cookies = m_Engine.GetSessionCookies();
        order.m_Transfer = m_Engine.GetTransferSettings();
        order.m_Replies = &m_Engine.GetReplies();
    }

    /// A new order of `units` XIIT units for the ETF account, run to its end; its reply.
    std::string Order(const std::string& units, const std::string& etf = "XIIT",
                      const std::string& navLimit = "0", const std::string& account = EtfAccount)
    {
        OwnedRequest<thread_wrapper::etfneworderthread> order;
        Prepare(*order);
        // The arguments after the account are source, command, NAV limit, units and ETF code. The
        // units come before the code here, but the form sends etfCode first and creation after
        // navLimit; as all are texts, a swap would compile.
        order->SetOrder(m_Engine.GetServerSettings(), account, "5", "0", navLimit, units, etf);
        RunToDone(*order);
        return order->m_Response;
    }

    std::string Cancel(const std::string& id)
    {
        OwnedRequest<thread_wrapper::etfcancelorderthread> cancel;
        Prepare(*cancel);
        cancel->SetOrder(m_Engine.GetServerSettings(), EtfAccount, "5", id);
        RunToDone(*cancel);
        return cancel->m_Response;
    }

    // With no request of that name the result is an empty SimRequest, so a comparison fails in the
    // test; back() on an empty vector would be undefined.
    SimRequest Last(const std::string& name) const
    {
        const std::vector<SimRequest> received = m_Sim.Received(name);
        return received.empty() ? SimRequest{} : received.back();
    }

    std::string EtfReply() { return m_Engine.GetReplies().Get(Replies::EtfOrder); }
};

TEST_F(EtfOrderRequestsSimTest, BothRequestsSendTheirFormFieldsInOrderEncodedWithoutAQuery)
{
    OwnedRequest<thread_wrapper::etfneworderthread> order;
    Prepare(*order);
    // Clock and random source are replaced before SetOrder, because that call already fixes the
    // refId and the form fields, as the checks ahead of the run show.
    order->m_Clock = FifthOfJanuary;
    order->m_Random = []
    {
        return 7;
    };
    order->SetOrder(m_Engine.GetServerSettings(), EtfAccount, "5", "1", "0", "5", "XIIT");
    // The exchange's second of that moment, as a withdrawal's reference.
    const std::string refId = thread_wrapper::cancelgtcorderthread::Reference(FifthOfJanuary(), 7);
    EXPECT_EQ(order->m_RefId, refId);
    EXPECT_EQ(refId.back(), '7') << "the random number is not padded";
    const std::string body = "request=etfNewOrder&brokerAccountId=0088E010&source=5&command=1&etfCode=XIIT"
                             "&navLimit=0&creation=5&refId=" +
                             refId;
    EXPECT_EQ(order->m_PostFields, body);
    RunToDone(*order);
    EXPECT_EQ(order->m_Code, 200);
    // The broker's verdict is in the body, line end included; the 200 above only says that the
    // exchange worked.
    EXPECT_EQ(order->m_Response, "0\r\n");
    EXPECT_EQ(EtfReply(), "0\r\n");
    const SimRequest sent = Last("etfNewOrder");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/tk2/oltOrder");
    EXPECT_EQ(sent.query, "");
    EXPECT_EQ(sent.body, body);
    EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_THAT(sent.Header("Cookie"), HasSubstr("JSESSIONID="));

    // Every value is encoded; a drawn number stays within 0 to 32767.
    OwnedRequest<thread_wrapper::etfneworderthread> odd;
    // Not prepared and never run: the form is complete once SetOrder returns, so these odd values
    // don't reach the broker. Clock and random source are the built-in ones here, hence a pattern
    // for the refId and not a fixed text.
    odd->SetOrder(m_Engine.GetServerSettings(), "00&11 /", "5", "0", "1.5&x=1", "2+2", "X=Y");
    EXPECT_THAT(
        odd->m_PostFields,
        MatchesRegex("request=etfNewOrder&brokerAccountId=00%2611%20%2F&source=5&command=0"
                     "&etfCode=X%3DY&navLimit=1\\.5%26x%3D1&creation=2%2B2&refId=[0-9]{14}[0-9]{1,5}"));
    // Fourteen digits of time come first, so what follows them is the drawn number, one to five
    // digits long.
    const long drawn = std::stol(odd->m_RefId.substr(14));
    EXPECT_GE(drawn, 0);
    EXPECT_LE(drawn, 32767);

    OwnedRequest<thread_wrapper::etfcancelorderthread> cancel;
    Prepare(*cancel);
    cancel->SetOrder(m_Engine.GetServerSettings(), EtfAccount, "5", "E8&1");
    EXPECT_EQ(cancel->m_PostFields,
              "request=etfCancelOrder&brokerAccountId=0088E010&source=5&etfOrderId=E8%261");
    RunToDone(*cancel);
    EXPECT_EQ(cancel->m_Response, "2\r\n");
    EXPECT_EQ(Last("etfCancelOrder").path, "/tk2/oltOrder");
    EXPECT_EQ(Last("etfCancelOrder").query, "");
    EXPECT_EQ(EtfReply(), "2\r\n") << "both requests share the reply";
}

TEST_F(EtfOrderRequestsSimTest, EachAnswerIsLeftAsItCameAndAFailureAsAnErrorWithCodeZero)
{
    struct Case
    {
        int status;
        std::string body;
    };
    // The last case shows why the body alone is not enough: it is the "0" of an accepted order but
    // came with status 500, and it is kept unchanged. Only the code tells the two apart.
    const Case cases[] = {{200, ""}, {200, "9"}, {200, "-512"}, {200, "42"}, {500, "0"}};
    for (const Case& c : cases)
    {
        m_Sim.NextReply("etfNewOrder", c.status, c.body);
        OwnedRequest<thread_wrapper::etfneworderthread> order;
        Prepare(*order);
        order->SetOrder(m_Engine.GetServerSettings(), EtfAccount, "5", "0", "0", "1", "XIIT");
        RunToDone(*order);
        EXPECT_EQ(order->m_Code, c.status) << c.body;
        EXPECT_EQ(order->m_Response, c.body);
        EXPECT_EQ(EtfReply(), c.body);
    }
    m_Sim.CloseNext("etfCancelOrder");
    OwnedRequest<thread_wrapper::etfcancelorderthread> cancel;
    Prepare(*cancel);
    cancel->SetOrder(m_Engine.GetServerSettings(), EtfAccount, "5", "E810001");
    RunToDone(*cancel);
    EXPECT_EQ(cancel->m_Code, 0) << "a closed connection is no status";
    // The response then holds an error text in place of an answer, and that text also replaces
    // what the engine's replies held from the order before.
    EXPECT_FALSE(cancel->m_Response.empty());
    EXPECT_EQ(EtfReply(), cancel->m_Response);

    // The facade waits for its run and keeps the reply likewise.
    EXPECT_EQ(m_Engine.EtfNewOrder(EtfAccount, "5", "0", "0", "2", "XIIT"), 1);
    EXPECT_EQ(EtfReply(), "0\r\n");
    EXPECT_THAT(Last("etfNewOrder").body, HasSubstr("&creation=2&"));
    // The call returns 1 although the broker answers 2 to this unknown id. The result says that
    // the request ran, so the verdict has to be read from the reply.
    EXPECT_EQ(m_Engine.EtfCancelOrder(EtfAccount, "5", "nothing"), 1);
    EXPECT_EQ(EtfReply(), "2\r\n");
}

TEST_F(EtfOrderRequestsSimTest, TheBrokerTakesWholeUnitsOfAListedEtfAndWithdrawsOnlyOpenPrimaries)
{
    // XIIT takes at most 40 creation units in one order.
    struct Case
    {
        std::string units;
        std::string etf;
        std::string navLimit;
        std::string reply;
    };
    // The bounds are tried on both sides: 1 and 40 units are taken, 0 and 41 refused with 25, as
    // is text after the digits. The ETF code is matched by case, and the NAV limit may have
    // decimals but not be empty. The first two cases are the only ones taken, and the withdrawals
    // below count on that; another accepted case would add an order.
    const Case cases[] = {
        {"1", "XIIT", "0", "0\r\n"},  {"40", "XIIT", "512.5", "0\r\n"}, {"41", "XIIT", "0", "25\r\n"},
        {"0", "XIIT", "0", "25\r\n"}, {"5abc", "XIIT", "0", "25\r\n"},  {"-1", "XIIT", "0", "25\r\n"},
        {"5", "xiit", "0", "28\r\n"}, {"5", "BBCA", "0", "28\r\n"},     {"5", "XIIT", "abc", "11\r\n"},
        {"5", "XIIT", "", "11\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Order(c.units, c.etf, c.navLimit), c.reply) << c.units << ' ' << c.etf << ' ' << c.navLimit;
    // Units, code and limit are all acceptable here, which leaves the account as the one reason
    // for the refusal.
    EXPECT_EQ(Order("5", "XIIT", "0", "0011D0001"), "2\r\n") << "another user's account";

    // The two orders taken are E810001 and E810002.
    EXPECT_EQ(Cancel("E810001"), "0\r\n");
    EXPECT_EQ(Cancel("E810001"), "14\r\n") << "no longer open";
    // E8100 is the start of E810002, which is still open at this point. The withdrawal of E810002
    // on the next line succeeds, so the short id did not touch it.
    EXPECT_EQ(Cancel("E8100"), "2\r\n") << "never a prefix";
    EXPECT_EQ(Cancel("E810002"), "0\r\n");
}
} // namespace etf_order_requests_sim_test

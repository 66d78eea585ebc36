/*
 * Checks the value-like pieces a service client is built from: the configuration, the retry
 * strategy, the executor and the error type. The tests share no state and need no network, so they
 * can run in any order. The retry tests call the strategy directly with hand-made errors, and so
 * cover the limit and the delays without waiting for any of them.
 */
#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/core/utils/threading/Executor.h>

#include <gtest/gtest.h>

#include <atomic>
#include <climits>

namespace
{
    using namespace Aws::Client;

    TEST(AwsClientConfiguration, DefaultsAndCopiesThatShareOnlyStrategyAndExecutor)
    {
        ClientConfiguration original;
        EXPECT_EQ(Aws::Http::Scheme::HTTPS, original.scheme);
        EXPECT_EQ(25U, original.maxConnections);
        EXPECT_EQ(1000, original.connectTimeoutMs);
        EXPECT_EQ(3000, original.requestTimeoutMs);
        EXPECT_TRUE(original.verifySSL);
        EXPECT_FALSE(original.userAgent.empty());
        EXPECT_EQ(FollowRedirectsPolicy::DEFAULT, original.followRedirects);
        ASSERT_TRUE(original.retryStrategy);
        ASSERT_TRUE(original.executor);

        // Copying takes over the two shared pointers, so both configurations now use one strategy
        // and one executor. Giving the copy a new strategy below redirects only its own pointer,
        // and the original keeps the old one.
        GenericClientConfiguration copy(original);
        EXPECT_EQ(original.retryStrategy.get(), copy.retryStrategy.get());
        EXPECT_EQ(original.executor.get(), copy.executor.get());
        copy.endpointOverride = "127.0.0.1:1";
        copy.retryStrategy = std::make_shared<DefaultRetryStrategy>(0, 0);
        EXPECT_EQ("", original.endpointOverride);
        EXPECT_NE(original.retryStrategy.get(), copy.retryStrategy.get());
    }

    TEST(AwsDefaultRetryStrategy, RetriesOnlyRetryableErrorsWithinTheLimit)
    {
        // The attempt number counts from 0, so a limit of 2 allows attempts 0 and 1 and refuses 2.
        const DefaultRetryStrategy strategy(2, 25);
        const AWSError<CoreErrors> retryable(CoreErrors::THROTTLING, true);
        const AWSError<CoreErrors> final(CoreErrors::ACCESS_DENIED, false);
        EXPECT_TRUE(strategy.ShouldRetry(retryable, 0));
        EXPECT_TRUE(strategy.ShouldRetry(retryable, 1));
        EXPECT_FALSE(strategy.ShouldRetry(retryable, 2));
        EXPECT_FALSE(strategy.ShouldRetry(final, 0));
    }

    TEST(AwsDefaultRetryStrategy, DelaysDoubleFromTheSecondRetryAndSaturate)
    {
        const AWSError<CoreErrors> error(CoreErrors::SERVICE_UNAVAILABLE, true);
        struct Case
        {
            // The delay is 0 for attempt 0 or below, otherwise scale x 2^attempt: 50 at attempt 3
            // gives 50 x 8 = 400. Results too large for a long stop at LONG_MAX, while LONG_MAX /
            // 2 doubled still fits and gives LONG_MAX - 1, because LONG_MAX is odd.
            long maxRetries, scale, attempt, expected;
        } cases[] = {
            {10, 25, 0, 0}, {10, 25, 1, 50}, {10, 25, 2, 100}, {10, 50, 3, 400},
            {1000, 0, 999, 0}, {1000, 25, 999, LONG_MAX}, {1000, 25, LONG_MAX, LONG_MAX},
            {10, LONG_MAX, 1, LONG_MAX}, {10, LONG_MAX / 2, 1, LONG_MAX - 1}, {10, 25, -1, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.scale) + " x 2^" + std::to_string(c.attempt));
            EXPECT_EQ(c.expected, DefaultRetryStrategy(c.maxRetries, c.scale).CalculateDelayBeforeNextRetry(error, c.attempt));
        }
    }

    TEST(AwsDefaultExecutor, RunsEveryTaskAndJoinsOnDestruction)
    {
        std::atomic<int> ran{0};
        {
            // The inner scope ends the executor before the count is read. Its destructor has to
            // wait for the tasks, which hold a reference to ran.
            Aws::Utils::Threading::DefaultExecutor executor;
            for (int i = 0; i < 8; ++i)
            {
                EXPECT_TRUE(executor.Submit([&ran] { ++ran; }));
            }
        }
        EXPECT_EQ(8, ran.load());
    }

    TEST(AwsError, ACoreErrorConvertsToAServiceErrorKeepingEverything)
    {
        enum class ServiceErrors { INVALID_REQUEST = 129 };
        AWSError<CoreErrors> core(CoreErrors::THROTTLING, "ThrottlingException", "slow down", true);
        core.SetResponseCode(Aws::Http::HttpResponseCode::BAD_REQUEST);
        core.SetResponseHeaders({{"x-amzn-requestid", "r1"}});
        const AWSError<ServiceErrors> service(core);
        // ServiceErrors has no enumerator for 13, but its underlying type is int, so the core
        // error's number survives the conversion.
        EXPECT_EQ(13, static_cast<int>(service.GetErrorType()));
        EXPECT_EQ("ThrottlingException", service.GetExceptionName());
        EXPECT_EQ("slow down", service.GetMessage());
        EXPECT_TRUE(service.ShouldRetry());
        EXPECT_EQ(Aws::Http::HttpResponseCode::BAD_REQUEST, service.GetResponseCode());
        EXPECT_EQ("r1", service.GetResponseHeaders().at("x-amzn-requestid"));
    }
}

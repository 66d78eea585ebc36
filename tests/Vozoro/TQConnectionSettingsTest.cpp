// Connection strings in, settings fields and log lines out, through the
// connection's connect.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SQLState.h"
#include "Support/VireoSettingReader.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectError;
using VozoroTestHelpers::BaseSettings;
using VozoroTestHelpers::Pairs;
using VozoroTestHelpers::With;

namespace
{
    // Drives connection strings through the connection's connect and checks what was read: fields
    // of the settings, log lines, or the error that refused the string. Most tests run a table,
    // where each row is laid over BaseSettings() with With(), often on a new connection so that
    // nothing carries over from the row before. Settings are filled before the service client is
    // built, so a test can read them even after a connect that failed later. Where a refusal is
    // expected, ExpectError compares SQLSTATE, component, message key and parameters.
    class TQConnectionSettingsTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    protected:
        // The SQLSTATE the connect ended with, "" when it succeeded. Settings
        // are read before the service client is built, so a connect the
        // service client refuses (HYC00 until the later parts land) still
        // shows what was read.
        std::string ConnectState(const Pairs& in_pairs, const std::string& in_logLevel = "4")
        {
            // Catches ErrorException alone; an exception of another type leaves the helper and
            // fails the test.
            try
            {
                Connect(in_pairs, in_logLevel);
                return "";
            }
            catch (const ErrorException& e)
            {
                // The SQLState is a temporary, and its text is copied into the returned string
                // before it goes away.
                return SQLState(e.GetStateKey()).c_str();
            }
        }
    };

    TEST_F(TQConnectionSettingsTest, RowsPerBlockAndQueueRule)
    {
        // Without a queue size of its own, the queue is twice the block: 1 gives 2, 1000 gives
        // 2000 and 1000000 gives 2000000. An explicit 5 stays 5 even though it is smaller than the
        // block of 1000.
        const struct
        {
            const char* m_name;
            Pairs m_extra;
            vireo_int32 m_rows;
            vireo_int32 m_queue;
        } rows[] = {
            { "streaming off, no block size", {}, 1000, 2000 },
            { "an explicit queue stays", { { "StreamingResultQueueSize", "5" } }, 1000, 5 },
            { "the smallest block and queue", { { "RowsToFetchPerBlock", "1" } }, 1, 2 },
            { "the largest block", { { "RowsToFetchPerBlock", "1000000" } }, 1000000, 2000000 },
            { "empty values count as absent", { { "RowsToFetchPerBlock", "" }, { "StreamingResultQueueSize", "" } },
              1000, 2000 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            NewConnection();
            // An assertion and not an expectation, because the fields below say nothing about the
            // row if its connect was refused.
            ASSERT_EQ("", ConnectState(With(BaseSettings(), row.m_extra)));
            EXPECT_EQ(row.m_rows, Settings().m_rowsToFetchPerBlock);
            EXPECT_EQ(row.m_queue, Settings().m_streamingResultQueueSize);
        }
        EXPECT_EQ(std::string::npos, LogText().find("Invalid value")) << "nothing is clamped";
    }

    // Every whole-number key, with what its reading needs beside it and the
    // field it fills.
    struct NumericKeyRow
    {
        // Goes into the connection string as written here and must come back unchanged as the
        // first parameter of the refusal.
        const char* m_key;
        // Pairs the string needs before the key is read at all; idp_port, for example, is tried
        // together with the ADFS authentication type.
        Pairs m_context;
        // Returns 64 bits so that signed fields, unsigned ones such as a polling interval of
        // 4294967295, and the port kept as text can all be compared in one way.
        std::function<vireo_int64(VozoroSettings&)> m_field;
        // What the smallest value reads as where the polling corrections give
        // it a meaning; -1 when it reads as itself.
        vireo_int64 m_smallestReadsAs;
    };

    // A value is taken as given from the smallest to the largest its key
    // allows; one beyond either end, or a text that is no whole number, fails
    // the connect naming the key, the text and the range, never clamped or
    // left at the default. The ranges come from the refusal itself: this
    // checks the reading of each key, not a second copy of the bounds.
    TEST_F(TQConnectionSettingsTest, EveryNumericKeyIsReadWithinItsRange)
    {
        // The provider contexts name the local machine as host, so a connect that gets past the
        // settings does not look for a provider elsewhere.
        const Pairs adfs = { { "AuthenticationType", "ADFS" }, { "idp_host", "127.0.0.1" } };
        const Pairs okta = { { "AuthenticationType", "Okta" }, { "idp_host", "127.0.0.1" }, { "app_id", "a" } };
        const Pairs ping = { { "AuthenticationType", "Ping" }, { "idp_host", "127.0.0.1" } };
        const Pairs browser = { { "AuthenticationType", "BrowserSAML" } };
        // A row without context is read on any connect. The three polling rows are the ones whose
        // smallest value is corrected: both intervals then read as 5 and the multiplier as 2. A
        // new numeric key needs only a row here, since its bounds are taken from the refusal.
        const NumericKeyRow keys[] = {
            { "RowsToFetchPerBlock", {}, [](VozoroSettings& s) { return s.m_rowsToFetchPerBlock; }, -1 },
            { "StreamingResultQueueSize", {}, [](VozoroSettings& s) { return s.m_streamingResultQueueSize; }, -1 },
            { "NumResultSetBuffers", {}, [](VozoroSettings& s) { return s.m_numResultSetBuffers; }, -1 },
            { "StringColumnLength", {}, [](VozoroSettings& s) { return s.m_stringColumnLength; }, -1 },
            { "BinaryColumnLength", {}, [](VozoroSettings& s) { return s.m_binaryColumnLength; }, -1 },
            { "ComplexTypeColumnLength", {}, [](VozoroSettings& s) { return s.m_complexTypeColumnLength; }, -1 },
            { "ReusedResultMaxAgeInMinutes", {}, [](VozoroSettings& s) { return s.m_reusedResultMaxAgeInMinutes; },
              -1 },
            { "MaxConnections", {}, [](VozoroSettings& s) { return s.m_maxConnections; }, -1 },
            { "ConnectTimeout", {}, [](VozoroSettings& s) { return s.m_connectTimeout; }, -1 },
            { "RequestTimeout", {}, [](VozoroSettings& s) { return s.m_requestTimeout; }, -1 },
            { "GlueDetectionMaxRetry", {}, [](VozoroSettings& s) { return s.m_glueDetectionMaxRetry; }, -1 },
            { "GlueDetectionScaleFactor", {}, [](VozoroSettings& s) { return s.m_glueDetectionScaleFactor; }, -1 },
            { "MaxQueryExecutionPollingInterval", {},
              [](VozoroSettings& s) { return s.m_maxQueryExecutionPollingInterval; }, 5 },
            { "MinQueryExecutionPollingInterval", {},
              [](VozoroSettings& s) { return s.m_minQueryExecutionPollingInterval; }, 5 },
            { "QueryExecutionPollingIntervalMultiplier", {},
              [](VozoroSettings& s) { return s.m_queryExecutionPollingIntervalMultiplier; }, 2 },
            { "idp_port", adfs, [](VozoroSettings& s) { return s.m_idpPort; }, -1 },
            { "duration", adfs, [](VozoroSettings& s) { return s.m_duration; }, -1 },
            // Okta and Ping took any duration and went on to the identity
            // provider, where ADFS refused it at once.
            { "duration", okta, [](VozoroSettings& s) { return s.m_duration; }, -1 },
            { "duration", ping, [](VozoroSettings& s) { return s.m_duration; }, -1 },
            { "listen_port", browser, [](VozoroSettings& s) { return s.m_listenPort; }, -1 },
            { "idp_response_timeout", browser, [](VozoroSettings& s) { return s.m_idpResponseTimeout; }, -1 },
            { "StreamingClientPort", {}, [](VozoroSettings& s) { return std::stoll(s.m_streamingClientPort); }, -1 },
        };
        // The context goes in before the key under test, so the same helper serves keys that stand
        // alone and keys that need a provider.
        const auto pairs = [](const NumericKeyRow& in_row, const std::string& in_value) {
            return With(With(BaseSettings(), in_row.m_context), { { in_row.m_key, in_value } });
        };
        for (const NumericKeyRow& row : keys)
        {
            SCOPED_TRACE(row.m_key);
            std::vector<std::string> range;
            // This connect is meant to fail: "abc" is refused for each key, and the parameters of
            // that error carry the range used in the rest of the pass.
            try
            {
                NewConnection();
                Connect(pairs(row, "abc"));
                // Reached only when the connect went through. The failure is recorded and the loop
                // goes on, so one bad key does not hide the others.
                ADD_FAILURE() << "a text that is no number is refused";
                continue;
            }
            catch (const ErrorException& e)
            {
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    range.push_back(param.GetAsUTF8());
                }
            }
            // The parameters are the key, the text, the smallest and the largest value, in this
            // order. The check must come before range[2] and range[3] are read.
            ASSERT_EQ(4U, range.size());
            const vireo_int64 smallest = std::stoll(range[2]);
            const vireo_int64 largest = std::stoll(range[3]);
            ASSERT_LE(smallest, largest);

            for (const vireo_int64 value : { smallest, largest })
            {
                SCOPED_TRACE(value);
                NewConnection();
                // The state is ignored because a connect with a provider may still fail after the
                // settings are read, and only the field matters here.
                ConnectState(pairs(row, std::to_string(value)));
                // Applies to the smallest value alone. For the multiplier the smallest is expected
                // as 2, while its largest is expected as itself.
                const bool corrected = (smallest == value) && (-1 != row.m_smallestReadsAs);
                EXPECT_EQ(corrected ? row.m_smallestReadsAs : value, row.m_field(Settings()));
            }
            // The first two lie just outside the range. Texts such as "12abc", "1.5" and "1e3"
            // start with digits, so a reader that stops at the first other character would accept
            // them, and " 7" and "7 " show that blanks are not trimmed. The last has 23 digits and
            // does not fit in 64 bits.
            const std::string refused[] = { std::to_string(smallest - 1), std::to_string(largest + 1),
                                            "abc", "12abc", " 7", "7 ", "1.5", "+", "0x10", "1e3",
                                            "99999999999999999999999" };
            for (const std::string& text : refused)
            {
                SCOPED_TRACE(text);
                NewConnection();
                // The refusal must name the same two bounds for each text, including the one too
                // long to be held as a number.
                ExpectError([&] { Connect(pairs(row, text)); },
                            { "08001", 110, "DSSettingNotInRange", { row.m_key, text, range[2], range[3] } });
            }
        }
    }

    // The values users met: each fails the connect with the key and the value
    // it got, whatever range the key has.
    TEST_F(TQConnectionSettingsTest, TheReportedValuesAreRefused)
    {
        // Used here as a plain list and not as one connection string: RequestTimeout appears three
        // times with different values, and each pair gets its own connect.
        const Pairs rows = { { "NumResultSetBuffers", "2147483647" }, { "ConnectTimeout", "abc" },
                             { "RequestTimeout", "99999999999" },     { "MaxConnections", "-5" },
                             { "RequestTimeout", "0" },               { "RequestTimeout", "-5" },
                             { "StringColumnLength", "-5" },          { "StringColumnLength", "0" },
                             { "RowsToFetchPerBlock", "0" },          { "RowsToFetchPerBlock", "-5" },
                             { "RowsToFetchPerBlock", "20000000" },   { "StreamingResultQueueSize", "1" },
                             { "GlueDetectionMaxRetry", "-1" },       { "ReusedResultMaxAgeInMinutes", "10081" } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.first + "=" + row.second);
            NewConnection();
            // The key and value must match exactly, while the two "*" stand for the bounds, so a
            // changed range does not break this test.
            ExpectError([&] { Connect(With(BaseSettings(), { row })); },
                        { "08001", 110, "DSSettingNotInRange", { row.first, row.second, "*", "*" } });
            EXPECT_FALSE(Settings().m_isConnected);
        }
    }

    TEST_F(TQConnectionSettingsTest, StreamingDefaultsAreReadAndTheStreamingClientIsBuilt)
    {
        // "<remove>" takes the pair out of the base settings, which leaves streaming at the
        // driver's default. The block is then 10000 rows and the queue again twice that, against
        // 1000 and 2000 with streaming off.
        EXPECT_EQ("", ConnectState(With(BaseSettings(), { { "UseResultsetStreaming", "<remove>" } })));
        EXPECT_EQ(10000, Settings().m_rowsToFetchPerBlock);
        EXPECT_EQ(20000, Settings().m_streamingResultQueueSize);
        EXPECT_TRUE(Settings().m_isConnected);
        EXPECT_NE(nullptr, m_connection->GetClient()->GetStreamingClient());
    }

    TEST_F(TQConnectionSettingsTest, PollingCorrectionsWithoutWarning)
    {
        // The corrections work on the values together. A minimum of 10 with a maximum of 3 gives
        // 10 and 10, so the maximum is raised to the minimum and not the other way round. A
        // minimum of 0 becomes 5, and a multiplier of 0 or 1 becomes 2, as an interval multiplied
        // by either would not grow. The largest unsigned 32-bit value is kept as it is.
        const struct
        {
            Pairs m_extra;
            vireo_uint32 m_min;
            vireo_uint32 m_max;
            vireo_uint32 m_multiplier;
        } rows[] = {
            { {}, 5, 1800000, 2 },
            { { { "MinQueryExecutionPollingInterval", "0" } }, 5, 1800000, 2 },
            { { { "MinQueryExecutionPollingInterval", "10" }, { "MaxQueryExecutionPollingInterval", "3" } }, 10, 10, 2 },
            { { { "QueryExecutionPollingIntervalMultiplier", "0" } }, 5, 1800000, 2 },
            { { { "QueryExecutionPollingIntervalMultiplier", "1" } }, 5, 1800000, 2 },
            { { { "QueryExecutionPollingIntervalMultiplier", "3" }, { "MaxQueryExecutionPollingInterval", "4294967295" } },
              5, 4294967295u, 3 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(::testing::PrintToString(row.m_extra));
            NewConnection();
            ASSERT_EQ("", ConnectState(With(BaseSettings(), row.m_extra)));
            EXPECT_EQ(row.m_min, Settings().m_minQueryExecutionPollingInterval);
            EXPECT_EQ(row.m_max, Settings().m_maxQueryExecutionPollingInterval);
            EXPECT_EQ(row.m_multiplier, Settings().m_queryExecutionPollingIntervalMultiplier);
        }
        // The corrected values are accepted silently, unlike a value outside its range, which
        // fails the connect. This holds for the log as a whole, hence the search for "WARN" too.
        EXPECT_EQ(std::string::npos, LogText().find("Polling")) << "no warning for the polling corrections";
        EXPECT_EQ(std::string::npos, LogText().find("WARN"));
    }

    TEST_F(TQConnectionSettingsTest, AuthenticationKindsLabelsAndRequiredKeys)
    {
        // An absent type and an empty one both mean static keys, and the words match in any case.
        // The number is the kind of credentials, the label the name kept for it; the default
        // credentials have an empty label, and Okta and BrowserSAML share kind 3 and differ only
        // by label.
        const struct
        {
            const char* m_type;
            Pairs m_extra;
            vireo_int32 m_kind;
            const char* m_label;
        } rows[] = {
            { nullptr, {}, 1, "IAM" },
            { "", {}, 1, "IAM" },
            { "IAM Credentials", {}, 1, "IAM" },
            { "default", {}, 0, "" },
            { "DEFAULT CREDENTIALS", {}, 0, "" },
            { "iam profile", { { "AwsProfile", "dev" }, { "preferred_role", "r" } }, 2, "IAM Profile" },
            { "instance profile", {}, 4, "Instance Profile" },
            { "okta", { { "idp_host", "h" }, { "app_id", "" } }, 3, "Okta" },
            { "browsersaml", {}, 3, "BrowserSAML" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(nullptr == row.m_type ? "<absent>" : row.m_type);
            NewConnection();
            Pairs pairs = With(BaseSettings(), row.m_extra);
            // A null type leaves the key out of the string altogether, while "" sends it with an
            // empty value; both cases have a row.
            if (nullptr != row.m_type)
            {
                pairs.push_back({ "AuthenticationType", row.m_type });
            }
            const std::string state = ConnectState(pairs);
            // Only the default credentials and static keys are required to connect. The other
            // kinds depend on a profile, an instance or a provider, so their connect may fail
            // after the settings are filled.
            if (row.m_kind <= 1)
            {
                EXPECT_EQ("", state);
            }
            EXPECT_EQ(row.m_kind, Settings().m_authType);
            EXPECT_EQ(row.m_label, Settings().m_pluginName);
        }
        // Reads the connection left by the last row of the table, which is BrowserSAML. A row of
        // another kind added after it would change what this line checks.
        EXPECT_EQ("AKIDBASE", Settings().m_uidPwd.m_uid) << "a plug-in reads the user into its own fields";

        NewConnection();
        // With static keys the same UID and PWD go to the access id and the secret key, and the
        // fields of a plug-in stay empty.
        Connect(BaseSettings());
        EXPECT_EQ("AKIDBASE", Settings().m_accessId);
        EXPECT_EQ("base-secret", Settings().m_secretKey);
        EXPECT_EQ("", Settings().m_uidPwd.m_uid) << "static keys are not a plug-in's user";

        for (const char* type : { "iam credentials", "BrowserSAML" })
        {
            SCOPED_TRACE(type);
            NewConnection();
            // UID is mandatory both for static keys and for a plug-in. A missing key is reported
            // as 28000 with its name as the only parameter, not as the 08001 used for a value that
            // cannot be read.
            ExpectError([&] { Connect(With(BaseSettings(), { { "AuthenticationType", type }, { "UID", "<remove>" } })); },
                        { "28000", RUR_ERROR, "RURReqSettingNotFound", { "UID" } });
        }
    }

    TEST_F(TQConnectionSettingsTest, RegionIsRequiredButMayBeEmpty)
    {
        // A missing region is refused, but an empty one is taken as it stands and the connect
        // succeeds. This differs from the number keys above, where an empty value counts as
        // absent.
        ExpectError([&] { Connect(With(BaseSettings(), { { "AwsRegion", "<remove>" } })); },
                    { "28000", RUR_ERROR, "RURReqSettingNotFound", { "AwsRegion" } });
        NewConnection();
        ASSERT_EQ("", ConnectState(With(BaseSettings(), { { "AwsRegion", "" } })));
        EXPECT_EQ("", Settings().m_awsRegion);
        EXPECT_TRUE(Settings().m_isConnected);
    }

    TEST_F(TQConnectionSettingsTest, ListsKeywordsAndConditionalKeys)
    {
        // Several reading rules in one string, at log level 5 because the table type list is
        // logged at debug level. GlueDetectionScaleFactor is given and GlueDetectionMaxRetry is
        // not, so one must read as 7 and the other as its default of 5. The empty Workgroup falls
        // back to "primary".
        ASSERT_EQ("", ConnectState(With(BaseSettings(), { { "TableTypesList", " ,TABLE, ,VIEW" },
                                                           { "NonProxyHost", "a,,b" },
                                                           { "S3OutputEncOption", "SSE_S3" },
                                                           { "S3OutputEncKMSKey", "ignored-key" },
                                                           { "GlueDetectionScaleFactor", "7" },
                                                           { "Workgroup", "" } }),
                                  "5"));
        // The text is trimmed to ",TABLE, ,VIEW" and split into four pieces; the empty and the
        // blank one are dropped, which leaves two. The size is asserted because the next lines
        // index into the list.
        ASSERT_EQ(2U, Settings().m_tableTypes.size());
        EXPECT_EQ("TABLE", Settings().m_tableTypes[0].GetAsUTF8());
        EXPECT_EQ("VIEW", Settings().m_tableTypes[1].GetAsUTF8());
        EXPECT_NE(std::string::npos, LogText().find("User defined custom table types list: [,TABLE, ,VIEW]"))
            << "the trimmed text, at debug level";
        // Here empty pieces stay, unlike in the table types: "a,,b" gives three entries with an
        // empty one in the middle.
        const Aws::Utils::Array<std::string> hosts{ "a", "", "b" };
        EXPECT_TRUE(hosts == Settings().m_nonProxyHosts);
        // The settings derive from IamSettings, and the qualified name reads the list as that base
        // sees it, so it must have arrived there as well.
        EXPECT_TRUE(hosts == Settings().IamSettings::m_nonProxyHosts);
        EXPECT_EQ(1, Settings().m_s3OutputEncOption);
        // SSE_S3 takes no KMS key, so the one given is dropped without an error.
        EXPECT_EQ("", Settings().m_s3OutputEncKmsKey);
        EXPECT_EQ(5, Settings().m_glueDetectionMaxRetry);
        EXPECT_EQ(7, Settings().m_glueDetectionScaleFactor);
        EXPECT_EQ("primary", Settings().m_workgroup);

        // The KMS key is kept only with the two KMS options, whose words match in any case. A row
        // that names no retrieval method reads as 1, and "query" as 2. In the last row the Glue
        // endpoint is a local address where the detection finds no service, and zero retries keep
        // that short; its list of blanks gives no table types.
        const struct
        {
            Pairs m_extra;
            vireo_int32 m_encryption;
            const char* m_key;
            vireo_int32 m_method;
            size_t m_tableTypes;
        } rows[] = {
            { { { "S3OutputEncOption", "sse_kms" }, { "S3OutputEncKMSKey", "k1" } }, 2, "k1", 1, 0 },
            { { { "S3OutputEncOption", "Cse_Kms" }, { "S3OutputEncKMSKey", "k2" } }, 3, "k2", 1, 0 },
            { { { "MetadataRetrievalMethod", "query" } }, 0, "", 2, 0 },
            // Auto, which the detection settles: an unreachable Glue makes it
            // Query.
            { { { "MetadataRetrievalMethod", "AUTO" },
                { "TableTypesList", "   " },
                { "GlueEndpointOverride", "127.0.0.1:1" },
                { "GlueDetectionMaxRetry", "0" } },
              0,
              "",
              2,
              0 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(::testing::PrintToString(row.m_extra));
            NewConnection();
            // The state is ignored, since these rows are about what was read and not about whether
            // the connect succeeded.
            ConnectState(With(BaseSettings(), row.m_extra));
            EXPECT_EQ(row.m_encryption, Settings().m_s3OutputEncOption);
            EXPECT_EQ(row.m_key, Settings().m_s3OutputEncKmsKey);
            EXPECT_EQ(row.m_method, Settings().m_metadataRetrievalMethod);
            EXPECT_EQ(row.m_tableTypes, Settings().m_tableTypes.size());
        }
    }

    // A switch like every other: "0" and "no" turn it off too, where only
    // "False" did and they quietly left it on.
    TEST_F(TQConnectionSettingsTest, StrictForwardOnlyIsASwitch)
    {
        // Null leaves the key out. An empty value behaves the same way and keeps the default,
        // which is true.
        const struct
        {
            const char* m_value;
            bool m_strict;
        } rows[] = { { nullptr, true }, { "False", false }, { "FALSE", false }, { "false", false },
                     { "0", false },    { "no", false },    { "", true },       { "True", true } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(nullptr == row.m_value ? "<absent>" : row.m_value);
            NewConnection();
            Pairs pairs = BaseSettings();
            if (nullptr != row.m_value)
            {
                pairs.push_back({ "StrictForwardOnlyCursorOrientation", row.m_value });
            }
            Connect(pairs);
            // Asked of the connection and not of the settings, as this switch is kept there.
            EXPECT_EQ(row.m_strict, m_connection->IsStrictForwardOnly());
        }
    }

    // Every switch and every keyword a road reads takes only its words: any
    // other text was read as true, as the default, or as static keys, and
    // now fails the connect naming the key, the text and what it takes.
    TEST_F(TQConnectionSettingsTest, SwitchesAndKeywordsTakeOnlyTheirWords)
    {
        // Some keys are read only in company: ssl_insecure with a provider and UseProxyForIdP with
        // a proxy. Without that context the wrong text would not be looked at and the connect
        // would not be refused for it.
        const Pairs adfs = { { "AuthenticationType", "ADFS" }, { "idp_host", "127.0.0.1" } };
        const Pairs proxy = { { "UseProxy", "1" }, { "ProxyHost", "127.0.0.1" }, { "ProxyPort", "3128" } };
        // LakeformationEnabled has two rows because it is read both for a provider and for an IAM
        // profile, and each reading must refuse a wrong text.
        const struct
        {
            const char* m_key;
            Pairs m_context;
            const char* m_messageKey;
        } rows[] = {
            { "UseResultsetStreaming", {}, "DSSettingNotABoolean" },
            { "EnableResultReuse", {}, "DSSettingNotABoolean" },
            { "ParseBadResultRowsAsTabDelimited", {}, "DSSettingNotABoolean" },
            { "SuppressWarningDuringFetch", {}, "DSSettingNotABoolean" },
            { "VerifySSL", {}, "DSSettingNotABoolean" },
            { "UseSystemTrustStore", {}, "DSSettingNotABoolean" },
            { "AllowHostNameCommonNameMismatch", {}, "DSSettingNotABoolean" },
            { "UseMultipleBuffering", {}, "DSSettingNotABoolean" },
            { "UseSQLUnicodeTypes", {}, "DSSettingNotABoolean" },
            { "UseSingleCatalogAndSchema", {}, "DSSettingNotABoolean" },
            { "ConnectionTest", {}, "DSSettingNotABoolean" },
            { "StrictForwardOnlyCursorOrientation", {}, "DSSettingNotABoolean" },
            { "IgnoreTransactions", {}, "DSSettingNotABoolean" },
            { "UseProxy", {}, "DSSettingNotABoolean" },
            { "UseProxyForIdP", proxy, "DSSettingNotABoolean" },
            { "ssl_insecure", adfs, "DSSettingNotABoolean" },
            { "LakeformationEnabled", adfs, "DSSettingNotABoolean" },
            { "LakeformationEnabled", { { "AuthenticationType", "IAM Profile" } }, "DSSettingNotABoolean" },
            { "AuthenticationType", {}, "DSSettingNotAWord" },
            { "MetadataRetrievalMethod", {}, "DSSettingNotAWord" },
            { "S3OutputEncOption", {}, "DSSettingNotAWord" },
            { "ProxyScheme", proxy, "DSSettingNotAWord" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_key);
            // Three near misses: a plain word, a number that is neither 0 nor 1, and a valid
            // authentication type with a blank at the end, which shows that keywords are not
            // trimmed before they are compared.
            for (const char* text : { "maybe", "2", "IAM Profile " })
            {
                SCOPED_TRACE(text);
                NewConnection();
                // The keyword message has a third parameter, the list of accepted words, which is
                // left open here with "*". The message for switches has only the key and the text.
                const std::vector<std::string> params =
                    ("DSSettingNotAWord" == std::string(row.m_messageKey))
                        ? std::vector<std::string>{ row.m_key, text, "*" }
                        : std::vector<std::string>{ row.m_key, text };
                ExpectError([&] { Connect(With(With(BaseSettings(), row.m_context), { { row.m_key, text } })); },
                            { "08001", 110, row.m_messageKey, params });
                EXPECT_FALSE(Settings().m_isConnected);
            }
        }
        // The words the framework reads as false, and their opposites.
        for (const char* text : { "0", "false", "No", "OFF", "disabled", "f", "n" })
        {
            SCOPED_TRACE(text);
            NewConnection();
            // The spellings mix cases, as in "No" and "OFF", so the words are matched whatever
            // their case.
            Connect(With(BaseSettings(), { { "VerifySSL", text } }));
            EXPECT_FALSE(Settings().m_verifySsl);
        }
        for (const char* text : { "1", "TRUE", "yes", "On", "enabled", "T", "y" })
        {
            SCOPED_TRACE(text);
            NewConnection();
            Connect(With(BaseSettings(), { { "UseSQLUnicodeTypes", text } }));
            EXPECT_TRUE(Settings().m_useSqlUnicodeTypes);
        }
        // The message names what a keyword takes.
        NewConnection();
        // The one place where the list of words is spelled out in full, quotes and order included.
        // A retrieval method added to the driver must be added here too.
        ExpectError([&] { Connect(With(BaseSettings(), { { "MetadataRetrievalMethod", "Lookup" } })); },
                    { "08001", 110, "DSSettingNotAWord",
                      { "MetadataRetrievalMethod", "Lookup", "\"Auto\", \"Glue\", \"Query\", \"ProxyAPI\"" } });
    }

    // The keys the settings name: the logs and the connection string's
    // refusals name these and only these, since another key may be the rest
    // of a secret whose ";" was not braced. The list is the settings' own
    // (its tables, the credential and proxy descriptors, the aliases and the
    // logging keys), not a copy of the driver's.
    TEST_F(TQConnectionSettingsTest, TheKeysOfTheSettingsAreKnownAndNoOther)
    {
        // A key missing from this list goes unnoticed, because the test only asks whether the
        // listed ones are known. Where a key has two spellings, such as MaxTableNameLen and
        // MaxTableNameLength, both are listed, since each must be recognised by itself.
        const char* const known[] = {
            "AllowHostNameCommonNameMismatch", "AuthenticationType", "AwsProfile", "AwsRegion", "BinaryColumnLength",
            "Catalog", "ComplexTypeColumnLength", "ConnectTimeout", "ConnectionTest", "EnableResultReuse",
            "EndpointOverride", "GlueDetectionMaxRetry", "GlueDetectionScaleFactor", "GlueEndpointOverride",
            "LakeFormationEndpointOverride", "LakeformationEnabled", "LoginToRP", "MaxConnections",
            "MaxQueryExecutionPollingInterval", "MetadataRetrievalMethod", "MinQueryExecutionPollingInterval",
            "NonProxyHost", "NumResultSetBuffers", "PWD", "ParseBadResultRowsAsTabDelimited", "ProxyScheme",
            "QueryExecutionPollingIntervalMultiplier", "RequestTimeout", "ReusedResultMaxAgeInMinutes",
            "RowsToFetchPerBlock", "S3OutputEncKMSKey", "S3OutputEncOption", "S3OutputLocation",
            "STSEndpointOverride", "Schema", "SessionToken", "StreamingClientPort", "StreamingEndpointOverride",
            "StreamingResultQueueSize", "StringColumnLength", "SuppressWarningDuringFetch", "TableTypesList",
            "TrustedCerts", "UID", "UseMultipleBuffering", "UseProxyForIdP", "UseResultsetStreaming",
            "UseSQLUnicodeTypes", "UseSingleCatalogAndSchema", "UseSystemTrustStore", "UserAgent", "VerifySSL",
            "Workgroup", "access_token", "app_id", "app_name", "client_id", "client_secret", "duration", "idp_host",
            "idp_port", "idp_response_timeout", "idp_tenant", "listen_port", "login_url", "okta_mfa_phone_number",
            "okta_mfa_type", "okta_mfa_wait_time", "partner_spid", "preferred_role", "role_session_name",
            "ssl_insecure", "web_identity_token", "StrictForwardOnlyCursorOrientation", "ActivityId",
            "EncryptedPWD", "ProxyAuthType", "ProxyEncryptedPWD", "ProxyHost", "ProxyIgnoreList", "ProxyPWD",
            "ProxyPort", "ProxyUID", "UseProxy", "ProxyKrbRealm", "ProxyKrbServiceName", "ProxyKrbHostFQDN",
            "MaxCatalogNameLen", "MaxSchemaNameLen", "MaxTableNameLen", "MaxColumnNameLen", "MaxCatalogNameLength",
            "MaxSchemaNameLength", "MaxTableNameLength", "MaxColumnNameLength", "IgnoreTransactions", "LogLevel",
            "LogPath", "LogFileSize", "LogFileCount", "UseLogPrefix", "DSN", "DRIVER",
        };
        for (const char* key : known)
        {
            SCOPED_TRACE(key);
            EXPECT_TRUE(m_connection->IsKnownAttribute(vireo_wstring(key)));
            std::string lower(key);
            for (char& c : lower)
            {
                // The cast matters because tolower is undefined for negative values, which a plain
                // char can hold.
                c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_TRUE(m_connection->IsKnownAttribute(vireo_wstring(lower))) << "in any case";
        }
        // Names that almost match: "AwsRegio" is a letter short and "PWD2" a character too long,
        // so a comparison by prefix would fail here in one direction or the other. The empty name
        // is unknown too.
        for (const char* key : { "Kq9", "AwsRegio", "Descriptionx", "PWD2", "" })
        {
            SCOPED_TRACE(key);
            EXPECT_FALSE(m_connection->IsKnownAttribute(vireo_wstring(key)));
            // An unknown key counts as sensitive, so that the remains of a split secret are
            // treated like a secret and not like an ordinary setting.
            EXPECT_TRUE(m_connection->IsSensitiveAttribute(vireo_wstring(key)));
        }
    }

    // A connection's log level is one of its seven: 7 logged as 6, -1 and
    // "verbose" turned logging off without a word.
    TEST_F(TQConnectionSettingsTest, ALogLevelThatIsNoneIsRefused)
    {
        // With seven levels counted from 0, 6 is the last, so "7" is one too high and "-1" one too
        // low.
        for (const char* text : { "7", "-1", "verbose" })
        {
            SCOPED_TRACE(text);
            NewConnection();
            // The level goes in as the second argument of Connect, not among the pairs, yet the
            // refusal names the key LogLevel.
            ExpectError([&] { Connect(BaseSettings(), text); },
                        { "08001", 110, "DSSettingNotALogLevel", { "LogLevel", text } });
        }
    }

    TEST_F(TQConnectionSettingsTest, ASecondConnectStartsFromTheDefaults)
    {
        // No new connection is made between the connects in this test, since the subject is what
        // one connection keeps. The outcome of the first is ignored: the profile "dev" need not
        // exist, and the settings are read before it is needed.
        ConnectState(With(BaseSettings(), { { "AuthenticationType", "IAM Profile" },
                                                               { "AwsProfile", "dev" },
                                                               { "Catalog", "MyCatalog" },
                                                               { "StrictForwardOnlyCursorOrientation", "false" } }));
        EXPECT_EQ("MyCatalog", Settings().m_catalog);
        EXPECT_FALSE(m_connection->IsStrictForwardOnly());
        EXPECT_EQ("dev", Settings().m_profileName);
        // None of the four keys of the first string is given again, so each field must be back at
        // its default: no profile, the catalog AwsDataCatalog, the strict cursor on, and static
        // keys as the kind.
        Connect(With(BaseSettings(), { { "SessionToken", "tok" } }));
        EXPECT_EQ("", Settings().m_profileName);
        EXPECT_EQ("AwsDataCatalog", Settings().m_catalog);
        // The catalog is also held as a property of the connection, which must follow the settings
        // back to the default.
        EXPECT_EQ("AwsDataCatalog",
                  m_connection->GetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG)->GetWStringValue().GetAsUTF8());
        EXPECT_TRUE(m_connection->IsStrictForwardOnly());
        EXPECT_EQ(1, Settings().m_authType);
        EXPECT_EQ("tok", Settings().m_sessionToken);
        // The third connect leaves out the token of the second. A token kept by mistake would be
        // sent along with keys it does not belong to.
        Connect(BaseSettings());
        EXPECT_EQ("", Settings().m_sessionToken) << "no token inherited";
    }

    TEST_F(TQConnectionSettingsTest, ConnectTimeoutStartsFromTheConnectionAttribute)
    {
        // The attribute is the starting value and the connection string has the last word: 7 alone
        // gives 7, and with ConnectTimeout=3 in the string the result is 3.
        m_connection->SetProperty(Vireo::RUR::RUR_CONN_CONNECTION_TIMEOUT, AttributeData::MakeNewUInt32AttributeData(7));
        Connect(BaseSettings());
        EXPECT_EQ(7, Settings().m_connectTimeout);
        Connect(With(BaseSettings(), { { "ConnectTimeout", "3" }, { "RequestTimeout", "40" } }));
        EXPECT_EQ(3, Settings().m_connectTimeout);
        EXPECT_EQ(40, Settings().m_requestTimeout);
        ExpectError([&] { Connect(With(BaseSettings(), { { "RequestTimeout", "ten" } })); },
                    { "08001", 110, "DSSettingNotInRange", { "RequestTimeout", "ten", "*", "*" } });
        // The longest the attribute takes arrives whole.
        AttributeData* const longest = AttributeData::MakeNewUInt32AttributeData(86400);
        // Asked before the value is handed to SetProperty, because this test does not own it
        // afterwards.
        EXPECT_TRUE(m_connection->IsValueSupported(Vireo::RUR::RUR_CONN_CONNECTION_TIMEOUT, *longest));
        m_connection->SetProperty(Vireo::RUR::RUR_CONN_CONNECTION_TIMEOUT, longest);
        Connect(BaseSettings());
        EXPECT_EQ(86400, Settings().m_connectTimeout);
        // One more than the largest signed 32-bit number, so it would turn negative if it were
        // stored in such a field unchecked. It is not handed to the connection, so the test frees
        // it itself through the unique_ptr.
        std::unique_ptr<AttributeData> longer(AttributeData::MakeNewUInt32AttributeData(2147483648U));
        EXPECT_FALSE(m_connection->IsValueSupported(Vireo::RUR::RUR_CONN_CONNECTION_TIMEOUT, *longer));
        // Asking for a similar value fails as well instead of returning the nearest one allowed,
        // and the error names the accepted range of 0 to 86400 seconds.
        ExpectError([&] { m_connection->GetNewSimilarValue(Vireo::RUR::RUR_CONN_CONNECTION_TIMEOUT, *longer); },
                    { "HY024", 101, "TQConnectionTimeoutNotInRange", { "2147483648", "0", "86400" } });
    }

    TEST_F(TQConnectionSettingsTest, StreamingFallbackOnlyForTheExactOne)
    {
        // Compared as exact text: "true" and " 1" leave the fallback off, although "true" would
        // turn on an ordinary switch of the connection string.
        const struct
        {
            const char* m_value;
            bool m_on;
        } rows[] = { { "1", true }, { "true", false }, { " 1", false }, { "0", false }, { "", false } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_value);
            // The order of the next steps is the test. The setting is in place only while the
            // connection is created and is emptied before the connect, so the first row can read
            // as on only if the value was taken at creation. Emptying it also keeps it from
            // reaching later rows and tests.
            VireoSettingReader::SetSetting("use-streaming-api-fallback", row.m_value);
            NewConnection();
            VireoSettingReader::SetSetting("use-streaming-api-fallback", "");
            Connect(BaseSettings());
            EXPECT_EQ(row.m_on, Settings().m_useStreamingApiFallback) << "read once, when the connection is made";
        }
    }

    // Plain HTTP carries the signed requests in clear text: only a host of the
    // local machine is accepted, for every endpoint key.
    TEST_F(TQConnectionSettingsTest, PlainHttpEndpointOnlyForTheLocalMachine)
    {
        const struct
        {
            const char* m_value;
            const char* m_state;
        } rows[] = { { "http://127.0.0.1:8080", "" },
                     { "http://127.200.3.4/", "" },
                     { "HTTP://LocalHost", "" },
                     { "http://[::1]:9000", "" },
                     { "https://vozoro.example.com", "" },
                     { "vozoro.example.com:443", "" },
                     { "http://vozoro.example.com", "08001" },
                     { "http://128.0.0.1", "08001" },
                     { "http://127.0.0.1.example.com", "08001" },
                     { "http://localhost.example.com:80", "08001" },
                     { "http://127.1", "08001" },
                     { "http://[::2]", "08001" },
                     { "http://127.0.0.1@vozoro.example.com", "08001" } };
        // Each of the five keys goes through all thirteen rows, which makes 65 connects.
        for (const char* key : { "EndpointOverride", "GlueEndpointOverride", "StreamingEndpointOverride",
                                 "STSEndpointOverride", "LakeFormationEndpointOverride" })
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(key) + "=" + row.m_value);
                // The same connection serves all of them. This works because a connect starts from
                // the defaults, so an endpoint from an earlier row or key does not affect the next
                // one.
                EXPECT_EQ(row.m_state, ConnectState(With(BaseSettings(), { { key, row.m_value } })));
            }
        }
    }
}

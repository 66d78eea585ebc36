/*
 * Tests the emulator fixture itself: its listeners, its process, its test CA and the reset between
 * tests. RawRequest makes one HTTP call and reports the status and libcurl's error text, while
 * JournalLength asks the control endpoint what the emulator recorded. The last two tests belong
 * together, as the first leaves a journal entry that the second must not find.
 */
#include "VozoroEmulator.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <signal.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
    using VireoTest::EmulatorTest;

    // Reports the full byte count as handled, since libcurl takes any other number as a write
    // error and aborts the transfer.
    size_t Discard(char*, size_t in_size, size_t in_count, void*)
    {
        return in_size * in_count;
    }

    // A bare libcurl request, so the fixture is tested without the client code.
    long RawRequest(const std::string& in_url, const char* in_method, const std::string& in_caFile,
                    std::string& out_error)
    {
        CURL* curl = curl_easy_init();
        // libcurl writes into this buffer during the transfer, so it must outlive
        // curl_easy_perform. Zeroed, it reads as an empty error text when nothing is written.
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, in_url.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, in_method);
        // The star turns off proxies for all hosts, so proxy variables in the environment can't
        // divert these calls.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curl_slist* headers = curl_slist_append(nullptr, "X-aws-ec2-metadata-token-ttl-seconds: 60");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (!in_caFile.empty())
        {
            curl_easy_setopt(curl, CURLOPT_CAINFO, in_caFile.c_str());
        }
        // Stays 0 when the transfer fails, so a caller can tell "no HTTP answer" from any real
        // status.
        long status = 0;
        if (curl_easy_perform(curl) == CURLE_OK)
        {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        }
        out_error = errorText;
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return status;
    }

    // Leaves the parsed journal in out_journal for the caller to index. An unreadable reply is
    // recorded as a failure before 0 is returned, so a test that expects 0 entries still fails on
    // it.
    rapidjson::SizeType JournalLength(VireoTest::VozoroEmulator& in_emulator, rapidjson::Document& out_journal)
    {
        const VireoTest::ControlReply reply = in_emulator.Control("GET", "/journal");
        EXPECT_EQ(200, reply.status) << reply.error;
        out_journal.Parse(reply.body.data(), reply.body.size());
        if (out_journal.HasParseError() || !out_journal.IsObject() || !out_journal.HasMember("entries"))
        {
            ADD_FAILURE() << "unreadable journal: " << reply.body;
            return 0;
        }
        return out_journal["entries"].Size();
    }

    TEST_F(EmulatorTest, ReadyFileNamesEveryListenerAndTheRunningProcess)
    {
        for (const char* listener : {"api", "streaming", "sts", "imds", "proxy", "mismatch", "control"})
        {
            SCOPED_TRACE(listener);
            EXPECT_NE(0, Emulator().Port(listener));
        }
        // Signal 0 delivers nothing; kill only checks that the process exists and may be
        // signalled.
        EXPECT_EQ(0, kill(Emulator().ProcessId(), 0));
        std::ifstream ca(Emulator().CaFile());
        const std::string pem((std::istreambuf_iterator<char>(ca)), std::istreambuf_iterator<char>());
        EXPECT_EQ(0U, pem.rfind("-----BEGIN CERTIFICATE-----", 0)) << Emulator().CaFile();
    }

    TEST_F(EmulatorTest, TestCaIsTrustedForLoopbackAndUnsignedCallsAreRefused)
    {
        std::string error;
        // Unsigned: the service refuses, which proves the TLS handshake worked.
        EXPECT_EQ(400, RawRequest(Emulator().Url("api") + "/", "POST", Emulator().CaFile(), error)) << error;
        const std::string mismatch = Emulator().Url("mismatch") + "/";
        // 0 is RawRequest's result for a failed transfer: even with the test CA loaded, no HTTP
        // answer may come back.
        EXPECT_EQ(0, RawRequest(mismatch, "POST", Emulator().CaFile(), error));
        EXPECT_NE(std::string::npos, error.find("127.0.0.1")) << error;
    }

    // Two tests in a row: the second must start from an empty journal.
    TEST_F(EmulatorTest, ResetEmptiesTheJournalBetweenTests_First)
    {
        std::string error;
        EXPECT_EQ(200, RawRequest(Emulator().Url("imds") + "/latest/api/token", "PUT", "", error)) << error;
        rapidjson::Document journal;
        // ASSERT and not EXPECT, because the next check indexes entry 0.
        ASSERT_EQ(1U, JournalLength(Emulator(), journal));
        EXPECT_STREQ("IMDS.token", journal["entries"][0]["operation"].GetString());
        EXPECT_EQ(0, Emulator().FaultsSinceReset());
    }

    TEST_F(EmulatorTest, ResetEmptiesTheJournalBetweenTests_Second)
    {
        // gtest runs the tests of a suite in the order of their definition unless told to shuffle,
        // so the IMDS.token entry of the test above is the one that must be gone.
        rapidjson::Document journal;
        EXPECT_EQ(0U, JournalLength(Emulator(), journal));
    }
}

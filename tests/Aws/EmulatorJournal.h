/*
 * Helpers for tests that talk to the emulator's control endpoint. Journal fetches and parses the
 * recorded requests, Header looks into one entry of that result, and PostControl sends a body, for
 * which JsonString can quote text.
 */
#pragma once

#include "VozoroEmulator.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <strings.h>

#include <string>

namespace VireoTest
{
    // The emulator's journal entries of one operation ("Vozoro.ListDatabases", ...).
    inline rapidjson::Document Journal(const VozoroEmulator& in_emulator, const std::string& in_operation)
    {
        rapidjson::Document journal;
        const ControlReply reply = in_emulator.Control("GET", "/journal?operation=" + in_operation);
        journal.Parse(reply.body.data(), reply.body.size());
        if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
        {
            ADD_FAILURE() << "no journal: " << reply.body << reply.error;
            // Puts an empty list in place of the bad reply, so callers can index "entries" without
            // a check of their own; the recorded failure still fails the test.
            journal.Parse(R"({"entries":[]})");
        }
        return journal;
    }

    // A request header of a journal entry by name, in any case; "<absent>" without it.
    inline std::string Header(const rapidjson::Value& in_entry, const std::string& in_name)
    {
        // Each header is a [name, value] pair, and the first match wins.
        for (const auto& header : in_entry["headers"].GetArray())
        {
            if (strcasecmp(header[0].GetString(), in_name.c_str()) == 0)
            {
                return header[1].GetString();
            }
        }
        return "<absent>";
    }

    // A JSON string literal of the text (quotes, backslashes and newlines escaped).
    inline std::string JsonString(const std::string& in_text)
    {
        std::string quoted = "\"";
        for (const char c : in_text)
        {
            if ('\n' == c)
            {
                quoted += "\\n";
                continue;
            }
            if (('"' == c) || ('\\' == c))
            {
                // Goes in ahead of the character itself, so a"b becomes "a\"b".
                quoted += '\\';
            }
            quoted += c;
        }
        return quoted + "\"";
    }

    // Returns void because ASSERT_EQ needs that. A failure ends only this helper, and the calling
    // test runs on.
    inline void PostControl(const VozoroEmulator& in_emulator, const std::string& in_path, const std::string& in_body)
    {
        const ControlReply reply = in_emulator.Control("POST", in_path, in_body);
        ASSERT_EQ(200, reply.status) << in_path << ": " << reply.body << reply.error;
    }
}

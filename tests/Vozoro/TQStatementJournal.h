/*
 * Fetches the emulator's request journal and reduces it to one line of text for each statement
 * call, so that a test can compare a whole sequence with one expected vector. Other operations
 * leave no trace in the result.
 */
#ifndef VIREO_TESTS_VOZORO_TQSTATEMENTJOURNAL_H
#define VIREO_TESTS_VOZORO_TQSTATEMENTJOURNAL_H

// What a statement made the emulator run, read from its request journal.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "VozoroEmulator.h"

namespace VozoroTestHelpers
{
    // A JSON string with its embedded NULs.
    inline std::string JsonText(const rapidjson::Value& in_value)
    {
        // The length is passed along because a string built from the pointer alone would end at
        // the first NUL.
        return std::string(in_value.GetString(), in_value.GetStringLength());
    }

    // The calls that decide what runs, in order: "Start: <query>",
    // "Create: <name> <work group> <text>" and "Delete: <name> <work group>".
    inline std::vector<std::string> StatementCalls(const VireoTest::VozoroEmulator& in_emulator)
    {
        std::vector<std::string> calls;
        rapidjson::Document journal;
        const std::string text = in_emulator.Control("GET", "/journal").body;
        journal.Parse(text.data(), text.size());
        if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
        {
            // ADD_FAILURE marks the test as failed but does not leave the function, so the caller
            // goes on with an empty list.
            ADD_FAILURE() << "no journal: " << text;
            return calls;
        }
        for (const auto& entry : journal["entries"].GetArray())
        {
            const std::string operation = entry["operation"].GetString();
            rapidjson::Document body;
            // The body is itself JSON text held in a JSON string, so it needs a second parse into
            // a document of its own.
            body.Parse(entry["body"].GetString(), entry["body"].GetStringLength());
            if (body.HasParseError() || !body.IsObject())
            {
                // Without an object there are no members to read, so the entry is passed over.
                continue;
            }
            if ("Vozoro.StartQueryExecution" == operation)
            {
                calls.push_back("Start: " + JsonText(body["QueryString"]));
            }
            else if ("Vozoro.CreatePreparedStatement" == operation)
            {
                calls.push_back("Create: " + JsonText(body["StatementName"]) + " " + JsonText(body["WorkGroup"]) +
                                " " + JsonText(body["QueryStatement"]));
            }
            else if ("Vozoro.DeletePreparedStatement" == operation)
            {
                calls.push_back("Delete: " + JsonText(body["StatementName"]) + " " + JsonText(body["WorkGroup"]));
            }
        }
        return calls;
    }
}

#endif

#ifndef VIREO_TESTS_VOZORO_CATALOGREQUESTJOURNAL_H
#define VIREO_TESTS_VOZORO_CATALOGREQUESTJOURNAL_H

// The catalog requests the emulator received, one line each, for the tests
// in process and through the driver manager alike.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstring>
#include <string>
#include <vector>

#include "VozoroEmulator.h"
#include "Vozoro/TQStatementJournal.h"

namespace VozoroTestHelpers
{
    // Every request but the control calls, the polling and the page reads, in
    // order: "Start: <query>", or the operation with its members
    // ("Glue.GetTables DatabaseName=sales MaxResults=1 NextToken=<token>").
    inline std::vector<std::string> CatalogRequests(const VireoTest::VozoroEmulator& in_emulator)
    {
        std::vector<std::string> calls;
        rapidjson::Document journal;
        const std::string text = in_emulator.Control("GET", "/journal").body;
        journal.Parse(text.data(), text.size());
        if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
        {
            ADD_FAILURE() << "no journal: " << text;
            return calls;
        }
        for (const auto& entry : journal["entries"].GetArray())
        {
            const std::string operation = entry["operation"].GetString();
            if ((0 == operation.find("Control.")) || ("Vozoro.GetQueryExecution" == operation) ||
                ("Vozoro.GetQueryResults" == operation))
            {
                continue;
            }
            rapidjson::Document body;
            body.Parse(entry["body"].GetString(), entry["body"].GetStringLength());
            if ("Vozoro.StartQueryExecution" == operation)
            {
                calls.push_back("Start: " + JsonText(body["QueryString"]));
                continue;
            }
            std::string line = operation;
            if (body.IsObject())
            {
                for (const auto& member : body.GetObject())
                {
                    line += std::string(" ") + member.name.GetString() + "=";
                    if (member.value.IsString())
                    {
                        // Tokens differ from run to run; their presence counts.
                        line += (0 == std::strcmp("NextToken", member.name.GetString())) ? std::string("<token>")
                                                                                         : JsonText(member.value);
                    }
                    else if (member.value.IsInt())
                    {
                        line += std::to_string(member.value.GetInt());
                    }
                }
            }
            calls.push_back(line);
        }
        return calls;
    }
}

#endif

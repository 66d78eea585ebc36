#ifndef VIREO_TESTS_VOZORO_EMULATOREXECUTIONS_H
#define VIREO_TESTS_VOZORO_EMULATOREXECUTIONS_H

// The query executions the emulator holds, read from its control port.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "VozoroEmulator.h"

namespace VozoroTestHelpers
{
    // One member ("state", "id") of each execution the service holds of
    // in_query (every one when empty), in start order.
    inline std::vector<std::string> ExecutionMembers(const VireoTest::VozoroEmulator& in_emulator,
                                                     const std::string& in_query, const char* in_member)
    {
        std::string path = "/executions";
        if (!in_query.empty())
        {
            path += "?query=";
            for (const char c : in_query)
            {
                path += (' ' == c) ? std::string("%20") : std::string(1, c);
            }
        }
        const VireoTest::ControlReply reply = in_emulator.Control("GET", path);
        rapidjson::Document answer;
        answer.Parse(reply.body.data(), reply.body.size());
        std::vector<std::string> members;
        if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("executions"))
        {
            ADD_FAILURE() << "no executions: " << reply.body << reply.error;
            return members;
        }
        for (const auto& execution : answer["executions"].GetArray())
        {
            members.push_back(execution[in_member].GetString());
        }
        return members;
    }

    // The states of the executions the service holds of in_query (every one
    // when empty), in start order.
    inline std::vector<std::string> ExecutionStates(const VireoTest::VozoroEmulator& in_emulator,
                                                    const std::string& in_query = std::string())
    {
        return ExecutionMembers(in_emulator, in_query, "state");
    }

    // Waits, up to 20 seconds, until the service holds a RUNNING execution of
    // in_query (of any query when empty).
    inline bool WaitUntilRunning(const VireoTest::VozoroEmulator& in_emulator,
                                 const std::string& in_query = std::string())
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end)
        {
            for (const std::string& state : ExecutionStates(in_emulator, in_query))
            {
                if ("RUNNING" == state)
                {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
}

#endif

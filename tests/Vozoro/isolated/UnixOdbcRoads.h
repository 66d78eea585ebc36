#ifndef VIREO_TESTS_UNIXODBCROADS_H
#define VIREO_TESTS_UNIXODBCROADS_H

#include <gtest/gtest.h>

#include <string>

#include "VozoroEmulator.h"

namespace VozoroTestHelpers
{
    // The three roads a result takes: pages read on the statement's thread,
    // pages prefetched by a filling thread, and the result stream.
    enum class Road
    {
        Paged,
        Prefetched,
        Streamed
    };

    // The name of a test instance of the road.
    inline std::string RoadName(const testing::TestParamInfo<Road>& in_info)
    {
        switch (in_info.param)
        {
            case Road::Paged:
                return "Paged";
            case Road::Prefetched:
                return "Prefetched";
            case Road::Streamed:
                return "Streamed";
        }
        return "Unknown";
    }

    // The connection keys that send a result down the road.
    inline std::string RoadKeys(Road in_road)
    {
        switch (in_road)
        {
            case Road::Paged:
                return "UseResultsetStreaming=0;UseMultipleBuffering=0;";
            case Road::Prefetched:
                return "UseResultsetStreaming=0;NumResultSetBuffers=2;";
            case Road::Streamed:
                break;
        }
        return "StreamingEndpointOverride=127.0.0.1:" +
               std::to_string(VireoTest::VozoroEmulator::Get().Port("streaming")) + ";";
    }

    // The operation whose journal entries count the result requests of a road.
    inline std::string ResultOperation(Road in_road)
    {
        return (Road::Streamed == in_road) ? "Streaming.GetQueryResultsStream" : "Vozoro.GetQueryResults";
    }
}

#endif

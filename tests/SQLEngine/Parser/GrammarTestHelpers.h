/*
 * Runs tables of SQL statements through a test engine's parser and checks either the printed tree
 * or the raised error. Unless a caller of ExpectErrors hands in its own engine, every row or pair
 * gets a new one, so nothing set up for one statement carries over to the next. The SQL goes into
 * the failure trace first, so a failure in a long table names its row.
 */
#ifndef VIREO_TESTS_SQLENGINE_GRAMMARTESTHELPERS_H
#define VIREO_TESTS_SQLENGINE_GRAMMARTESTHELPERS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSParserLogicException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace GrammarTestHelpers
{
    // A statement and the printed tree it parses into.
    struct TreeRow
    {
        std::string m_sql;
        std::string m_tree;
    };

    inline void ExpectTrees(const std::vector<TreeRow>& in_rows)
    {
        for (const TreeRow& row : in_rows)
        {
            SCOPED_TRACE(row.m_sql);
            Vireo::TestSqlEngine::TestSqlDataEngine engine;
            // An ErrorException becomes a recorded failure showing its key and parameters, so one
            // refused statement does not stop the rows after it. An exception of another type
            // leaves the function and ends the test.
            try
            {
                EXPECT_EQ(row.m_tree, engine.ParseToText(row.m_sql));
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                ADD_FAILURE() << e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() << " "
                              << testing::PrintToString(EngineTestHelpers::ParamsOf(e));
            }
        }
    }

    // Statements that must print the same tree.
    inline void ExpectSameTrees(const std::vector<std::pair<std::string, std::string>>& in_pairs)
    {
        for (const auto& pair : in_pairs)
        {
            SCOPED_TRACE(pair.first + " / " + pair.second);
            Vireo::TestSqlEngine::TestSqlDataEngine engine;
            // The two texts are compared with each other, not with a recorded tree, and an
            // exception from either parse is not caught here.
            EXPECT_EQ(engine.ParseToText(pair.first), engine.ParseToText(pair.second));
        }
    }

    // What a refused statement raises: its class, key and state, and, for
    // a recorded error, the recorded message and the marked statement.
    enum class Raised
    {
        PARSER,
        PARSER_LOGIC,
        ENGINE
    };

    struct ErrorRow
    {
        std::string m_sql;
        Raised m_class;
        const char* m_sqlState;
        std::string m_key;
        std::vector<std::string> m_params;
    };

    // The keys that actions record are hidden from the message source, so
    // that the recorded message is the key itself.
    inline void HideRecordedKeys(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine)
    {
        for (const char* key : { "SyntaxError", "TopAndLimit", "PivotColumnValuesNumberMismatch",
                                 "MeasureColumnNumberMismatch", "UnpivotColumnNumberMismatch" })
        {
            io_engine.HideMessageKey(key);
        }
    }

    // Pass in_engine when the statements need settings made beforehand; that one engine then
    // serves all rows, and the keys are hidden on it again for each of them.
    inline void ExpectErrors(const std::vector<ErrorRow>& in_rows,
                             Vireo::TestSqlEngine::TestSqlDataEngine* in_engine = nullptr)
    {
        using EngineTestHelpers::ExpectError;
        for (const ErrorRow& row : in_rows)
        {
            SCOPED_TRACE(row.m_sql);
            Vireo::TestSqlEngine::TestSqlDataEngine own;
            Vireo::TestSqlEngine::TestSqlDataEngine& engine = (nullptr == in_engine) ? own : *in_engine;
            HideRecordedKeys(engine);
            const EngineTestHelpers::ExpectedError expected = {
                row.m_sqlState, Vireo::Support::SQL_ENGINE_ERROR, row.m_key, row.m_params
            };
            auto parse = [&] { engine.Parse(row.m_sql); };
            // ExpectError takes the exception type as a template argument, fixed at compile time,
            // so the row's value has to be mapped by one case per class. A new Raised value needs
            // its own case, or its rows would run without any check.
            switch (row.m_class)
            {
                case Raised::PARSER:
                    ExpectError<Vireo::SQLEngine::PSParserException>(parse, expected);
                    break;
                case Raised::PARSER_LOGIC:
                    ExpectError<Vireo::SQLEngine::PSParserLogicException>(parse, expected);
                    break;
                case Raised::ENGINE:
                    ExpectError<Vireo::SQLEngine::SESqlErrorException>(parse, expected);
                    break;
            }
        }
    }
}

#endif

#ifndef VIREO_TESTS_TESTSTATEMENTBUILD_H
#define VIREO_TESTS_TESTSTATEMENTBUILD_H

#include <exception>
#include <memory>
#include <string>

#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/AutoPtr.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // One statement built from SQL text the way Prepare builds it: parsed
    // on the harness engine, then handed to the statement builders. Either
    // the statement or the exception it raised; the parse tree is kept
    // while the result lives.
    class TestStatementBuild
    {
    public:
        static TestStatementBuild Run(TestSqlDataEngine& io_engine, const std::string& in_sql)
        {
            TestStatementBuild result;
            try
            {
                result.m_parseTree = io_engine.Parse(in_sql);
                result.m_statement = SQLEngine::AEAetBuilder::Build(result.m_parseTree->GetRootNode(), &io_engine);
            }
            catch (...)
            {
                result.m_error = std::current_exception();
            }
            return result;
        }

        // The statement; null when building raised.
        SQLEngine::AEStatement* GetStatement() const
        {
            return m_statement.Get();
        }

        // Raises the exception of a failed build again; nothing otherwise.
        void Rethrow() const
        {
            if (m_error)
            {
                std::rethrow_exception(m_error);
            }
        }

        std::unique_ptr<SQLEngine::PSRootParseNode> m_parseTree;
        Support::AutoPtr<SQLEngine::AEStatement> m_statement;
        std::exception_ptr m_error;
    };
}
}

#endif

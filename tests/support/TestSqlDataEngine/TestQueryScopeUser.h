#ifndef VIREO_TESTS_TESTQUERYSCOPEUSER_H
#define VIREO_TESTS_TESTQUERYSCOPEUSER_H

#include <stdexcept>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Statement/AEDmlStatementBuilder.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // Keeps the scope a DML build hands it; with m_raise set it raises
    // std::runtime_error after keeping it.
    class TestQueryScopeUser : public SQLEngine::AEDmlStatementBuilder::IUseQueryScope
    {
    public:
        void Use(Support::SharedPtr<SQLEngine::AEQueryScope> in_queryScope) override
        {
            m_scope = in_queryScope;
            ++m_calls;
            if (m_raise)
            {
                throw std::runtime_error("the scope user refused");
            }
        }

        Support::SharedPtr<SQLEngine::AEQueryScope> m_scope;
        int m_calls = 0;
        bool m_raise = false;
    };
}
}

#endif

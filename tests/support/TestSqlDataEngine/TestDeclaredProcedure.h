#ifndef VIREO_TESTS_TESTDECLAREDPROCEDURE_H
#define VIREO_TESTS_TESTDECLAREDPROCEDURE_H

#include <string>
#include <vector>

#include "RUR/RURParameterType.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtParameterMetadata;
}

namespace TestSqlEngine
{
    // One declared parameter of a TestDeclaredProcedure.
    struct TestDeclaredParameter
    {
        // Empty: unnamed.
        std::string m_name;
        RUR::RURParameterType m_direction;
        vireo_int16 m_sqlType;
        bool m_hasDefault;
        bool m_caseSensitive;
    };

    // A data store's procedure whose declared parameter list a test sets:
    // names, directions, types, defaults and case sensitivity, numbered in
    // order from 0, optionally after a return value of its own type. Its
    // results are the default single row count.
    class TestDeclaredProcedure : public SQLEngine::RURExtProcedure
    {
    public:
        explicit TestDeclaredProcedure(const std::string& in_name);
        ~TestDeclaredProcedure() override;

        // Replaces the list; in_returnType 0 declares no return value.
        void Declare(const std::vector<TestDeclaredParameter>& in_parameters, vireo_int16 in_returnType = 0);

        const std::vector<SQLEngine::RURExtParameterMetadata*>* GetParameters() override;

        // Calls are only built against it, never run.
        void Execute(std::vector<SQLEngine::RURExtParameterValue>&) override
        {
        }

    protected:
        RUR::IResults* ProvideResults() override
        {
            return nullptr;
        }

    private:
        void Clear();

        std::vector<SQLEngine::RURExtParameterMetadata*> m_parameters;
    };
}
}

#endif

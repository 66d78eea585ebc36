#ifndef VIREO_TESTS_TESTRESULTSPROCEDURE_H
#define VIREO_TESTS_TESTRESULTSPROCEDURE_H

#include <string>
#include <vector>

#include "RUR/RURNullable.h"
#include "RUR/RURParameterType.h"
#include "RUR/RURResults.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "support/TestSqlDataEngine/TestCatalog.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtParameterMetadata;
}

namespace TestSqlEngine
{
    // A data store's procedure as its catalog describes it: parameters of
    // chosen numbers, directions, types and nullability, and results, each
    // a row set over typed columns (none for a row count).
    class TestResultsProcedure : public SQLEngine::RURExtProcedure
    {
    public:
        TestResultsProcedure(const std::string& in_catalog, const std::string& in_schema,
                             const std::string& in_name);

        ~TestResultsProcedure() override;

        void AddParameter(const std::string& in_name, vireo_uint16 in_number, RUR::RURParameterType in_direction,
                          vireo_int16 in_sqlType, RUR::RURNullable in_nullable = RUR::RUR_NULLABLE);

        // A row set of these columns; with in_isRowCount a result without
        // select columns.
        void AddResult(const std::vector<TestColumnSpec>& in_columns, bool in_isRowCount = false);

        const std::vector<SQLEngine::RURExtParameterMetadata*>* GetParameters() override;

        void Execute(std::vector<SQLEngine::RURExtParameterValue>&) override
        {
        }

    protected:
        RUR::IResults* ProvideResults() override
        {
            return &m_results;
        }

    private:
        std::vector<SQLEngine::RURExtParameterMetadata*> m_parameters;
        RUR::RURResults m_results;
    };
}
}

#endif

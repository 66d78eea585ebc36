/*
 * Builds the description of a stored procedure, its parameters and its results, for tests to hand
 * to the engine. AddParameter and AddResult fill it step by step, and GetParameters and
 * ProvideResults then expose the collected lists without copying them.
 */
#include "support/TestSqlDataEngine/TestResultsProcedure.h"

#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestResultsProcedure::TestResultsProcedure(const std::string& in_catalog, const std::string& in_schema,
                                               const std::string& in_name) :
        RURExtProcedure(in_catalog.empty() ? vireo_wstring() : vireo_wstring::CreateFromUTF8(in_catalog),
                        in_schema.empty() ? vireo_wstring() : vireo_wstring::CreateFromUTF8(in_schema),
                        vireo_wstring::CreateFromUTF8(in_name)),
        m_results(4)
    {
    }

    TestResultsProcedure::~TestResultsProcedure()
    {
        // The vector holds bare pointers, so the procedure has to delete the metadata itself.
        for (SQLEngine::RURExtParameterMetadata* parameter : m_parameters)
        {
            delete parameter;
        }
    }

    void TestResultsProcedure::AddParameter(const std::string& in_name, vireo_uint16 in_number,
                                            RUR::RURParameterType in_direction, vireo_int16 in_sqlType,
                                            RUR::RURNullable in_nullable)
    {
        SQLEngine::RURExtParameterMetadata* parameter =
            new SQLEngine::RURExtParameterMetadata(in_number, in_direction, in_sqlType, false, false);
        // Stored before the name is set: if a later step throws, the destructor still finds the
        // parameter and frees it.
        m_parameters.push_back(parameter);
        parameter->SetName(vireo_wstring::CreateFromUTF8(in_name));
        parameter->SetNullable(in_nullable);
    }

    void TestResultsProcedure::AddResult(const std::vector<TestColumnSpec>& in_columns, bool in_isRowCount)
    {
        AutoPtr<TestDataSourceTable> result(new TestDataSourceTable("", "", "result", in_columns));
        result->m_hideColumns = in_isRowCount;
        // Ownership moves from the derived pointer to a base-class one and on into m_results,
        // which keeps the table from then on.
        m_results.AddResult(AutoPtr<RUR::IResult>(result.Relinquish()), 1);
    }

    const std::vector<SQLEngine::RURExtParameterMetadata*>* TestResultsProcedure::GetParameters()
    {
        // The address of the member itself: it lives as long as the procedure and shows parameters
        // added later.
        return &m_parameters;
    }
}
}

/*
 * Holds the three-part name of a procedure, hands out its results and closes their cursors.
 * GetResults prefers what ProvideResults returns and otherwise builds a default that this object
 * owns, so Close can count on a non-null pointer.
 */
#include "SQLEngine/RURExt/RURExtProcedure.h"

#include "RUR/RURParameterType.h"
#include "RUR/RURResults.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "RUR/IResult.h"
#include "RUR/ResultType.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtProcedure::RURExtProcedure(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                     const vireo_wstring& in_name) :
        m_catalog(in_catalog), m_schema(in_schema), m_name(in_name)
    {
        // Only the procedure name is mandatory; catalog and schema may be empty.
        if (0 == m_name.GetLength())
        {
            SE_THROW_LOGIC_ERROR("RURExt/RURExtProcedure");
        }
    }

    void RURExtProcedure::Close()
    {
        RUR::IResults* results = GetResults();
        VIREO_ASSERT_MSG(nullptr != results, "%s", "results");
        // Going back to the start first makes the loop cover results that the caller has already
        // stepped past. The second Reset leaves the collection ready to be read again.
        results->Reset();
        do
        {
            RUR::IResult* result = results->GetCurrentResult();
            // A row count has no cursor: the RUR layer refuses to close one.
            if ((nullptr != result) && (RUR::RESULT_SET == result->GetResultType()))
            {
                result->CloseCursor();
            }
        } while (results->Next());
        results->Reset();
    }

    void RURExtProcedure::GetCatalogName(vireo_wstring& out_name) const
    {
        out_name = m_catalog;
    }

    void RURExtProcedure::GetSchemaName(vireo_wstring& out_name) const
    {
        out_name = m_schema;
    }

    RURExtProcedure::~RURExtProcedure()
    {
    }

    void RURExtProcedure::GetProcedureName(vireo_wstring& out_name) const
    {
        out_name = m_name;
    }

    RUR::IResults* RURExtProcedure::GetResults()
    {
        // Once the default exists it is returned each time, and ProvideResults is not asked again.
        if (!m_defaultResults.IsNull())
        {
            return m_defaultResults.Get();
        }
        RUR::IResults* provided = ProvideResults();
        if (nullptr != provided)
        {
            return provided;
        }
        m_defaultResults.Reset(new RUR::RURResults());
        // A procedure that provides nothing still reports one result, a row count, and not an
        // empty collection.
        m_defaultResults->AddResult(AutoPtr<RUR::IResult>(new RUR::RURSimpleRowCountResult(0, false)), 0);
        return m_defaultResults.Get();
    }

    bool RURExtProcedure::HasReturnValue()
    {
        const std::vector<RURExtParameterMetadata*>* parameters = GetParameters();
        // The test order protects front(), which is undefined on an empty vector. Only the first
        // parameter is examined, so a return value listed later is not noticed.
        return (nullptr != parameters) && !parameters->empty() &&
               (RUR::RUR_PARAM_RETURN_VALUE == parameters->front()->GetParameterType());
    }
}
}

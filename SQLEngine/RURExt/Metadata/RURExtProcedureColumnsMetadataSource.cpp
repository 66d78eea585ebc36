#include "SQLEngine/RURExt/Metadata/RURExtProcedureColumnsMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_escape(L"\\");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_doubleEscape(L"\\\\");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_identifierQuote(L"\"");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_escapedQuote(L"\\\"");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_yes(L"YES");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_no(L"NO");

    RURExtProcedureColumnsMetadataSource::RURExtProcedureColumnsMetadataSource(
        const RUR::RURRestrictionMap& in_restrictions,
        AutoPtr<RURExtMetadataHelper> in_helper,
        RURExtSqlDataEngine* in_dataEngine) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper)),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtProcedureColumnsMetadataSource::~RURExtProcedureColumnsMetadataSource()
    {
    }
}
}

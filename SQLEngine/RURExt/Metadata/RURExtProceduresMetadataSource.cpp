#include "SQLEngine/RURExt/Metadata/RURExtProceduresMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring RURExtProceduresMetadataSource::s_escape(L"\\");
    const vireo_wstring RURExtProceduresMetadataSource::s_doubleEscape(L"\\\\");
    const vireo_wstring RURExtProceduresMetadataSource::s_identifierQuote(L"\"");
    const vireo_wstring RURExtProceduresMetadataSource::s_escapedQuote(L"\\\"");

    RURExtProceduresMetadataSource::RURExtProceduresMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                   AutoPtr<RURExtMetadataHelper> in_helper,
                                                                   RURExtSqlDataEngine* in_dataEngine) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper)),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtProceduresMetadataSource::~RURExtProceduresMetadataSource()
    {
    }
}
}

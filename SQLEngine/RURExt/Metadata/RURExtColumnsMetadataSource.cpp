#include "SQLEngine/RURExt/Metadata/RURExtColumnsMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring RURExtColumnsMetadataSource::s_escape(L"\\");
    const vireo_wstring RURExtColumnsMetadataSource::s_doubleEscape(L"\\\\");
    const vireo_wstring RURExtColumnsMetadataSource::s_identifierQuote(L"\"");
    const vireo_wstring RURExtColumnsMetadataSource::s_escapedQuote(L"\\\"");

    RURExtColumnsMetadataSource::RURExtColumnsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                             AutoPtr<RURExtMetadataHelper> in_helper,
                                                             RURExtSqlDataEngine* in_dataEngine) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper)),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtColumnsMetadataSource::~RURExtColumnsMetadataSource()
    {
    }
}
}

#include "RUR/RURDefaultMetadataFilterFactory.h"

#include "RUR/IDMetadataFilter.h"
#include "RUR/IntegerSetMetadataFilter.h"
#include "RUR/OAMetadataFilter.h"
#include "RUR/PVMetadataFilter.h"
#include "RUR/SmallIntMetadataFilter.h"
#include "RUR/VLMetadataFilter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    RURDefaultMetadataFilterFactory::RURDefaultMetadataFilterFactory(IConnection* in_connection)
        : m_connection(in_connection)
    {
        VIREO_ASSERT(m_connection);
    }

    RURDefaultMetadataFilterFactory::~RURDefaultMetadataFilterFactory()
    {
    }

    AutoPtr<RURMetadataFilter> RURDefaultMetadataFilterFactory::CreateOrdinaryFilter(
        const vireo_wstring& in_filterValue, const vireo_wstring& /* in_escape */,
        const vireo_wstring& /* in_identifierQuote */, RURMetadataTableID /* in_tableID */,
        RUROutputMetadataColumnTag in_tag, bool in_isWide) const
    {
        return AutoPtr<RURMetadataFilter>(
            new OAMetadataFilter(*m_connection, in_filterValue, in_tag, in_isWide));
    }

    AutoPtr<RURMetadataFilter> RURDefaultMetadataFilterFactory::CreatePatternValueFilter(
        const vireo_wstring& in_filterValue, const vireo_wstring& in_escape,
        const vireo_wstring& /* in_identifierQuote */, RURMetadataTableID /* in_tableID */,
        RUROutputMetadataColumnTag in_tag, bool in_isWide) const
    {
        return AutoPtr<RURMetadataFilter>(
            new PVMetadataFilter(*m_connection, in_filterValue, in_escape, in_tag, in_isWide));
    }

    AutoPtr<RURMetadataFilter> RURDefaultMetadataFilterFactory::CreateIdentifierFilter(
        const vireo_wstring& in_filterValue, const vireo_wstring& /* in_escape */,
        const vireo_wstring& in_identifierQuote, RURMetadataTableID /* in_tableID */,
        RUROutputMetadataColumnTag in_tag, bool in_isWide) const
    {
        return AutoPtr<RURMetadataFilter>(new IDMetadataFilter(
            *m_connection, in_filterValue, in_identifierQuote, in_tag, in_isWide));
    }

    AutoPtr<RURMetadataFilter> RURDefaultMetadataFilterFactory::CreateValueListFilter(
        const vireo_wstring& in_filterValue, const vireo_wstring& /* in_escape */,
        const vireo_wstring& in_identifierQuote, RURMetadataTableID /* in_tableID */,
        RUROutputMetadataColumnTag in_tag, bool in_isWide) const
    {
        return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(
            *m_connection, in_filterValue, in_identifierQuote, in_tag, in_isWide));
    }

    AutoPtr<RURMetadataFilter> RURDefaultMetadataFilterFactory::CreateSmallIntFilter(
        RURMetadataTableID /* in_tableID */, RUROutputMetadataColumnTag in_tag,
        vireo_int16 in_value) const
    {
        return AutoPtr<RURMetadataFilter>(new SmallIntMetadataFilter(*m_connection, in_tag, in_value));
    }

    AutoPtr<RURMetadataFilter> RURDefaultMetadataFilterFactory::CreateIntegerSetFilter(
        RURMetadataTableID /* in_tableID */, RUROutputMetadataColumnTag in_tag,
        const std::vector<vireo_int32>& in_values) const
    {
        return AutoPtr<RURMetadataFilter>(
            new IntegerSetMetadataFilter(*m_connection, in_tag, in_values));
    }
}
}

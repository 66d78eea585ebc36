#include "ODBC/CatalogFunctionUtilities.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Statement.h"
#include "RUR/IStatement.h"
#include "RUR/ODBCSemantics.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    // The text as a search pattern that matches only itself.
    vireo_wstring EscapeAsSearchPattern(const vireo_wstring& in_text,
                                        const vireo_wstring& in_escape)
    {
        // The escape first, so that the escapes put in afterwards stay single.
        vireo_wstring escaped(in_text);
        vireo_wstring doubled(in_escape);
        doubled += in_escape;
        vireo_wstring percent(in_escape);
        percent += vireo_wstring(L"%");
        vireo_wstring underscore(in_escape);
        underscore += vireo_wstring(L"_");
        escaped.Replace(in_escape, doubled);
        escaped.Replace(vireo_wstring(L"%"), percent);
        escaped.Replace(vireo_wstring(L"_"), underscore);
        return escaped;
    }
}

namespace Vireo
{
namespace ODBC
{
    vireo_wstring CatalogFunctionUtilities::GetFilterForNullCatalog(
        RUR::RURMetadataTableID in_tableId, Statement& in_statement, bool in_escapePattern)
    {
        RUR::ODBCSemantics* const semantics = Driver::GetDriver()->GetODBCSemantics();
        VIREO_ASSERT_MSG(nullptr != semantics, "%s", "!m_odbcSemantics.IsNull()");
        RUR::IStatement* const rurStatement = in_statement.GetRURStatement();
        VIREO_ASSERT(rurStatement);
        vireo_wstring filter = semantics->GetFilterForNullCatalog(in_tableId, *rurStatement);
        if (filter.IsEmpty() || !in_escapePattern)
        {
            return filter;
        }
        const AttributeData* const escapeCharAttr =
            in_statement.GetParentConnection()->GetInfo(SQL_SEARCH_PATTERN_ESCAPE);
        VIREO_ASSERT(escapeCharAttr);
        const vireo_wstring& escapeChar = escapeCharAttr->GetWStringValue();
        VIREO_ASSERT_MSG(!escapeChar.IsNull(), "%s", "escapeChar");
        return EscapeAsSearchPattern(filter, escapeChar);
    }
}
}

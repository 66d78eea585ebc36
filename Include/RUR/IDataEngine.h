#ifndef VIREO_RUR_IDATAENGINE_H
#define VIREO_RUR_IDATAENGINE_H

#include <vector>

#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RURMetadataSource.h"
#include "RUR/RURMetadataTableID.h"
#include "Support/AutoPtr.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class RURMetadataFilter;
    class RUROutputMetadataColumn;

    // What a statement prepares and runs SQL and catalog functions through;
    // the owner deletes it through this class.
    class IDataEngine
    {
    public:
        // Sizes and collates the character columns of catalog results;
        // defined with RURDataEngine, which holds one.
        class CatalogFunctionHelper;

        virtual ~IDataEngine() {}

        // The result of a catalog function, owned by the caller: the table
        // ID and the function's arguments in its layout, the search-pattern
        // escape and the identifier quote of the driver, and whether
        // SQL_ATTR_METADATA_ID is set.
        virtual Support::AutoPtr<IResult> MakeNewMetadataResult(
            RURMetadataTableID in_tableID, const std::vector<Support::Variant>& in_arguments,
            const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_identifierQuote,
            bool in_isMetadataID) = 0;

        // A new query executor for the text, owned by the caller. The
        // statement passes false for direct execution and its prepare mode
        // otherwise; the flag is the concrete engine's affair.
        virtual Support::AutoPtr<IQueryExecutor> Prepare(const Support::vireo_wstring& in_sqlText,
                                                         bool in_flag) = 0;

        // The statement runs the next preparation directly.
        virtual void SetDirectExecute() = 0;

        // The driver's rows for the table ID, owned by the caller, or null
        // when it has none. Called once the filters and the restrictions are
        // complete; the filters stay the caller's and must not be kept.
        virtual Support::AutoPtr<RURMetadataSource> MakeNewMetadataTable(
            RURMetadataTableID in_tableID, RURRestrictionMap& in_restrictions,
            const std::vector<RURMetadataFilter*>& in_filters,
            const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_identifierQuote,
            bool in_isMetadataID) = 0;

        virtual const CatalogFunctionHelper& GetCatalogFunctionHelper() const = 0;

        // The result over the source (taken over, may be null); it takes
        // the elements out of both vectors.
        virtual Support::AutoPtr<IResult> GetMetadataResultImplementation(
            RURMetadataTableID in_tableID, RURRestrictionMap& in_restrictions,
            Support::AutoPtr<RURMetadataSource> in_source,
            std::vector<RUROutputMetadataColumn*>& io_outputColumns,
            std::vector<RURMetadataFilter*>& io_filters) = 0;

        virtual bool IsODBCVersion3() = 0;
    };
}
}

#endif

#ifndef VIREO_SQLENGINE_RUREXTNATIVERESULTSET_H
#define VIREO_SQLENGINE_RUREXTNATIVERESULTSET_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEValueList;
    class RURExtNamedInputParameterValue;
    class RURExtResultSet;

    // The data store's handle of one pass-through query, made by the data
    // engine from the native text and the parameter names; held by
    // SharedPtr, its count not atomic. The passing clause reaches it only as
    // named, typed parameters, never spliced into the native text.
    class RURExtNativeResultSet : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtNativeResultSet() override;

        // Runs the query with the current parameter values, one per
        // parameter name in the names' order, and returns its rows as a
        // table with GetResultBookmarkSize() bookmark bytes. The values are
        // bound by name: a store never splices them into the native text.
        virtual Support::SharedPtr<RURExtResultSet> Execute(
            std::vector<RURExtNamedInputParameterValue>& io_parameters) = 0;

        // The query's result columns for the given parameters, owned by the
        // caller. The default refuses a query without a column-definition
        // clause (RURException "EmptyColumnsClauseError"); a store that
        // describes its native queries itself overrides it.
        virtual Support::AutoPtr<RUR::IColumns> GetColumns(const AEValueList& in_parameters);

        // Fills in or replaces the parameter types in place; in_isBuildTime
        // is true while the statement is built, false before it runs.
        virtual void UpdateParameterMetadata(Support::AutoVector<Support::SqlTypeMetadata>& io_metadata,
                                             bool in_isBuildTime) = 0;

        // Offered the column types the statement expects, one per column,
        // the store fills io_expected with the types its rows will have;
        // true when it accepted them.
        virtual bool UpdateColumnMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_columnTypes,
                                          Support::AutoVector<Support::SqlTypeMetadata>& io_expected) = 0;

        // The bookmark size of every table Execute returns; read once.
        virtual vireo_uint16 GetResultBookmarkSize() = 0;

        // The store's own text of the pass-through construct; null when the
        // store made the object without one.
        const Support::vireo_wstring& GetNativeText() const
        {
            return m_nativeText;
        }

    protected:
        RURExtNativeResultSet();

        // An empty text raises SELogicErrorException.
        explicit RURExtNativeResultSet(const Support::vireo_wstring& in_nativeText);

    private:
        Support::vireo_wstring m_nativeText;
    };
}
}

#endif

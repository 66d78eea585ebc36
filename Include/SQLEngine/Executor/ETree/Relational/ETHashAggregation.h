#ifndef VIREO_SQLENGINE_ETHASHAGGREGATION_H
#define VIREO_SQLENGINE_ETHASHAGGREGATION_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETAggregation.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class ETHashAggWrapper;
    class ETHashAggrFnWrapper;
    class RURExtDataEngineContext;

    // GROUP BY through the hash-aggregation store: the input is a projection
    // whose first columns are the grouping columns, followed by the
    // aggregates' arguments; the first move reads it all into the store,
    // and each move gives one group, in the store's order. No bookmarks.
    class ETHashAggregation : public ETAggregation
    {
    public:
        // The project list's first in_groupingCount items are the grouping
        // columns; every later item must be an aggregate wrapper
        // (SEInvalidOperationException otherwise). The store keeps
        // variable-length states when any wrapper's function has them.
        ETHashAggregation(Support::AutoPtr<ETRelationalExpr> in_operand, Support::AutoPtr<ETValueList> in_projectList,
                          AEValueList& in_aeAggrList, Support::AutoPtr<RUR::IColumns> in_inputColumns,
                          const std::atomic<bool>& in_cancel, RURExtDataEngineContext& in_context,
                          vireo_uint32 in_groupingCount);

        ~ETHashAggregation() override;

        ETNodeType GetNodeType() const override;

        // "ETHashAggregation".
        Support::vireo_wstring GetLogString() const override;

        // Any cursor type; a list that fails to open closes the input again.
        void Open(const Context& in_context) override;

        // The list, the input, then the store is emptied.
        void Close() override;

        // The input, and the store is emptied.
        void Reset() override;

        // The current group's column.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        vireo_uint16 GetBookmarkSize() override;

        bool IsOffsetSupported() override;

        // Next only (assertion). The cancel flag is tested once per group.
        bool DoMove(const ETMoveRequest& in_request) override;

        // Each group posts the merged tag of its rows.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        const ETHashAggWrapper& GetHashAggWrapper() const
        {
            return *m_hashAggWrapper;
        }

    private:
        vireo_uint32 m_groupingCount;
        vireo_uint32 m_aggregateCount;
        Support::AutoPtr<RUR::IColumns> m_inputColumns;
        RURExtDataEngineContext& m_context;
        // Whether the groups keep their rows' tags (EnableRowWarnings).
        bool m_tagsGroups;
        Support::AutoPtr<ETHashAggWrapper> m_hashAggWrapper;
        std::vector<ETHashAggrFnWrapper*> m_wrappers;
    };
}
}

#endif

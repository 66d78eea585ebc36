#ifndef VIREO_SQLENGINE_ETHASHAGGWRAPPER_H
#define VIREO_SQLENGINE_ETHASHAGGWRAPPER_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/TemporaryTable/ETAggStateAllocator.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/ISortKeyGetter.h"
#include "Support/VireoTypes.h"
#include "rowform.h"

namespace Vireo
{
    class RowForm;

namespace RUR
{
    class IColumn;
    class IColumns;
}

namespace SQLEngine
{
    class ETHashAggrFnWrapper;
    class ETHashMap;
    class ETRelationalExpr;
    class RURExtDataEngineContext;

    // The hash-aggregation store over an input relation whose first columns
    // are the grouping columns. The first MoveToNextRow after construction
    // or Reset reads the whole input: the grouping values of each row become
    // one composite key of sort-key parts, the group's entry is found or
    // made in the hash map, and every aggregate state of the entry is
    // updated in place. Then one row per group comes out, in the map's
    // order; grouping values are decoded back from their sort keys.
    //
    // Composite key part per key column: flag 0 (NULL), 1 followed by the
    // value's sort key, or 2 (non-NULL and empty; character and binary
    // only). Entry row: the key, the A states, the K part lengths (uint32).
    // Character keys under the byte-wise collation are keyed without
    // trailing blanks and tabs, so they group as that collation compares;
    // such a key cannot give the value back, so each group keeps the
    // greatest of its values by bytes in a variable-length state after the
    // aggregates' (a value of the group, and the one a sort-based grouping
    // delivers too, whatever order the rows came in).
    class ETHashAggWrapper
    {
    public:
        virtual ~ETHashAggWrapper();

        // To the next group; false when there is none.
        bool MoveToNextRow();

        // Column in_column of the current group: the key values first, then
        // the aggregate results in wrapper order. A column not below the key
        // count plus the aggregate count fails the assertion.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request);

        // Forgets the groups; the next MoveToNextRow reads the input again.
        void Reset();

        // From the next fill on, each group keeps the merged tag of what its
        // rows warned of (the reads of their values, and the tags the input
        // posts for them), for GetGroupTag.
        void TagGroups(ETRowWarnings& in_rowWarnings);

        // The current group's tag.
        ETRowWarnings::Tag GetGroupTag() const
        {
            return m_groupTag;
        }

        const ETHashMap& GetHashMap() const
        {
            return *m_hashMap;
        }

        // Whether a grouping value of the column is keyed without its
        // trailing blanks and tabs, and so needs the state of its group's
        // greatest value: the store must then be the variable-length one.
        static bool IsKeyedTrimmed(const RUR::IColumn& in_column);

        static constexpr unsigned char Null_Flag = 0;
        static constexpr unsigned char NonNullNonEmpty_Flag = 1;
        static constexpr unsigned char NonNullEmpty_Flag = 2;

    protected:
        // The columns, input and wrappers are borrowed and outlive the
        // store; the wrapper vector names in_aggregateCount wrappers. Every
        // key column must have a sort-key getter.
        ETHashAggWrapper(vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount, RUR::IColumns& in_columns,
                         RURExtDataEngineContext& in_context, ETRelationalExpr& in_input,
                         const std::vector<ETHashAggrFnWrapper*>& in_wrappers);

        const std::vector<ETHashAggrFnWrapper*>& GetWrappers() const
        {
            return m_aggregateFunctions;
        }

        virtual void FillEntryValsForCurrRow();
        // The value of state in_state of the current group.
        virtual bool RetrieveState(vireo_uint16 in_state, Support::DataRequest& io_request) = 0;
        virtual void CreateDataRequests() = 0;

        RUR::IColumns& m_columns;
        vireo_uint16 m_aggregateColumnCnt;
        // The entry's states: the aggregates', then the greatest values.
        vireo_uint16 m_stateCnt;
        Support::AutoPtr<RowForm> m_rowForm;
        Support::AutoPtr<ETHashMap> m_hashMap;
        std::vector<ETHashAggrFnWrapper*> m_aggregateFunctions;
        vireo_uint32 m_alignment;
        ETAggStateAllocator m_allocator;
        ETAllocator* m_rowAllocator;
        vireo_uint16 m_keyColumnCnt;
        std::vector<val_s> m_rowVals;

    private:
        ETHashAggWrapper(const ETHashAggWrapper&) = delete;
        ETHashAggWrapper& operator=(const ETHashAggWrapper&) = delete;

        void FetchAndFillHashTable();
        // Merges the row's tag into its group's (the key just filled).
        void KeepGroupTag(ETRowWarnings::Tag in_tag);
        // Room for in_part more key bytes after in_used.
        void EnsureKeyRoom(vireo_uint64 in_used, vireo_uint64 in_part);

        // A state of its group's greatest value for each key column keyed
        // trimmed, after the aggregates' in m_aggregateFunctions.
        void AddGreatestValueStates();

        // The greatest-value states, owned, and per key column the index of
        // its state or NO_GREATEST_VALUE.
        Support::AutoVector<ETHashAggrFnWrapper> m_greatestValues;
        std::vector<vireo_uint16> m_greatestValueStates;
        static constexpr vireo_uint16 NO_GREATEST_VALUE = 0xFFFF;

        ETRelationalExpr& m_child;
        bool m_isFilled;
        bool m_isOnRow;
        std::vector<val_s> m_entryVals;
        Support::AutoVector<Support::ISortKeyGetter> m_sortKeyGetters;
        std::vector<vireo_uint32> m_keyOffsets;
        vireo_uint32 m_keyBufSize;
        std::vector<unsigned char> m_keyBuf;
        std::vector<val_s> m_payloads;
        // One request per grouping column, for the input's values, and the
        // value read.
        std::vector<Support::DataRequest> m_keyRequests;
        std::vector<std::string> m_keyValues;
        std::vector<bool> m_keyIsNull;
        // The length of the key FillEntryValsForCurrRow made last.
        vireo_uint32 m_keyLength;
        // With TagGroups: the tag of each group some row of which warned, by
        // key (only those: no row that warns of nothing costs a lookup).
        ETRowWarnings* m_rowWarnings;
        std::map<std::string, ETRowWarnings::Tag, std::less<>> m_groupTags;
        ETRowWarnings::Tag m_groupTag;
    };
}
}

#endif

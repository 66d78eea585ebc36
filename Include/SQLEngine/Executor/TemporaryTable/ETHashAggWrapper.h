#ifndef VIREO_SQLENGINE_ETHASHAGGWRAPPER_H
#define VIREO_SQLENGINE_ETHASHAGGWRAPPER_H

#include <string>
#include <unordered_map>
#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETHandleMapAllocator.h"
#include "Support/DataRequest.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class ETHashAggrFnWrapper;
    class ETRelationalExpr;
    class RURExtDataEngineContext;

    // The hash-aggregation store over an input relation whose first columns
    // are the grouping columns. The first MoveToNextRow after construction
    // or Reset reads the whole input, one group per distinct key (NULL keys
    // form a group of their own; keys are equal when their bytes are), then
    // the groups come out in the order of their first row. Each group keeps
    // one state per aggregate, laid out at the aggregate's alignment and
    // seeded with the bytes of the wrapper's constructed state; the store
    // drives the updaters and managers directly and never constructs, resets
    // or destroys a group's state. The groups are held in memory.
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

        // Empties the store; the next MoveToNextRow reads the input again.
        void Reset();

    protected:
        // The columns, input and wrappers are borrowed and outlive the
        // store; the wrapper vector names in_aggregateCount wrappers. The
        // groups are kept in memory, so the context is not read.
        ETHashAggWrapper(vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount, RUR::IColumns& in_columns,
                         RURExtDataEngineContext& in_context, ETRelationalExpr& in_input,
                         const std::vector<ETHashAggrFnWrapper*>& in_wrappers);

        const std::vector<ETHashAggrFnWrapper*>& GetWrappers() const
        {
            return m_wrappers;
        }

    private:
        ETHashAggWrapper(const ETHashAggWrapper&) = delete;
        ETHashAggWrapper& operator=(const ETHashAggWrapper&) = delete;

        struct KeyCell
        {
            bool m_isNull;
            std::string m_bytes;
        };

        struct Group
        {
            std::vector<KeyCell> m_keys;
            // Whole 64-bit words, so that every state alignment up to 8 holds.
            std::vector<vireo_uint64> m_states;
        };

        void LayOutStates();
        void Fill();
        // Reads the input's current row's keys into m_rowKeys and its
        // lookup form into m_rowKey.
        void ReadRowKeys();
        Group& FindOrAddGroup();
        unsigned char* StateOf(Group& io_group, size_t in_aggregate);

        vireo_uint32 m_groupingCount;
        vireo_uint32 m_aggregateCount;
        RUR::IColumns& m_columns;
        ETRelationalExpr& m_input;
        std::vector<ETHashAggrFnWrapper*> m_wrappers;
        // The byte offset of each aggregate's state in a group's states.
        std::vector<size_t> m_stateOffsets;
        size_t m_stateWords;
        // The states' further memory.
        ETHandleMapAllocator m_allocator;
        // One request per grouping column, for the input's values.
        std::vector<Support::DataRequest> m_keyRequests;
        std::vector<KeyCell> m_rowKeys;
        std::string m_rowKey;
        std::vector<Group> m_groups;
        std::unordered_map<std::string, size_t> m_groupIndex;
        bool m_isFilled;
        bool m_isOnRow;
        // The group the next move delivers, and the current one.
        size_t m_next;
        size_t m_current;
    };
}
}

#endif

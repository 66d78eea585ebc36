#ifndef VIREO_SQLENGINE_ETCORRELATEDVALUECACHE_H
#define VIREO_SQLENGINE_ETCORRELATEDVALUECACHE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}

namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The values a correlated scalar sub-query gave within one execution of
    // its statement, by the outer values it read: the key is the exact bytes
    // (and NULL marks) of the outer column values of the current row, so
    // that outer values that repeat give the kept value instead of another
    // run. The materializer builds one only for a sub-query whose value
    // depends on nothing else but the statement's parameters and data, which
    // an execution does not change; the statement's memory manager clears it
    // as each execution begins and ends. Its room comes from the process-wide
    // memory manager, under a token of its own, and stops growing when that
    // refuses more: the values it cannot keep are computed every time.
    // One thread; nothing locks.
    class ETCorrelatedValueCache
    {
    public:
        // A kept value: its NULL mark and its bytes.
        struct Value
        {
            bool m_isNull;
            std::string m_bytes;
        };

        // in_outerValues: the references to the outer columns the sub-query
        // reads, which need no opening, with their types (in the same
        // order; cloned). The memory context must outlive the cache. An
        // empty list or lists of different lengths raise
        // SEInvalidArgumentException.
        ETCorrelatedValueCache(std::vector<Support::SharedPtr<ETValueExpr>> in_outerValues,
                               const std::vector<const Support::SqlTypeMetadata*>& in_types,
                               const RUR::IMemoryContext& in_memoryContext);

        // Gives the memory and the token back.
        ~ETCorrelatedValueCache();

        // Reads the outer values of the current row into the key; false when
        // one of them is too long to be a key (its value is then computed as
        // if there were no cache).
        bool ReadKey();

        // The value kept for the key read last; null when there is none.
        const Value* Find() const;

        // Whether Keep may still keep values: false after the memory manager
        // refused room, until Clear.
        bool CanKeep() const
        {
            return !m_isFull;
        }

        // Keeps the whole value for the key read last; false, with nothing
        // kept, when the memory manager grants no room for it.
        bool Keep(Support::SqlData& in_value);

        // Forgets every value and gives their memory back.
        void Clear();

    private:
        ETCorrelatedValueCache(const ETCorrelatedValueCache&) = delete;
        ETCorrelatedValueCache& operator=(const ETCorrelatedValueCache&) = delete;

        std::vector<Support::SharedPtr<ETValueExpr>> m_outerValues;
        // One per outer value, in its type, reused row after row.
        std::vector<Support::DataRequest> m_requests;
        const RUR::IMemoryContext& m_memoryContext;
        const void* m_token;
        // Reused: a key that was read does not allocate again.
        std::string m_key;
        std::unordered_map<std::string, Value> m_values;
        // Bytes the memory manager granted, and those the values take.
        vireo_uint64 m_granted;
        vireo_uint64 m_used;
        bool m_isFull;
    };
}
}

#endif
